// Opening a web address with the system's opener: no shell between the game and the program, no
// refused address ever handed over, and no zombie left behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/backend/posix/SystemOpener.h"
#include "engine/core/Log.h"

namespace {

TEST(SystemOpener, StartsProgramsWithoutAShell) {
    // A shell would run the second command; an argument array just hands it over as text.
    const auto marker = std::filesystem::temp_directory_path() / ("lp_spawn_" + std::to_string(::getpid()));
    const int pid = engine::spawnDetached("true", {"; touch " + marker.string()});
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(engine::spawnDetached("lp-no-such-program-here", {}), -1);
}

TEST(SystemOpener, HandsOnlyAllowedAddressesToTheOpenerAndWaitsForIt) {
    engine::Log log;
    // `false` stands in for xdg-open: it is started, ends at once and is waited for.
    engine::SystemOpener opener(log, "false");
    EXPECT_FALSE(opener.open("-v"));
    EXPECT_TRUE(log.contains("refused to open \"-v\": only http and https addresses are opened"));
    EXPECT_EQ(opener.running(), 0u);
    ASSERT_TRUE(opener.open("https://example.com/store"));
    EXPECT_EQ(opener.running(), 1u);
    // A real process ends in real time: allow ten seconds on a loaded machine, stop when it is done.
    for (int i = 0; i < 1000 && opener.running() > 0; ++i) {
        opener.reap();
        if (opener.running() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opener.running(), 0u);

    engine::SystemOpener missing(log, "lp-no-such-opener");
    EXPECT_FALSE(missing.open("https://example.com/store"));
    EXPECT_TRUE(log.contains("cannot open \"https://example.com/store\": lp-no-such-opener could not be started"));
}

}  // namespace
