// The simulator's table of canned web answers: what it reads, and one clear line for what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apps/common/NetTable.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder holding status.txt, the file the tables refer to. The process id
// keeps test processes that run at the same time out of each other's folders.
struct Table : ::testing::Test {
    fs::path dir = fs::path(::testing::TempDir()) / ("nettable-" + std::to_string(::getpid()));
    Table() {
        fs::create_directories(dir);
        std::ofstream(dir / "status.txt") << "show";
    }
    ~Table() override { fs::remove_all(dir); }
    // Each call replaces net.json, so a test can read several tables in turn. The temporary stream
    // closes at the end of its statement, so the text is written out before the path is returned.
    std::string write(const std::string& text) {
        std::ofstream(dir / "net.json") << text;
        return (dir / "net.json").string();
    }
};

TEST_F(Table, ReadsAnswersWithTheirFilesBesideTheTable) {
    std::string error;
    auto t = apps::readNetTable(write(R"({"answers": [
        {"url": "https://a.example/s", "body": "status.txt", "status": 404, "delay": 1.5},
        {"url": "https://a.example/t", "picture": "status.txt"},
        {"url": "https://a.example/l", "error": "no route to host"}]})"), error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->size(), 3u);
    // The body is the content of status.txt, found beside the table, and not the file name.
    EXPECT_EQ((*t)[0].body, "show");
    EXPECT_EQ((*t)[0].status, 404);
    EXPECT_DOUBLE_EQ((*t)[0].delay, 1.5);
    // This entry gives no status, so it shows the default.
    EXPECT_EQ((*t)[1].status, 200);
    EXPECT_EQ((*t)[2].networkError, "no route to host");
}

TEST_F(Table, EachFaultIsOneLineNamingTheEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"answers": [{"url": "https://a.example/", "body": "missing.txt"}]})", "answers/0: cannot read"},
        {R"({"answers": [{"body": "status.txt"}]})", "answers/0: an answer needs a \"url\""},
        {R"({"answers": [{"url": "https://a.example/", "body": "status.txt", "error": "x"}]})", "one of \"body\", \"picture\" or \"error\""},
        {R"({"answers": [{"url": "https://a.example/"}]})", "one of \"body\", \"picture\" or \"error\""},
        {R"({"answers": [{"url": "https://a.example/", "error": "x", "stauts": 200}]})", "unknown key \"stauts\""},
        {R"({"answers": [{"url": "https://a.example/", "error": "x", "status": 99}]})", "\"status\" must be"},
        {R"({"answers": [{"url": "https://a.example/", "error": "x", "delay": -1}]})", "\"delay\" must be"},
        {R"({"answers": {}})", "a table is an object with an \"answers\" list"},
        {R"({"answers": [)", "malformed JSON"},
    };
    for (auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(apps::readNetTable(write(text), error)) << text;
        // A part of the message is enough here, as the full line also holds a path that varies by
        // run.
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the line begins with the table's path.
        EXPECT_EQ(error.rfind((dir / "net.json").string(), 0), 0u) << error;
    }
}

}  // namespace
