// An audio source keeps what the game last asked of it for the sound board, and notes a play or
// a stop in the trace only when something records the trace.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "tests/support/Allocations.h"

namespace {

using engine::SoundRequest;

engine::AudioSource& sourceIn(engine::World& world, const std::string& name, const std::string& clip) {
    auto& a = world.createObject(name).add<engine::AudioSource>();
    a.clip = clip;
    a.length = 1;
    return a;
}

TEST(AudioSource, TheBoardTakesTheLastRequestOnce) {
    // p: play, s: stop, t: the board takes the request (and it is dropped here), w: two seconds
    // pass, longer than the clip's length.
    const struct {
        const char* moves;
        SoundRequest taken;
    } cases[] = {
        {"", SoundRequest::None},
        {"p", SoundRequest::Play},
        {"pp", SoundRequest::Play},
        {"ps", SoundRequest::Stop},
        {"ptsp", SoundRequest::Play},
        {"pts", SoundRequest::Stop},
        {"pt", SoundRequest::None},
        {"s", SoundRequest::None},    // nothing was playing
        {"ptws", SoundRequest::None}, // it had ended by itself: a longer clip plays out
    };
    for (const auto& c : cases) {
        engine::World world;
        world.frame(0);
        auto& a = sourceIn(world, "click", "click");
        for (const char* m = c.moves; *m; ++m) {
            if (*m == 'p') a.play();
            if (*m == 's') a.stop();
            if (*m == 't') a.takeRequest();
            if (*m == 'w') world.frame(2);
        }
        EXPECT_EQ(a.takeRequest(), c.taken) << c.moves;
        EXPECT_EQ(a.takeRequest(), SoundRequest::None) << c.moves;
    }
}

TEST(AudioSource, NothingIsBuiltForTheTraceWhenNothingRecordsIt) {
    engine::World world;
    // Names longer than a string keeps inside itself, so that copying one would allocate.
    auto& a = sourceIn(world, "theMowerEngineRunningAtFullSpeed", "mower_engine_running_at_full_speed");
    auto playAndStop = [&] {
        a.play();
        a.stop();
    };
    EXPECT_EQ(testing_support::allocationsDuring(playAndStop).count, 0u);
    EXPECT_EQ(a.takeRequest(), SoundRequest::Stop);

    engine::TraceRecorder recorder;
    world.addTraceSink(&recorder);
    EXPECT_GT(testing_support::allocationsDuring(playAndStop).count, 0u);
    world.removeTraceSink(&recorder);
    const auto sounds = recorder.of("sound");
    ASSERT_EQ(sounds.size(), 2u);
    const std::vector<std::string> keys[] = {{"name", "do", "clip", "loop"}, {"name", "do"}};
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> got;
        for (auto& [k, v] : sounds[i]->fields) got.push_back(k);
        EXPECT_EQ(got, keys[i]);
        EXPECT_EQ(sounds[i]->text("name"), "theMowerEngineRunningAtFullSpeed");
    }
    EXPECT_EQ(sounds[0]->text("do"), "play");
    EXPECT_EQ(sounds[0]->text("clip"), "mower_engine_running_at_full_speed");
    EXPECT_EQ(sounds[1]->text("do"), "stop");
}

}  // namespace
