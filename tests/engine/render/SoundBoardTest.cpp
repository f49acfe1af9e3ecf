// Which sounds play, for every backend: the board hears the game's audio sources through the trace
// and drives a backend's voices (here a fake output that only keeps notes).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/render/SoundBoard.h"

namespace {

struct FakeOutput : engine::SoundOutput {
    struct Started {
        std::string clip;
        bool loop;
        float volume;
    };
    std::map<int, Started> sounding_;  // voice -> what it sounds
    std::vector<std::string> started;
    int voices = 4;
    int reuse = -1;  // the next start takes this voice (a voice that has ended), else a new one
    int next = 0;
    std::optional<int> start(const std::string& clip, bool loop, float volume) override {
        if (clip == "missing") return std::nullopt;
        started.push_back(clip);
        int v = reuse >= 0 ? reuse : next++;
        reuse = -1;
        if (v >= voices) return std::nullopt;
        sounding_[v] = {clip, loop, volume};
        return v;
    }
    void halt(int voice) override { sounding_.erase(voice); }
    bool sounding(int voice) const override { return sounding_.count(voice) > 0; }
    void end(int voice) { sounding_.erase(voice); }
};

struct SoundBoardTest : ::testing::Test {
    engine::World world;
    FakeOutput out;
    engine::SoundBoard board{world, out};
    SoundBoardTest() { world.addTraceSink(&board); }
    ~SoundBoardTest() override { world.removeTraceSink(&board); }
    engine::AudioSource& source(const std::string& name, const std::string& clip, bool loop = false, float volume = 1) {
        auto& a = world.createObject(name).add<engine::AudioSource>();
        a.clip = clip;
        a.loop = loop;
        a.volume = volume;
        a.length = 100;
        return a;
    }
};

TEST_F(SoundBoardTest, PlaysAtTheSourcesVolumeAndLoopRestartsOnOneVoiceAndStops) {
    auto& music = source("bgS", "music", true, 0.4f);
    music.play();
    ASSERT_EQ(out.sounding_.size(), 1u);
    EXPECT_TRUE(out.sounding_.begin()->second.loop);
    EXPECT_FLOAT_EQ(out.sounding_.begin()->second.volume, 0.4f);
    music.play();  // from the beginning again: the old voice is halted
    EXPECT_EQ(out.sounding_.size(), 1u);
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"music"}));
    music.stop();
    EXPECT_TRUE(out.sounding_.empty());
    EXPECT_TRUE(board.playingClips().empty());
}

TEST_F(SoundBoardTest, SoundsOfObjectsThatAreGoneAreHaltedAfterTheFrame) {
    auto& engineSound = source("engine", "truck_engine", true);
    auto& kept = source("bgS", "music", true);
    engineSound.play();
    kept.play();
    world.destroy(engineSound.object());
    world.frame(1.f / 60);
    board.afterFrame();
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"music"}));
    EXPECT_EQ(out.sounding_.size(), 1u);
}

TEST_F(SoundBoardTest, AVoiceTakenByAnotherSoundIsNotHaltedForTheFirst) {
    auto& click = source("click", "click");
    auto& pop = source("pop", "pop");
    click.play();
    out.end(0);     // the click ended by itself ...
    out.reuse = 0;  // ... and its voice goes to the pop
    pop.play();
    click.stop();   // must not silence the pop
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"pop"}));
    board.afterFrame();
    EXPECT_EQ(board.playingClips(), (std::vector<std::string>{"pop"}));
}

TEST_F(SoundBoardTest, OnlyPlainClipNamesReachTheOutput) {
    for (const char* clip : {"../secret", "/etc/passwd", "a/../../b"}) source(std::string("s") + clip, clip).play();
    EXPECT_TRUE(out.started.empty());
    source("m", "missing").play();  // the output has no file for it: nothing plays, nothing breaks
    EXPECT_TRUE(board.playingClips().empty());
    source("sub", "birds/robin").play();  // a sub-folder of the sounds is fine
    EXPECT_EQ(out.started, (std::vector<std::string>{"birds/robin"}));
}

}  // namespace
