// Which sounds play, for every backend: after each frame the board takes what the game's audio
// sources were asked and drives a backend's voices (here a fake output that only keeps notes).
// No trace is attached: the trace only observes, and a sound must reach the board without it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundBoard.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"

namespace {

struct FakeOutput : engine::SoundOutput {
    struct Started {
        std::string clip;
        bool loop;
        float volume;
    };
    std::map<int, Started> sounding_;  // voice -> what it sounds
    std::vector<std::string> started;
    std::vector<std::string> calls;  // "start CLIP" and "halt VOICE", in order
    int voices = 4;
    int reuse = -1;  // the next start takes this voice (a voice that has ended), else a new one
    int next = 0;
    std::optional<int> start(const std::string& clip, bool loop, float volume) override {
        calls.push_back("start " + clip);
        if (clip == "missing") return std::nullopt;
        started.push_back(clip);
        int v = reuse >= 0 ? reuse : next++;
        reuse = -1;
        if (v >= voices) return std::nullopt;
        sounding_[v] = {clip, loop, volume};
        return v;
    }
    void halt(int voice) override {
        calls.push_back("halt " + std::to_string(voice));
        sounding_.erase(voice);
    }
    bool sounding(int voice) const override { return sounding_.count(voice) > 0; }
    void end(int voice) { sounding_.erase(voice); }
};

engine::AudioSource& addSource(engine::World& world, const std::string& name, const std::string& clip,
                               bool loop = false, float volume = 1) {
    auto& a = world.createObject(name).add<engine::AudioSource>();
    a.clip = clip;
    a.loop = loop;
    a.volume = volume;
    a.length = 100;
    return a;
}

void endFrame(engine::World& world, engine::SoundBoard& board) {
    world.frame(1.f / 60);
    board.afterFrame();
}

struct SoundBoardTest : ::testing::Test {
    engine::World world;
    FakeOutput out;
    engine::SoundBoard board{world, out};
    engine::AudioSource& source(const std::string& name, const std::string& clip, bool loop = false, float volume = 1) {
        return addSource(world, name, clip, loop, volume);
    }
    void frame() { endFrame(world, board); }
};

TEST_F(SoundBoardTest, PlaysAtTheSourcesVolumeAndLoopRestartsOnOneVoiceAndStops) {
    ASSERT_FALSE(world.tracing());
    auto& music = source("bgS", "music", true, 0.4f);
    music.play();
    EXPECT_TRUE(out.sounding_.empty());  // the board hears it after the frame
    frame();
    ASSERT_EQ(out.sounding_.size(), 1u);
    EXPECT_TRUE(out.sounding_.begin()->second.loop);
    EXPECT_FLOAT_EQ(out.sounding_.begin()->second.volume, 0.4f);
    music.play();  // from the beginning again: the old voice is halted
    frame();
    EXPECT_EQ(out.sounding_.size(), 1u);
    EXPECT_EQ(out.started.size(), 2u);
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"music"}));
    frame();  // nothing asked: nothing starts again
    EXPECT_EQ(out.started.size(), 2u);
    music.stop();
    frame();
    EXPECT_TRUE(out.sounding_.empty());
    EXPECT_TRUE(board.playingClips().empty());
}

TEST_F(SoundBoardTest, WhatIsAskedWithinOneFrameEndsAsTheLastRequestSays) {
    // p: play, s: stop, |: a frame ends and the board hears.
    const struct {
        const char* moves;
        std::vector<std::string> calls;
        bool soundingAtEnd;
    } cases[] = {
        {"p|", {"start click"}, true},
        {"pp|", {"start click"}, true},
        {"ps|", {}, false},  // never sounds
        {"p|sp|", {"start click", "halt 0", "start click"}, true},
        {"p|ps|", {"start click", "halt 0"}, false},
        {"s|", {}, false},
    };
    for (const auto& c : cases) {
        engine::World w;
        FakeOutput o;
        engine::SoundBoard b{w, o};
        auto& click = addSource(w, "click", "click");
        for (const char* m = c.moves; *m; ++m) {
            if (*m == 'p') click.play();
            if (*m == 's') click.stop();
            if (*m == '|') endFrame(w, b);
        }
        EXPECT_EQ(o.calls, c.calls) << c.moves;
        EXPECT_EQ(!b.playingClips().empty(), c.soundingAtEnd) << c.moves;
    }
}

TEST_F(SoundBoardTest, SoundsOfObjectsThatAreGoneAreHaltedAfterTheFrame) {
    auto& engineSound = source("engine", "truck_engine", true);
    auto& kept = source("bgS", "music", true);
    auto& doomed = source("pop", "pop");
    engineSound.play();
    kept.play();
    frame();
    world.destroy(engineSound.object());
    doomed.play();  // and destroyed in the same frame: it never sounds
    world.destroy(doomed.object());
    frame();
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"music"}));
    EXPECT_EQ(out.sounding_.size(), 1u);
    EXPECT_EQ(out.started, (std::vector<std::string>{"truck_engine", "music"}));
}

TEST_F(SoundBoardTest, AVoiceTakenByAnotherSoundIsNotHaltedForTheFirst) {
    auto& click = source("click", "click");
    auto& pop = source("pop", "pop");
    click.play();
    frame();
    out.end(0);     // the click ended by itself ...
    out.reuse = 0;  // ... and its voice goes to the pop
    pop.play();
    frame();
    click.stop();   // must not silence the pop
    frame();
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"pop"}));
    EXPECT_EQ(out.sounding_.size(), 1u);
}

TEST_F(SoundBoardTest, AClipLongerThanItsSourceIsNotCutByALateStop) {
    auto& cheer = source("cheer", "cheer");
    cheer.length = 0.05f;  // the file sounds on for longer
    cheer.play();
    frame();
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_FALSE(cheer.isPlaying());
    cheer.stop();
    frame();
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"cheer"}));
}

TEST_F(SoundBoardTest, OnlyPlainClipNamesReachTheOutput) {
    for (const char* clip : {"../secret", "/etc/passwd", "a/../../b"}) source(std::string("s") + clip, clip).play();
    frame();
    EXPECT_TRUE(out.started.empty());
    source("m", "missing").play();  // the output has no file for it: nothing plays, nothing breaks
    frame();
    EXPECT_TRUE(board.playingClips().empty());
    source("sub", "birds/robin").play();  // a sub-folder of the sounds is fine
    frame();
    EXPECT_EQ(out.started, (std::vector<std::string>{"birds/robin"}));
}

TEST_F(SoundBoardTest, ARecordedTraceChangesNothingTheBoardDoes) {
    auto run = [](bool recorded) {
        engine::World w;
        engine::TraceRecorder recorder;
        if (recorded) w.addTraceSink(&recorder);
        FakeOutput o;
        engine::SoundBoard b{w, o};
        auto& music = addSource(w, "bgS", "music", true);
        auto& click = addSource(w, "click", "click");
        music.play();
        click.play();
        endFrame(w, b);
        click.stop();
        click.play();
        music.stop();
        endFrame(w, b);
        if (recorded) w.removeTraceSink(&recorder);
        EXPECT_EQ(recorder.of("sound").size(), recorded ? 5u : 0u);
        return o.calls;
    };
    const auto calls = run(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"start music", "start click", "halt 0", "halt 1", "start click"}));
    EXPECT_EQ(run(true), calls);
}

}  // namespace
