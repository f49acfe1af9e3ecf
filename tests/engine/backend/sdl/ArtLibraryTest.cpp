// The picture textures' keeping: by a budget of bytes (the one drawn longest ago goes, never one
// drawn on this frame or the last), the exact size for a picture at rest, and a picture readied a
// band of rows at a time with the pixels of one painted in one go.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/backend/sdl/ArtLibrary.h"
#include "engine/core/World.h"
#include "tests/engine/backend/sdl/SdlGame.h"

namespace {

constexpr std::size_t kSquare = 100 * 100 * 4;  // the bytes of a 100 x 100 picture

struct Art : ::testing::Test {
    sdltest::SdlGame g;
    engine::ArtLibrary& art() { return g.backend->art(); }
    // Every picture made when first drawn, as the tests' backend has it; `atOnce` off, as a
    // player's window has it.
    std::unique_ptr<engine::ArtLibrary> fresh(bool atOnce = true) {
        auto lib = std::make_unique<engine::ArtLibrary>(
            g.backend->renderer(), engine::BackendOptions::unattended().assetsDir + "/art", g.world().log());
        lib->setAtOnce(atOnce);
        return lib;
    }
    // The texture copied alone to the top left of the output, and read back.
    std::vector<std::uint32_t> pixelsOf(SDL_Texture* t, int w, int h) {
        SDL_Renderer* r = g.backend->renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(r, t, nullptr, &dst);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
        SDL_RenderReadPixels(r, &dst, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }
};

TEST_F(Art, OverTheBudgetThePictureDrawnLongestAgoGoesButNotOneDrawnOnTheLastTwoFrames) {
    art().setBudget(kSquare);
    art().endFrame();
    art().texture("sky", 100, 100);
    art().endFrame();
    art().texture("sun", 100, 100);  // two pictures: over the budget
    art().endFrame();
    EXPECT_EQ(art().textureCount(), 2u) << "the sky was drawn on the last frame but one";
    art().texture("sun", 100, 100);
    art().endFrame();
    EXPECT_EQ(art().textureCount(), 1u);
    EXPECT_LE(art().textureBytes(), kSquare);
    art().texture("sun", 100, 100);
    art().endFrame();
    EXPECT_EQ(art().textureCount(), 1u) << "within the budget nothing goes for idleness";
}

// A picture the scene on show or the next one uses (a gate that opens later, the loading
// screen) outlasts an older one that neither uses.
TEST_F(Art, OverTheBudgetAPictureNoSceneWantsGoesBeforeOneAWantedPicture) {
    art().setBudget(3 * kSquare);
    art().setWanted(engine::ArtLibrary::Scene::Shown, {"gate"});
    art().setWanted(engine::ArtLibrary::Scene::Upcoming, {"loading"});
    art().endFrame();
    // Drawn on the same frame: as old as each other, and the gate first of them in the library.
    for (const char* name : {"gate", "loading", "old level"}) art().texture(name, 100, 100);
    art().endFrame();
    for (int i = 0; i < 3; ++i) {
        art().texture("sun", 100, 100);  // four pictures, room for three
        art().endFrame();
    }
    EXPECT_FALSE(art().ready("old level", 100, 100));
    for (const char* name : {"gate", "loading", "sun"}) EXPECT_TRUE(art().ready(name, 100, 100)) << name;
    art().setBudget(2 * kSquare);
    for (int i = 0; i < 3; ++i) {
        art().texture("sun", 100, 100);
        art().texture("loading", 100, 100);
        art().endFrame();
    }
    EXPECT_FALSE(art().ready("gate", 100, 100)) << "with no unwanted picture left, the one drawn longest ago goes";
}

TEST_F(Art, APictureAtRestIsMadeAtItsExactSizeAndOneChangingSizeOnTheLadder) {
    struct Case {
        const char* what;
        int restFrames;  // frames between the two sizes
        bool exact;
    };
    const Case cases[] = {{"the next frame: it is growing", 0, false},
                          {"after a frame without it: at rest", 1, true},
                          {"after a few seconds", 200, true}};
    for (const Case& c : cases) {
        auto libOwned = fresh();
        engine::ArtLibrary& lib = *libOwned;
        lib.endFrame();
        lib.texture("cloud", 100, 50);
        lib.endFrame();
        for (int i = 0; i < c.restFrames; ++i) lib.endFrame();
        const engine::ArtLibrary::Texture t = lib.texture("cloud", 130.3f, 65.2f);
        EXPECT_EQ(t.exact, c.exact) << c.what;
        if (c.exact) {
            EXPECT_EQ(t.width, 130) << c.what;
        }
    }
}

// In a player's window a picture whose size changes (a card popping up, a view that makes room
// for an advert) is drawn from the size it has, scaled, and once it rests its exact size is
// painted a band a frame: no frame waits for a whole picture to be painted.
TEST_F(Art, WhileAPictureChangesSizeTheSizeItHasStandsInUntilItsExactSizeIsPainted) {
    auto libOwned = fresh(false);
    engine::ArtLibrary& lib = *libOwned;
    lib.endFrame();
    EXPECT_TRUE(lib.texture("cloud", 100, 50).exact) << "a first sight is made at once";
    lib.endFrame();
    int frames = 0;
    engine::ArtLibrary::Texture t;
    for (; frames < 20; ++frames) {
        t = lib.texture("cloud", 110, 55);
        if (t.width == 110) break;
        EXPECT_EQ(t.width, 100) << "frame " << frames;
        EXPECT_FALSE(t.exact) << "a stand-in is drawn scaled";
        lib.endFrame();
        lib.refine(1.0);
    }
    EXPECT_TRUE(t.exact);
    EXPECT_GE(frames, 2) << "a size seen once is not at rest yet";
    EXPECT_LT(frames, 20);
    EXPECT_EQ(lib.rasterised(), 2);
    // Twice the size or more away, nothing stands in: the picture is made anew.
    lib.endFrame();
    EXPECT_GE(lib.texture("cloud", 300, 150).width, 300);
    EXPECT_EQ(lib.rasterised(), 3);
}

TEST_F(Art, APictureReadiedABandAtATimeHasThePixelsOfOneMadeAtOnce) {
    const int w = 300, h = 211;  // not a whole number of bands
    auto wholeOwned = fresh();
    engine::ArtLibrary& whole = *wholeOwned;
    const auto once = pixelsOf(whole.texture("loading_splash", w, h).texture, w, h);
    auto bandedOwned = fresh();
    engine::ArtLibrary& banded = *bandedOwned;
    int calls = 1;
    while (!banded.prepare("loading_splash", w, h, 0)) ++calls;  // no time: a band a call
    EXPECT_GT(calls, 1);
    EXPECT_TRUE(banded.ready("loading_splash", w, h));
    const engine::ArtLibrary::Texture t = banded.texture("loading_splash", w, h);
    EXPECT_TRUE(t.exact);
    EXPECT_EQ(pixelsOf(t.texture, w, h), once);
    EXPECT_EQ(banded.rasterised(), 1);
}

// A picture of one colour (the plain sky over a tall screen) is one small texture at every size,
// stretched to the colour all over; a picture with any detail is made at the size it is drawn,
// and so is one of a single colour drawn out of its proportions (the margins it keeps show).
TEST_F(Art, APictureOfOneColourIsOneSmallTextureAtEverySize) {
    struct Case {
        const char* name;
        bool flat;
    };
    for (const Case c : {Case{"sky_top", true}, Case{"gate_shade", true}, Case{"sun", false}, Case{"soil", false}}) {
        SCOPED_TRACE(c.name);
        auto libOwned = fresh();
        engine::ArtLibrary& lib = *libOwned;
        const engine::ArtLibrary::Texture big = lib.texture(c.name, 1500, 900);  // the shade's own 5:3
        const engine::ArtLibrary::Texture small = lib.texture(c.name, 250, 150);
        ASSERT_TRUE(big.texture && small.texture) << c.name;
        EXPECT_EQ(big.texture == small.texture, c.flat) << c.name;
        EXPECT_EQ(big.width < 300, c.flat) << c.name;
        if (c.flat) {
            EXPECT_FALSE(big.exact) << c.name << ": stretched, never copied pixel for pixel";
            EXPECT_LT(lib.textureBytes(), 1024u) << c.name;
            const auto px = pixelsOf(big.texture, 50, 50);  // stretched from its few pixels
            EXPECT_EQ(std::count(px.begin(), px.end(), px[0]), static_cast<long>(px.size())) << c.name;
        }
    }
    auto libOwned = fresh();
    engine::ArtLibrary& lib = *libOwned;
    EXPECT_EQ(lib.texture("gate_shade", 200, 200).width, 200) << "a square of a 5:3 picture has margins";
    EXPECT_LT(lib.texture("gate_shade", 1278, 767).width, 300) << "a pixel off 5:3 leaves no margin to speak of";
    // The shade as the gate draws it, tinted and see-through: its tinted copy is one colour too.
    const engine::ArtLibrary::Texture shade = lib.texture("gate_shade", 1500, 900, {0.12f, 0.22f, 0.1f, 0.6f});
    EXPECT_EQ(shade.modulate.r, 1.f) << "the colour is in the copy's pixels, the fade left to the blend";
    EXPECT_FLOAT_EQ(shade.modulate.a, 0.6f);
    const auto px = pixelsOf(shade.texture, 50, 50);
    EXPECT_EQ(std::count(px.begin(), px.end(), px[0]), static_cast<long>(px.size()));
    EXPECT_EQ(px[0], 0xff1f381au) << "white times the tint";
}

}  // namespace
