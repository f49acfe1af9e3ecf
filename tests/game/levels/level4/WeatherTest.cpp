// The storm: the grass growing in a step a frame until "grass1" is grown, the caption's way in and
// out, the storm clearing into the sunny sky, and that frame-stepped fades count frames, not time.
#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/TweenEngine.h"
#include "tests/game/levels/level4/Level4Fixture.h"

namespace level4test {
namespace {

const char* const kGrass[] = {"grass1", "grass2", "grass3", "grass4", "grass5", "grass6"};

TEST(Level4Storm, ItRainsThundersAndLightensFromTheStart) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.frames(1);
    EXPECT_TRUE(f.sound("rainSound"));
    EXPECT_TRUE(f.sound("thunderSound"));
    EXPECT_TRUE(f.emitting("watr"));
    EXPECT_TRUE(f.emitting("Fireball"));  // the scene's lightning plays by itself
    for (const auto& p : kPasses) EXPECT_FALSE(f.obj(p.mower).activeSelf()) << p.mower;
    EXPECT_FALSE(f.obj("BtnLawn").activeSelf());
}

// After 2 s every grass sprite grows by 0.01 a frame, each from its own alpha, until "grass1" is
// grown; 0.3 s later the caption comes.
TEST(Level4Storm, GrassGrowsAStepAFrameUntilTheFirstStripIsGrown) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    f.setAlphaOf("grass2", 0.5f);  // only "grass1" decides when the growing stops
    f.frames(1);
    f.runFor(2 - Level4::kStep);
    for (const char* g : kGrass) EXPECT_FLOAT_EQ(f.alpha(g), std::string(g) == "grass2" ? 0.5f : 0.f) << g;
    int steps = 0;
    float before = f.alpha("grass1");
    while (f.alpha("grass1") < 1 && steps < 200) {
        f.frames(1);
        EXPECT_NEAR(f.alpha("grass1") - before, 0.01f, 1e-5f) << "frame " << steps;
        before = f.alpha("grass1");
        ++steps;
    }
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 101);
    // Every strip grew by the same steps, each from its own alpha.
    for (const char* g : kGrass)
        EXPECT_NEAR(f.alpha(g), (std::string(g) == "grass2" ? 0.5f : 0.f) + 0.01f * static_cast<float>(steps), 1e-4f) << g;
    const double grown = f.world().time();
    float grownAlpha[6];
    for (int i = 0; i < 6; ++i) grownAlpha[i] = f.alpha(kGrass[i]);
    f.frames(3);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(f.alpha(kGrass[i]), grownAlpha[i]) << kGrass[i] << " grows on after grass1 is grown";
    ASSERT_TRUE(f.runUntil("TextIn", 1));
    EXPECT_NEAR(f.stepTime("Scene4.TextIn") - grown, 0.3, Level4::kStep + 1e-6);
}

// The caption slides in to (0, 1.04) when the grass is grown, and out to x 15.33 three seconds
// later, as the storm ends.
TEST(Level4Storm, CaptionSlidesInThenOutAsTheStormEnds) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.runUntil("TextIn", 6));
    f.runFor(0.25);
    EXPECT_NEAR(f.at("text").x, 0, 1e-4);
    EXPECT_NEAR(f.at("text").y, 1.04, 1e-4);
    EXPECT_TRUE(f.sound("rainSound"));
    ASSERT_TRUE(f.runUntil("TextOut", 3.1));
    EXPECT_NEAR(f.stepTime("Scene4.TextOut") - f.stepTime("Scene4.TextIn"), 3, 1e-6);
    f.frames(1);
    EXPECT_FALSE(f.sound("rainSound"));
    EXPECT_FALSE(f.sound("thunderSound"));
    EXPECT_FALSE(f.emitting("watr"));
    EXPECT_FALSE(f.emitting("Fireball"));
    EXPECT_FLOAT_EQ(f.alpha("clouds"), 0);
    EXPECT_FLOAT_EQ(f.alpha("clouds2"), 0);
    EXPECT_TRUE(f.emitting("fairyDust"));
    f.runFor(1.1);
    EXPECT_NEAR(f.at("text").x, 15.33, 1e-3);
    EXPECT_NEAR(f.at("text").y, 1.04, 1e-4);
    f.runFor(3);
    EXPECT_NEAR(f.at("sun").x, 0.29, 1e-4);
    EXPECT_NEAR(f.at("sun").y, 2.41, 1e-4);
}

