// The simulated child plays the whole game with the simulated adverts filling, while the screen is
// laid out at 16:9 and at 4:3 as a backend lays it out each frame: nothing the child touches or
// aims at (an enabled volume on the screen) ever meets a banner or the medium rectangle, and a
// full-screen advert holds the game beneath it. With the stored setting at 0 the adverts lie over
// the game as they did, and the same play finds things under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "apps/common/Session.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/UiImage.h"
#include "engine/physics/Volumes.h"
#include "game/monetisation/GameConstants.h"

namespace {

struct Output {
    float w, h;
};
constexpr Output kOutputs[] = {{1280, 720}, {1024, 768}};

struct Meeting {
    std::string scene, object;
};

// Output boxes of every enabled volume in the view that meet an advert's box, this frame.
int meetings(engine::World& world, engine::AdOverlay& overlay, Output out, Meeting& first) {
    const engine::ScreenLayout& layout = overlay.layOut(out.w, out.h);
    const engine::AdPanels panels = overlay.panels();
    if (panels.banners.empty()) return 0;
    const engine::Letterbox page = overlay.pageBox();
    const engine::OutputRect view{layout.view.x, layout.view.y, layout.view.width, layout.view.height};
    const engine::PixelMapping mapping{engine::mainCamera(world), layout.view};
    int n = 0;
    for (engine::GameObject* o : world.objects()) {
        const auto* v = o->get<engine::BoxVolume>();
        if (!v || !v->enabled || !o->activeInHierarchy()) continue;
        const engine::WorldBox b = engine::worldBox(*o, *v);
        const engine::Vec3 a = mapping.toOutput(b.min), c = mapping.toOutput(b.max);
        // Only its part in the view is seen and touched: around the view only the backdrop is drawn.
        const float x0 = std::max(std::min(a.x, c.x), view.x), x1 = std::min(std::max(a.x, c.x), view.x + view.w);
        const float y0 = std::max(std::min(a.y, c.y), view.y), y1 = std::min(std::max(a.y, c.y), view.y + view.h);
        if (x1 <= x0 || y1 <= y0) continue;  // out of sight: nothing to touch
        const engine::OutputRect box{x0, y0, x1 - x0, y1 - y0};
        for (const auto& ad : panels.banners) {
            const engine::OutputRect r{page.x + ad.rect.x * page.scale, page.y + ad.rect.y * page.scale,
                                       ad.rect.w * page.scale, ad.rect.h * page.scale};
            if (!r.overlaps(box)) continue;
            if (n++ == 0) first = {world.sceneName(), o->name()};
        }
    }
    return n;
}

struct ChildPlay {
    int meetings[2] = {0, 0};
    Meeting first[2];
    int scenesWithBanners = 0;
};

ChildPlay play(int adLayout) {
    apps::SessionOptions o;
    o.start = "boot";
    o.autoplay = true;
    o.seconds = 1500;
    o.ads = "fill";
    o.settings[game::GameConstants::kAdLayoutKey] = adLayout;
    apps::Session session(o);
    std::string error;
    EXPECT_TRUE(session.begin(error)) << error;
    engine::AdOverlay overlay(session.world());
    ChildPlay run;
    std::string lastScene;
    while (!session.over()) {
        session.frame(o.step);
        for (int i = 0; i < 2; ++i) run.meetings[i] += meetings(session.world(), overlay, kOutputs[i], run.first[i]);
        if (!overlay.panels().banners.empty() && session.world().sceneName() != lastScene) {
            lastScene = session.world().sceneName();
            ++run.scenesWithBanners;
        }
    }
    EXPECT_EQ(session.status(), 0);
    return run;
}

TEST(BesideAds, NothingTheChildTouchesIsEverUnderAnAdvert) {
    const ChildPlay run = play(1);
    EXPECT_GE(run.scenesWithBanners, 3) << "the menu, the loading screen and a level show adverts";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(run.meetings[i], 0) << kOutputs[i].w << "x" << kOutputs[i].h << ": first " << run.first[i].object
                                      << " in " << run.first[i].scene;
}

TEST(BesideAds, WithTheSettingAtZeroTheAdvertsLieOverTheGame) {
    const ChildPlay run = play(0);
    EXPECT_GT(run.meetings[0], 0);
}

// The loading screen after the menu's Play fills its bar while the first interstitial is up, unless
// the game holds under it.
double barGainUnderTheAdvert(int adLayout) {
    apps::SessionOptions o;
    o.start = "menu";
    o.autoplay = true;
    o.ads = "fill";
    o.seconds = 30;
    o.settings[game::GameConstants::kAdLayoutKey] = adLayout;
    apps::Session session(o);
    std::string error;
    EXPECT_TRUE(session.begin(error)) << error;
    engine::AdOverlay overlay(session.world());
    double gain = 0;
    int framesShown = 0;
    while (!session.over() && session.world().sceneName() != "level1") {
        const engine::GameObject* bar = session.world().find("fillBar");
        const float before = bar ? bar->get<engine::UiImage>()->fill : 0;
        const bool shown = overlay.fullScreenShown();
        session.frame(o.step);
        bar = session.world().find("fillBar");
        if (shown && overlay.fullScreenShown() && bar) {
            gain += bar->get<engine::UiImage>()->fill - before;
            ++framesShown;
        }
    }
    EXPECT_GT(framesShown, 30) << "the interstitial was up for a while";
    return gain;
}

TEST(BesideAds, AFullScreenAdvertHoldsTheTweensBeneathIt) {
    EXPECT_EQ(barGainUnderTheAdvert(1), 0);
    EXPECT_GT(barGainUnderTheAdvert(0), 0.1);
}

}  // namespace
