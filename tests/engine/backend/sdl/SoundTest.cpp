// The desktop mixer plays what the game's audio sources play, and every clip has a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/media/AudioSource.h"
#include "tests/engine/backend/sdl/SdlGame.h"

namespace fs = std::filesystem;

namespace {

// Runs a game with the mixer unmuted, on SDL's dummy audio unless the environment names another
// driver, and judges sound by the clip names the mixer reports as playing. The fixture makes a new
// game for each test and puts every source on an object of its own. A play, stop or destroy is
// followed by a frame before the mixer is looked at, because the backend gets its turn inside the
// frame loop. The scene test needs no mixer: it loads the scenes and looks for their clips on
// disk.
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

struct Sound : ::testing::Test {
    std::unique_ptr<sdltest::SdlGame> g;
    void SetUp() override {
        auto o = sdltest::SdlGame::defaults();
        o.mute = false;
        g = std::make_unique<sdltest::SdlGame>(o);
        // A skip in SetUp also keeps the test body from running, so the bodies can count on an
        // open mixer.
        if (!g->backend->mixer().isOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    engine::AudioSource& source(const std::string& name, const std::string& clip, bool loop, float length = 1) {
        auto& a = g->world().createObject(name).add<engine::AudioSource>();
        a.clip = clip;
        a.loop = loop;
        a.length = length;
        return a;
    }
};

TEST_F(Sound, PlaysAndStopsWithTheAudioSource) {
    auto& music = source("bgS", "music", true, 32);
    auto& click = source("click", "click", false, 0.2f);
    g->frames(1);
    music.play();
    click.play();
    g->frames(1);
    EXPECT_TRUE(has(g->backend->mixer().playingClips(), "music"));
    EXPECT_TRUE(has(g->backend->mixer().playingClips(), "click"));
    music.stop();
    g->frames(1);
    EXPECT_FALSE(has(g->backend->mixer().playingClips(), "music"));
    music.play();
    g->frames(1);
    music.play();  // again from the beginning, still one voice
    g->frames(1);
    // One copy of the list, so that begin and end belong to the same vector.
    const auto playing = g->backend->mixer().playingClips();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), std::string("music")), 1);
}

TEST_F(Sound, SoundsOfObjectsThatAreGoneFallSilent) {
    auto& a = source("engine", "truck_engine", true);
    g->frames(1);
    a.play();
    g->frames(1);
    EXPECT_TRUE(has(g->backend->mixer().playingClips(), "truck_engine"));
    g->world().destroy(a.object());
    g->frames(1);
    // The destroyed object had the only source, so the whole list must be empty, not just free of
    // this clip.
    EXPECT_TRUE(g->backend->mixer().playingClips().empty());
}

TEST_F(Sound, AClipWithoutAFileWarnsOnceAndPlaysNothing) {
    auto& a = source("x", "no_such_clip", false);
    g->frames(1);
    a.play();
    g->frames(1);
    // The second play would add a second warning if the first failure were not remembered.
    a.play();
    g->frames(1);
    int warnings = 0;
    for (auto& l : g->world().log().lines()) warnings += l.text.find("no_such_clip") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(g->backend->mixer().playingClips().empty());
}

TEST(SoundFiles, EveryClipThatAnySceneNamesHasAFile) {
    const std::string assets = engine::defaultAssetsDir();
    for (auto& e : fs::directory_iterator(assets + "/scenes")) {
        if (e.path().extension() != ".json") continue;
        // A new game for each scene, so that no object of an earlier one is reported under this
        // file's name.
        testing_support::GameFixture f;
        ASSERT_TRUE(f.load(e.path().stem().string()));
        for (engine::GameObject* o : f.world().objects()) {
            auto* a = o->get<engine::AudioSource>();
            if (!a || a->clip.empty()) continue;
            const bool there = fs::exists(assets + "/sounds/" + a->clip + ".ogg") || fs::exists(assets + "/sounds/" + a->clip + ".wav");
            EXPECT_TRUE(there) << e.path().filename() << ": " << o->name() << " plays \"" << a->clip
                               << "\", which has no file (run tools/make-sounds.sh)";
        }
    }
}

}  // namespace
