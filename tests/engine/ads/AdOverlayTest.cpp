// A grown-ups' shade over the game lies over the advert placeholders too: the overlay reports the
// topmost shown shade that dims adverts, and every backend paints it over each banner.
#include <gtest/gtest.h>

#include <string>

#include "engine/ads/AdArt.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/media/UiImage.h"

namespace {

// Checks the advert shade from both ends. The fixture puts real UiImage objects into a world and
// asks the overlay's panels() which colour it reports, while the last test hands adShapes a colour
// directly and looks at the boxes that come out. The fixture's overlay is built on its world, so
// world must stay declared first. Each check calls panels() again straight after a change, with no
// frame run in between.
struct ShadeTest : ::testing::Test {
    engine::World world;
    engine::AdOverlay overlay{world};
    engine::GameObject& shade(const std::string& name, int order, engine::Color c, bool dims = true) {
        engine::GameObject& o = world.createObject(name);
        auto& img = o.add<engine::UiImage>();
        img.order = order;
        img.color = c;
        img.dimsAdverts = dims;
        return o;
    }
};

TEST_F(ShadeTest, TheTopmostShownShadeThatDimsAdvertsIsReported) {
    const engine::Color gate{0.1f, 0.2f, 0.1f, 0.6f}, corner{0.3f, 0.3f, 0.3f, 0.5f};
    EXPECT_FALSE(overlay.panels().shade) << "no shade: the banners stay as they are";

    shade("picture", 900, {0, 0, 0, 1}, false);
    EXPECT_FALSE(overlay.panels().shade) << "an image that does not dim adverts is no shade";

    engine::GameObject& gatePanel = shade("gate", 500, gate);
    shade("corner", 450, corner);
    ASSERT_TRUE(overlay.panels().shade);
    // Order 500 wins over 450. The picture at 900 lies higher than both but is passed over, as it
    // does not dim adverts.
    EXPECT_EQ(*overlay.panels().shade, gate) << "the topmost of two";

    gatePanel.setActive(false);
    ASSERT_TRUE(overlay.panels().shade);
    EXPECT_EQ(*overlay.panels().shade, corner) << "a hidden shade dims nothing";

    world.find("corner")->get<engine::UiImage>()->enabled = false;
    EXPECT_FALSE(overlay.panels().shade) << "nor does a disabled one";
}

TEST(AdArt, AShadeIsPaintedOverEveryBannerAfterItsOwnShapes) {
    const engine::Letterbox lb = engine::fitLetterbox(2560, 1600);
    engine::AdPanels panels;
    const engine::AdRect bottom = engine::bannerRect(engine::AdSize::Banner, engine::AdAnchor::Bottom);
    const engine::AdRect top = engine::bannerRect(engine::AdSize::Banner, engine::AdAnchor::Top);
    panels.banners.push_back({bottom, engine::AdSize::Banner, "unit-1"});
    panels.banners.push_back({top, engine::AdSize::Banner, "unit-2"});
    // Counted without a shade first, so that index bright is where the shade boxes start, however
    // many shapes a banner needs.
    const std::size_t bright = engine::adShapes(lb, panels).size();

    panels.shade = engine::Color{0.12f, 0.22f, 0.1f, 0.6f};
    const auto shapes = engine::adShapes(lb, panels);
    ASSERT_EQ(shapes.size(), bright + 2);
    const engine::AdRect rects[] = {bottom, top};
    for (int i = 0; i < 2; ++i) {
        const engine::AdShape& s = shapes[bright + i];
        EXPECT_EQ(s.kind, engine::AdShape::Kind::Box);
        EXPECT_FLOAT_EQ(s.x, rects[i].x * 2);
        // 1280 x 720 at scale 2 is 2560 x 1440, which leaves bars of (1600 - 1440) / 2 = 80.
        EXPECT_FLOAT_EQ(s.y, 80 + rects[i].y * 2);
        EXPECT_FLOAT_EQ(s.w, rects[i].w * 2);
        EXPECT_FLOAT_EQ(s.h, rects[i].h * 2);
        // Channels are rounded, not cut off: 0.12 * 255 = 30.6 gives 31, and 0.22 * 255 = 56.1
        // gives 56.
        EXPECT_EQ(s.colour.r, 31);
        EXPECT_EQ(s.colour.g, 56);
        EXPECT_EQ(s.colour.b, 26);
        EXPECT_EQ(s.colour.a, 153);
    }
}

}  // namespace
