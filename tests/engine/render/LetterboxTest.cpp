// The game's 16:9 screen inside windows of any shape, and pointer points through the bars.
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

namespace {

TEST(Letterbox, FitsEvenlyAndCentres) {
    struct Case {
        float w, h;
        float x, y, width, height, scale;
    };
    const Case cases[] = {
        {1280, 720, 0, 0, 1280, 720, 1},
        {2560, 1440, 0, 0, 2560, 1440, 2},      // high density: twice the pixels, same picture
        {1600, 720, 160, 0, 1280, 720, 1},      // wider: bars left and right
        {1280, 1024, 0, 152, 1280, 720, 1},     // taller: bars above and below
        {640, 480, 0, 60, 640, 360, 0.5f},
    };
    for (const Case& c : cases) {
        const engine::Letterbox b = engine::fitLetterbox(c.w, c.h);
        EXPECT_FLOAT_EQ(b.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.y, c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.width, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.height, c.height) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPointsBecomeGameScreenPointsFromTheBottomLeft) {
    const engine::Letterbox b = engine::fitLetterbox(1600, 1000);  // scale 1.25, bars of 50 above and below
    const engine::Vec3 topLeft = engine::windowToScreen(b, 0, 50);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 720);
    const engine::Vec3 centre = engine::windowToScreen(b, 800, 500);
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    const engine::Vec3 onBar = engine::windowToScreen(b, 10, 10);
    EXPECT_GT(onBar.y, 720);  // above the game's screen: picks nothing
    const engine::Vec3 back = engine::screenToOutput(b, centre);
    EXPECT_FLOAT_EQ(back.x, 800);
    EXPECT_FLOAT_EQ(back.y, 500);
}

TEST(Letterbox, TheWorldSeenIsTheSameAtEverySize) {
    for (float w : {1280.f, 1920.f, 800.f}) {
        engine::PixelMapping m;
        m.box = engine::fitLetterbox(w, w * 9 / 16);
        const engine::Vec3 corner = m.toOutput({m.view.halfWidth(), -5, 0});
        EXPECT_NEAR(corner.x, w, 1e-3);
        EXPECT_NEAR(corner.y, w * 9 / 16, 1e-3);
        EXPECT_NEAR(m.pixelsPerUnit(), w * 9 / 16 / 10, 1e-3);
    }
}

}  // namespace
