// Where the ad placeholders sit on the game's screen, for every backend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/ads/AdArt.h"
#include "engine/ads/AdLayout.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/SceneSource.h"
#include "engine/core/World.h"
#include "tests/engine/sdk/SdkTestWorld.h"

namespace {

TEST(AdLayout, PanelsSitAtTheirAnchorsInsideTheScreen) {
    const engine::Screen s;
    const engine::AdRect bottom = engine::bannerRect(engine::AdSize::Banner, engine::AdAnchor::Bottom, s);
    EXPECT_FLOAT_EQ(bottom.x + bottom.w / 2, 640);
    EXPECT_FLOAT_EQ(bottom.y + bottom.h, 720 - 6);
    const engine::AdRect smart = engine::bannerRect(engine::AdSize::SmartBanner, engine::AdAnchor::Top, s);
    EXPECT_FLOAT_EQ(smart.x, 0);
    EXPECT_FLOAT_EQ(smart.y, 0);
    EXPECT_FLOAT_EQ(smart.w, 1280);
    for (auto anchor : {engine::AdAnchor::Top, engine::AdAnchor::Bottom, engine::AdAnchor::TopLeft,
                        engine::AdAnchor::TopRight, engine::AdAnchor::BottomLeft, engine::AdAnchor::BottomRight,
                        engine::AdAnchor::Center}) {
        const engine::AdRect r = engine::bannerRect(engine::AdSize::MediumRectangle, anchor, s);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 1280);
        EXPECT_LE(r.y + r.h, 720);
    }
    const engine::AdRect tl = engine::bannerRect(engine::AdSize::MediumRectangle, engine::AdAnchor::BottomLeft, s);
    EXPECT_LT(tl.x, 10);
    EXPECT_GT(tl.y + tl.h, 700);
}

// The loading screen shows the medium rectangle at the bottom left while the menu's banner is
// still up at the bottom: the banner moves along the bottom edge until the two are apart.
TEST(AdLayout, ABannerMovesAlongItsEdgeClearOfTheMediumRectangle) {
    using engine::AdAnchor;
    using engine::AdSize;
    const engine::Screen s;
    struct Case {
        const char* name;
        AdSize size;
        AdAnchor banner, mrec;
        bool moves;
    } cases[] = {
        {"bottom banner beside a bottom-left rectangle", AdSize::Banner, AdAnchor::Bottom, AdAnchor::BottomLeft, true},
        {"bottom banner beside a bottom-right rectangle", AdSize::Banner, AdAnchor::Bottom, AdAnchor::BottomRight, true},
        {"top banner, rectangle at the bottom", AdSize::Banner, AdAnchor::Top, AdAnchor::BottomLeft, false},
        {"a smart banner has no room to move", AdSize::SmartBanner, AdAnchor::Bottom, AdAnchor::BottomLeft, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::AdRect mrec = engine::bannerRect(AdSize::MediumRectangle, c.mrec, s);
        const engine::AdRect at = engine::bannerRect(c.size, c.banner, s);
        const engine::AdRect r = engine::clearOf(at, {mrec}, s);
        EXPECT_FLOAT_EQ(r.y, at.y) << "it stays on its edge";
        if (!c.moves) {
            EXPECT_FLOAT_EQ(r.x, at.x);
            continue;
        }
        EXPECT_FALSE(r.overlaps(mrec));
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, s.width);
        EXPECT_LT(std::abs(r.x - at.x), 100) << "only as far as it must";
    }
}

// The shapes every backend paints, in output pixels: here a window of 2560 x 1600, the screen at
// scale 2 with bars of 80 above and below.
TEST(AdArt, PanelsArePaintedWhereTheirRectanglesLieOnTheLetterboxedOutput) {
    const engine::Letterbox lb = engine::fitLetterbox(2560, 1600);
    engine::AdPanels panels;
    const engine::AdRect banner = engine::bannerRect(engine::AdSize::Banner, engine::AdAnchor::Bottom);
    panels.banners.push_back({banner, engine::AdSize::Banner, "unit-7"});
    panels.fullScreen = engine::ShownAdState{"main", "rewarded", "unit-9", 1};
    panels.closeControl = engine::closeControlRect();
    const auto shapes = engine::adShapes(lb, panels);
    ASSERT_FALSE(shapes.empty());
    // The banner's paper first, at twice its size, below the top bar.
    EXPECT_FLOAT_EQ(shapes[0].x, banner.x * 2);
    EXPECT_FLOAT_EQ(shapes[0].y, 80 + banner.y * 2);
    EXPECT_FLOAT_EQ(shapes[0].w, banner.w * 2);
    bool unitShown = false, titled = false;
    const engine::AdShape* cover = nullptr;
    for (const auto& s : shapes) {
        unitShown |= s.kind == engine::AdShape::Kind::Label && s.text == "unit-7";
        titled |= s.kind == engine::AdShape::Kind::Label && s.text == "Rewarded advert";
        if (!cover && s.kind == engine::AdShape::Kind::Box && s.w == 2560) cover = &s;
    }
    EXPECT_TRUE(unitShown);
    EXPECT_TRUE(titled);
    // The full-screen ad covers the whole screen, banners included (it comes after them).
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(cover->y, 80);
    EXPECT_FLOAT_EQ(cover->h, 1440);
    EXPECT_GT(cover - shapes.data(), 0);
    // Last, the round close button with its cross, in the middle of the close control.
    const engine::AdRect& c = panels.closeControl;
    const engine::AdShape& cross = shapes.back();
    const engine::AdShape& button = shapes[shapes.size() - 3];
    EXPECT_EQ(cross.text, "\xC3\x97");
    EXPECT_FLOAT_EQ(cross.x, (c.x + c.w / 2) * 2);
    EXPECT_FLOAT_EQ(cross.y, 80 + (c.y + c.h / 2) * 2);
    EXPECT_EQ(button.kind, engine::AdShape::Kind::Disc);
    EXPECT_FLOAT_EQ(button.x, cross.x);
    EXPECT_FLOAT_EQ(button.radius, std::min(c.w, c.h));
}

}  // namespace

