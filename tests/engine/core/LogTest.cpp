// The engine's log over a long session: the trace gets every line, the log keeps a tail.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace {

// Drives a bare world through an hour of frames, with a hook that logs one line at the start of
// each. The sink counts the log events as they pass, and the test compares that count with the
// tail the log kept.
struct CountingSink : engine::TraceSink {
    long lines = 0;
    std::string last;
    void onTrace(const engine::TraceEvent& e) override {
        if (e.ev != "log") return;
        ++lines;
        last = e.text("text");
    }
};

TEST(Log, AnHourOfALineEveryFrameKeepsTheLogAtAFixedSize) {
    engine::World world;
    CountingSink sink;
    world.addTraceSink(&sink);
    long frame = 0;
    world.addFrameStartHook([&] {
        ++frame;
        if (frame % 600 == 0) world.log().error("tile " + std::to_string(frame) + " failed");
        else world.log().warning("tile " + std::to_string(frame) + " refused");
    });
    // 216000 frames; a multiple of 600, so the last line is an error, and there are 360 errors.
    const long frames = 60L * 60 * 60;
    for (long i = 0; i < frames; ++i) world.frame(1.0 / 60);
    world.removeTraceSink(&sink);

    EXPECT_EQ(sink.lines, frames);
    EXPECT_EQ(sink.last, "tile " + std::to_string(frames) + " failed");
    ASSERT_EQ(world.log().lines().size(), engine::Log::kKeptLines);
    EXPECT_EQ(world.log().lines().back().text, sink.last);
    // A tail of k lines ending at n starts at n - k + 1: three lines ending at 10 start at 8.
    EXPECT_EQ(world.log().lines().front().text, "tile " + std::to_string(frames - engine::Log::kKeptLines + 1) + " refused");
    EXPECT_EQ(world.log().errorCount(), frames / 600);  // the counts are the whole run's
}

}  // namespace
