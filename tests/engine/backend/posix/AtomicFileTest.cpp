// A file written through AtomicFile replaces the old one whole or not at all: a write that fails
// halfway (here a file size limit, as a full disk would) leaves the old file and no temporary one.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/posix/AtomicFile.h"

namespace fs = std::filesystem;
using engine::AtomicFile;

namespace {

// Writes over an existing picture in a scratch folder and then looks at two things: what the file
// holds, and how many entries the folder has. The new text goes to the stream that open() provides
// and takes the file's place only at commit(). One entry at the end means that no temporary file
// was left beside the picture.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct AtomicFileTest : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) / "atomic-file";
    fs::path file = dir / "shot.png";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file) << "the good old picture";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
    // The result of fwrite is ignored on purpose of the check: a short write has to come out as a
    // failed commit.
    bool write(const std::string& text) {
        AtomicFile f(file.string());
        std::string error;
        if (!f.open(error)) return false;
        std::fwrite(text.data(), 1, text.size(), f.stream());
        return f.commit(error);
    }
};

TEST_F(AtomicFileTest, ACommittedWriteReplacesTheFile) {
    ASSERT_TRUE(write("a new picture"));
    EXPECT_EQ(contents(file), "a new picture");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AWriteNeverCommittedLeavesTheOldFileAndNoTemporaryOne) {
    {
        // The inner block ends f's life without a commit, so its destructor has cleaned up before
        // the checks run.
        AtomicFile f(file.string());
        std::string error;
        ASSERT_TRUE(f.open(error));
        std::fputs("half a pict", f.stream());
    }
    EXPECT_EQ(contents(file), "the good old picture");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    // The size limit is set in a child process, since a lowered hard limit could not normally be
    // raised again for the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process at the limit; ignored, it lets the write fail
        // with an error that the code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // One megabyte runs far past the 4096 bytes allowed. _exit ends the child without running
        // the parent's exit handlers or flushing its copied streams.
        _exit(write(std::string(1 << 20, 'x')) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the commit must see the failed write";
    EXPECT_EQ(contents(file), "the good old picture");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AFolderThatCannotBeWrittenIsAnError) {
    AtomicFile f((dir / "no-such-folder" / "shot.png").string());
    std::string error;
    EXPECT_FALSE(f.open(error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