// Half a second after the storm ends the storm sky takes the dusky tint and fades by 0.005 a
// frame while the sunny sky grows by 0.015, until the storm sky is gone; then nothing changes.
TEST(Level4Storm, SkyClearsToTheDuskTintUntilTheStormSkyIsGone) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.runUntil("TextOut", 10));
    f.runFor(0.5 - Level4::kStep);
    EXPECT_FLOAT_EQ(f.alpha("bg2"), 1);
    EXPECT_FLOAT_EQ(f.alpha("bgSunny"), 0);
    f.frames(1);
    const engine::Color dusk = f.tint("bg2");
    EXPECT_NEAR(dusk.r, 196 / 255.f, 1e-6f);
    EXPECT_NEAR(dusk.g, 137 / 255.f, 1e-6f);
    EXPECT_NEAR(dusk.b, 137 / 255.f, 1e-6f);
    EXPECT_NEAR(dusk.a, 0.995f, 1e-6f);
    EXPECT_NEAR(f.alpha("bgSunny"), 0.015f, 1e-6f);
    int frames = 1;
    while (f.alpha("bg2") > 0 && frames < 400) {
        f.frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 200);
    EXPECT_LE(frames, 201);
    const float sunny = f.alpha("bgSunny");
    EXPECT_NEAR(sunny, 0.015f * static_cast<float>(frames), 1e-3f);
    f.frames(5);
    EXPECT_FLOAT_EQ(f.alpha("bgSunny"), sunny);
    EXPECT_LE(f.alpha("bg2"), 0);
}

// The same number of growing frames at 30 frames a second as at 60: the fades count frames.
TEST(Level4Storm, FadesTakeTheSameFramesAtAnyFrameRate) {
    auto framesToGrow = [](double dt) {
        Level4 f;
        EXPECT_TRUE(f.loaded);
        int n = 0;
        while (f.world().time() < 2 - 1e-9) f.world().frame(dt);
        while (f.alpha("grass1") < 1 && n < 400) {
            f.world().frame(dt);
            ++n;
        }
        return n;
    };
    const int at60 = framesToGrow(1.0 / 60);
    EXPECT_GE(at60, 100);
    EXPECT_EQ(framesToGrow(1.0 / 30), at60);
    EXPECT_EQ(framesToGrow(1.0 / 144), at60);
}


// The level's log, line by line as the child plays it through: the game time when the grass
// starts to grow and when the sky starts to clear, then each row's end with its pass number.
TEST(Level4Log, WritesWhenTheFadesStartAndEachRowsEnd) {
    Level4 f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.playUntil("NextCome", 150));
    const double clearing = f.stepTime("Scene4.TextOut") + 0.5;
    std::vector<std::string> levelLines;
    for (const std::string& line : f.read().logSince(0))
        if (line != "in req") levelLines.push_back(line);
    const std::vector<std::string> expected = {
        std::to_string(2.0), std::to_string(clearing), " Collides with End Collider  =1",
        " Collides with End Collider  =2", " Collides with End Collider  =3"};
    EXPECT_EQ(levelLines, expected);
    // Each time line is written at the time it shows.
    for (const auto* e : f.read().of("log"))
        if (e->t > 1 && e->t < clearing + 0.1) {
            EXPECT_EQ(e->text("text"), std::to_string(e->t)) << "at " << e->t;
        }
}

}  // namespace
}  // namespace level4test
