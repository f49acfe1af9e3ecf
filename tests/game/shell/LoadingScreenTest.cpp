#include <gtest/gtest.h>

#include "engine/media/UiImage.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingS.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_test;
using game::GameManager;

namespace {
float fillOf(GameFixture& f) { return f.obj("fillBar").get<engine::UiImage>()->fill; }

// Ads ready, then the loading screen entered with sceneNumber at `next`. Returns the time of its
// first frame, when the screen starts.
double enterLoading(GameFixture& f, int next) {
    installAds(f);
    warmAds(f);
    GameManager::Instance().sceneNumber = next;
    EXPECT_TRUE(f.load("loading"));
    f.frames(1);
    return f.world().time();
}
}  // namespace

TEST(LoadingScreen, FillsInTwoHalvesThenOpensTheStoredScene) {
    GameFixture f;
    const double start = enterLoading(f, 0);
    EXPECT_FLOAT_EQ(fillOf(f), 0);
    struct Point {
        double at;
        float fill;
    };
    for (Point p : {Point{1, 0.25f}, Point{2, 0.5f}, Point{3, 0.75f}}) {
        f.runFor(start + p.at - f.world().time());
        EXPECT_NEAR(fillOf(f), p.fill, 0.01f) << "at " << p.at << " s";
    }
    EXPECT_EQ(GameManager::CounterAdNumber, 1);  // counted at the halfway point
    f.runFor(start + 3.95 - f.world().time());
    EXPECT_EQ(f.world().sceneName(), "loading");
    f.runFor(0.1);
    EXPECT_EQ(f.world().sceneName(), "menu");
    EXPECT_EQ(GameManager::Instance().sceneNumber, 0);  // left as it was
    const auto changes = f.read().scenes();
    EXPECT_NEAR(changes.back().t - start, 4.0, 1.5 / 60);
}

TEST(LoadingScreen, CountsBeforeTheInterstitialAndStillFills) {
    GameFixture f;
    const double start = enterLoading(f, 0);
    f.runFor(2.0 - 1.0 / 60);
    EXPECT_EQ(GameManager::CounterAdNumber, 0);
    EXPECT_TRUE(adCalls(f, "showInterstitial").empty());
    f.frames(2);
    EXPECT_EQ(GameManager::CounterAdNumber, 1);
    ASSERT_EQ(adCalls(f, "showInterstitial").size(), 1u);
    EXPECT_NEAR(adCalls(f, "showInterstitial")[0]->t - start, 2.0, 1.5 / 60);
    // The advert on screen does not hold the bar.
    f.runFor(1);
    EXPECT_NEAR(fillOf(f), 0.75f, 0.02f);
}

TEST(LoadingScreen, AsksForAnInterstitialOnOddVisitsOnly) {
    GameFixture f;
    installAds(f);
    warmAds(f);
    std::vector<bool> asked;
    for (int visit = 1; visit <= 5; ++visit) {
        GameManager::route(f.world(), game::SceneIndex::Menu);
        f.frames(1);
        ASSERT_EQ(f.world().sceneName(), "loading");
        const double from = f.world().time();
        f.runFor(4.2);
        ASSERT_EQ(f.world().sceneName(), "menu") << "visit " << visit;
        asked.push_back(countWithin(adCalls(f, "showInterstitial"), from, f.world().time()) == 1);
        EXPECT_EQ(GameManager::CounterAdNumber, visit);
        f.runFor(1);  // the menu; the shown advert closes and a new one loads
    }
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true, false, true}));
}

TEST(LoadingScreen, ShowsTheRectangleAtStartAndHidesItBeforeTheNextScene) {
    GameFixture f;
    const double start = enterLoading(f, 0);
    f.runFor(4.2);
    const auto shows = adCalls(f, "showBanner");
    ASSERT_EQ(countWithin(shows, start, start + 4.2), 1);
    EXPECT_NEAR(shows.back()->t, start, 1e-6);

    // Hidden in the frame that opens the next scene, before it opens.
    const engine::TraceEvent* hide = nullptr;
    for (auto* e : adCalls(f, "hideBanner"))
        if (!hide && e->t > start) hide = e;
    const auto menus = f.read().of("scene", {{"name", "menu"}});
    const engine::TraceEvent* menu = menus.empty() ? nullptr : menus.front();
    ASSERT_NE(hide, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(hide->frame, menu->frame);
    EXPECT_LT(hide, menu);
}

TEST(LoadingScreen, SwapsToTheAdvertPictureOnlyWithANetwork) {
    struct Case {
        engine::Reachability reach;
        bool adShown;
    };
    for (Case c : {Case{engine::Reachability::None, false}, Case{engine::Reachability::Mobile, true},
                   Case{engine::Reachability::LocalNetwork, true}}) {
        GameFixture f;
        f.world().app().setReachability(c.reach);
        enterLoading(f, 0);
        EXPECT_EQ(f.obj("loadingAd").get<engine::UiImage>()->enabled, c.adShown);
        EXPECT_EQ(f.obj("loading").get<engine::UiImage>()->enabled, !c.adShown);
        // Offline the timeline is the same; no interstitial could load, so none is shown.
        f.runFor(4.2);
        EXPECT_EQ(f.world().sceneName(), "menu");
        EXPECT_EQ(GameManager::CounterAdNumber, 1);
        EXPECT_EQ(adCalls(f, "showInterstitial").size(), c.adShown ? 1u : 0u);
    }
}

TEST(LoadingScreen, AFreshProcessGoesToTheMenu) {
    GameFixture f;
    installAds(f);
    ASSERT_TRUE(f.load("loading"));
    f.runFor(4.2);
    EXPECT_EQ(f.world().sceneIndex(), 0);
}

TEST(LoadingScreen, ReportsFieldsWithoutAUiImageWhenItLoads) {
    GameFixture f;
    installAds(f);
    ASSERT_TRUE(f.load("loading"));
    auto& o = f.world().createObject("screen");
    auto& bad = o.addComponent<game::LoadingS>();
    (void)bad;
    EXPECT_TRUE(f.logged("LoadingS on \"screen\": field fillBar is not set"));
    EXPECT_EQ(f.world().faultCount(), 3);  // all three fields
    f.world().log().clear();
    auto& p = f.world().createObject("screen2");
    auto* plain = &f.obj("Main Camera");
    // Fields are set before the component wakes when a scene builds it; do the same by hand.
    f.world().beginSceneBuild();
    auto& second = p.addComponent<game::LoadingS>();
    second.fillBar = plain->ref();
    second.loading = f.obj("loading").ref();
    second.loadingAd = f.obj("loadingAd").ref();
    f.world().endSceneBuild();
    EXPECT_TRUE(f.logged("LoadingS on \"screen2\": field fillBar names \"Main Camera\", which has no UI image"));
    // It still moves on to the stored scene.
    f.runFor(4.2);
    EXPECT_EQ(f.world().sceneName(), "menu");
}