// A banner beside the view: the overlay takes a tap where the banner is drawn, outside the view,
// and lets the game have one in the view, near its edge by the banner too; with the
// setting at 0 the banner lies over the view, where it takes the tap again.
TEST(AdOverlay, ATapMeetsTheBannerWhereItWasDrawnBesideTheView) {
    sdktest::SdkWorld sdk;
    sdk.main().initialize({});
    ASSERT_TRUE(sdk.settle());
    auto banner = sdk.main().createBanner("unit-b", engine::AdSize::Banner, engine::AdAnchor::Bottom);
    banner.load(sdktest::childRequest());
    ASSERT_TRUE(sdk.settle());
    ASSERT_EQ(sdk.main().visibleViews().size(), 1u);
    for (const int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        sdk.world.settings().setInt("test.adLayout", setting);
        engine::useAdLayoutSetting(sdk.world, "test.adLayout");
        engine::AdOverlay overlay(sdk.world);
        const engine::ScreenLayout& l = overlay.layOut(1280, 720);
        const engine::AdRect r = overlay.panels().banners.at(0).rect;
        const engine::Letterbox page = overlay.pageBox();
        // The banner's centre and a point near the view's bottom edge, as game screen points.
        const auto screenOf = [&](float ox, float oy) { return engine::windowToScreen(l.view, ox, oy); };
        const engine::Vec3 onBanner =
            screenOf(page.x + (r.x + r.w / 2) * page.scale, page.y + (r.y + r.h / 2) * page.scale);
        const engine::Vec3 viewBottom = screenOf(640, l.view.y + l.view.height - 30);
        EXPECT_TRUE(overlay.pointerDown(onBanner));
        EXPECT_EQ(overlay.pointerDown(viewBottom), setting == 0);
        if (setting == 1) {
            EXPECT_LT(onBanner.y, 0) << "the banner lies below the view";
        }
    }
}

namespace {

// Scenes by name and nothing in them: what the overlay sees of a scene change.
struct NamesOnly : engine::SceneSource {
    engine::Result<std::shared_ptr<const engine::SceneBlueprint>> prepare(engine::World&, const std::string&) override {
        return std::shared_ptr<const engine::SceneBlueprint>(std::make_shared<engine::SceneBlueprint>());
    }
    void instantiate(engine::World&, const engine::SceneBlueprint&) override {}
};

bool sameBox(const engine::Letterbox& a, const engine::Letterbox& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// The loading screen shows its medium rectangle a frame after it starts. It comes back with room
// for it on its first frame, as it was last seen, instead of appearing beside the banner alone
// and jumping; the next scene is readied in that view; from its second frame it follows the
// adverts that are up.
TEST(AdOverlay, AScreenComesBackWithRoomForTheMediumRectangleItHadWhenLastSeen) {
    sdktest::SdkWorld sdk;
    NamesOnly names;
    sdk.world.setSceneSource(&names);
    sdk.world.settings().setInt("test.adLayout", 1);
    engine::useAdLayoutSetting(sdk.world, "test.adLayout");
    sdk.main().initialize({});
    ASSERT_TRUE(sdk.settle());
    auto banner = sdk.main().createBanner("unit-b", engine::AdSize::Banner, engine::AdAnchor::Bottom);
    auto medium = sdk.main().createBanner("unit-m", engine::AdSize::MediumRectangle, engine::AdAnchor::BottomLeft);
    banner.load(sdktest::childRequest());
    medium.load(sdktest::childRequest());
    ASSERT_TRUE(sdk.settle());
    engine::AdOverlay overlay(sdk.world);
    ASSERT_TRUE(sdk.world.loadSceneNow("loading"));
    overlay.layOut(1280, 720);
    const engine::Letterbox withMedium = overlay.layOut(1280, 720).view;
    medium.hide();
    ASSERT_TRUE(sdk.settle());
    ASSERT_TRUE(sdk.world.loadSceneNow("level"));
    const engine::Letterbox bannerOnly = overlay.layOut(1280, 720).view;
    EXPECT_GT(bannerOnly.width, withMedium.width);
    engine::World upcoming;
    upcoming.setSceneSource(&names);
    ASSERT_TRUE(upcoming.loadSceneNow("loading"));
    EXPECT_TRUE(sameBox(overlay.viewAhead(upcoming, 1280, 720), withMedium));
    ASSERT_TRUE(sdk.world.loadSceneNow("loading"));
    EXPECT_TRUE(sameBox(overlay.layOut(1280, 720).view, withMedium)) << "its first frame";
    EXPECT_TRUE(sameBox(overlay.layOut(1280, 720).view, bannerOnly)) << "no medium rectangle came this time";
    // Another output (the window resized) remembers nothing.
    ASSERT_TRUE(sdk.world.loadSceneNow("level"));
    overlay.layOut(1000, 720);
    ASSERT_TRUE(sdk.world.loadSceneNow("loading"));
    EXPECT_FALSE(sameBox(overlay.layOut(1000, 720).view, withMedium));
}

