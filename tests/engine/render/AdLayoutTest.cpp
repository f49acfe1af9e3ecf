// Where the ad placeholders sit on the game's screen, for every backend.
#include <gtest/gtest.h>

#include "engine/render/AdLayout.h"

namespace {

TEST(AdLayout, PanelsSitAtTheirAnchorsInsideTheScreen) {
    const engine::Screen s;
    // The rectangle's x and y are its top left corner and y grows downwards, so y + h is the lower
    // edge: 714 on a screen 720 high.
    const engine::AdRect bottom = engine::bannerRect(engine::AdSize::Banner, engine::AdAnchor::Bottom, s);
    EXPECT_FLOAT_EQ(bottom.x + bottom.w / 2, 640);
    EXPECT_FLOAT_EQ(bottom.y + bottom.h, 720 - 6);
    // Unlike the plain banner, this one fills the whole width and leaves no gap at its edge.
    const engine::AdRect smart = engine::bannerRect(engine::AdSize::SmartBanner, engine::AdAnchor::Top, s);
    EXPECT_FLOAT_EQ(smart.x, 0);
    EXPECT_FLOAT_EQ(smart.y, 0);
    EXPECT_FLOAT_EQ(smart.w, 1280);
    // Lying inside the screen does not prove the anchor was obeyed, so one corner is checked more
    // closely after the loop.
    for (auto anchor : {engine::AdAnchor::Top, engine::AdAnchor::Bottom, engine::AdAnchor::TopLeft,
                        engine::AdAnchor::TopRight, engine::AdAnchor::BottomLeft, engine::AdAnchor::BottomRight,
                        engine::AdAnchor::Center}) {
        const engine::AdRect r = engine::bannerRect(engine::AdSize::MediumRectangle, anchor, s);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 1280);
        EXPECT_LE(r.y + r.h, 720);
    }
    // Bottom left: with the loop's bounds, x lies in 0 to 10 and the lower edge between 700 and
    // 720.
    const engine::AdRect tl = engine::bannerRect(engine::AdSize::MediumRectangle, engine::AdAnchor::BottomLeft, s);
    EXPECT_LT(tl.x, 10);
    EXPECT_GT(tl.y + tl.h, 700);
}

}  // namespace
