// The desktop as the game's platform: web addresses, full screen and the cursor, and the ad
// placeholders that cover the game.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/AdLayout.h"
#include "engine/sdk/Sdks.h"
#include "tests/engine/backend/sdl/SdlGame.h"

namespace {

// Runs a whole game on the SDL backend and judges it from outside: by SDL's own state, by the log
// and by drawn pixels. The first two tests build a game of their own, while the ad tests share a
// fixture that prepares the ad network before an advert is asked for. Ad requests are followed by
// a stretch of frames before their outcome is checked, and clicks and drags enter through SDL's
// event queue.
bool loggedStart(engine::World& w, const std::string& start) {
    // A reverse search from position 0 can match only at the very start, so this is a prefix test.
    for (auto& l : w.log().lines())
        if (l.text.rfind(start, 0) == 0) return true;
    return false;
}

TEST(Platform, OpensAddressesWithTheSystemOpenerAndRefusesEverythingButHttp) {
    sdltest::SdlGame g;
    // The third address has an allowed scheme but contains a line break, so the scheme alone does
    // not get an address through.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://example.com/\n--help", "-v"}) {
        // Emptied for each address, or the refusal of the one before would satisfy the check
        // below.
        g.world().log().clear();
        EXPECT_FALSE(g.backend->openUrl(url)) << url;
        EXPECT_TRUE(loggedStart(g.world(), "refused to open")) << url;
    }
}

TEST(Platform, FullScreenAndCursorFollowTheGame) {
    sdltest::SdlGame g;
    g.world().app().setCursorVisible(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    g.world().app().setCursorVisible(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    g.world().app().setFullScreen(true);
    EXPECT_TRUE(SDL_GetWindowFlags(g.backend->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    g.world().app().setFullScreen(false);
    // The plain flag is also one of the bits of the desktop flag, so its absence rules out both
    // kinds of full screen.
    EXPECT_FALSE(SDL_GetWindowFlags(g.backend->window()) & SDL_WINDOW_FULLSCREEN);
}

struct Ads : ::testing::Test {
    sdltest::SdlGame g;
    engine::MainAdNetwork* net = nullptr;
    std::optional<engine::InterstitialAd> ad;

    void SetUp() override {
        ASSERT_TRUE(g.game.load("sandbox"));
        engine::SdkConfig c;
        c.autoClose = -1;  // nobody presses close but the test
        engine::installSdks(g.world(), c);
        net = g.world().service<engine::MainAdNetwork>();
        net->initialize([](const engine::InitStatus&) {});
        g.frames(60);
    }
    void showInterstitial() {
        // The error is dropped here: a load that brings no advert leaves `ad` empty, and the
        // assertion below stops on that.
        net->loadInterstitial(engine::MainAdNetwork::kTestInterstitialUnit, {},
                              [this](std::optional<engine::InterstitialAd> a, std::optional<engine::AdError>) { ad = a; });
        g.frames(60);
        ASSERT_TRUE(ad);
        ad->show();
        g.frames(2);
        ASSERT_TRUE(net->shownAd());
    }
    void click(SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
        g.frames(1);
        // Only the type changes, so the release keeps the button and the place of the press.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        g.frames(1);
    }
};

TEST_F(Ads, InterstitialCoversTheGameUntilItsCloseControlIsPressed) {
    showInterstitial();
    const sdltest::Frame covered = g.draw();
    EXPECT_EQ(covered.rgb(640, 620), 0x84c4ecu);  // the advert's sky, where the grass would be
    // A drag that would move the box goes to the ad, not the game.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    SDL_PushEvent(&e);
    g.frames(1);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 900;
    e.motion.y = 360;
    SDL_PushEvent(&e);
    g.frames(2);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 900;
    SDL_PushEvent(&e);
    g.frames(2);
    // The press was at the window's centre, on the box; 260 pixels to the right would have carried
    // it about 3.6 world units.
    EXPECT_FLOAT_EQ(g.game.obj("box").position().x, 0.f);
    EXPECT_TRUE(net->shownAd());

    const engine::AdRect close = engine::closeControlRect();
    click({static_cast<int>(close.x + close.w / 2), static_cast<int>(close.y + close.h / 2)});
    g.frames(5);
    EXPECT_FALSE(net->shownAd());
    // The same pixel as before: the advert must be gone from the picture as well as from the
    // network.
    EXPECT_NE(g.draw().rgb(640, 620), 0x84c4ecu);
}

TEST_F(Ads, BannersAreDrawnAtTheirAnchorsAndTakeTheirTaps) {
    auto view = net->createBanner(engine::MainAdNetwork::kTestBannerUnit, engine::AdSize::Banner, engine::AdAnchor::Top);
    view.load({});
    g.frames(60);
    ASSERT_EQ(net->visibleViews().size(), 1u);
    const engine::AdRect r = engine::bannerRect(engine::AdSize::Banner, engine::AdAnchor::Top);
    const sdltest::Frame f = g.draw();
    // Ten pixels inside the right edge and ten beyond it, at one height, pin down where the banner
    // ends.
    EXPECT_EQ(f.rgb(static_cast<int>(r.x + r.w - 10), static_cast<int>(r.y + r.h - 10)), 0xfff8d6u);
    EXPECT_NE(f.rgb(static_cast<int>(r.x + r.w + 10), static_cast<int>(r.y + r.h - 10)), 0xfff8d6u);
    // The overlay takes points with y counted upwards, while the rectangle counts down from the
    // top, hence the subtraction from 720.
    EXPECT_TRUE(g.backend->ads().pointerDown({r.x + 5, 720 - (r.y + 5), 0}));
    EXPECT_FALSE(g.backend->ads().pointerDown({640, 360, 0}));

    // The loading screen's medium rectangle at the bottom left and a banner at the bottom: the
    // banner makes way along the bottom edge, and each is drawn whole where the overlay has it.
    auto mrec = net->createBanner(engine::MainAdNetwork::kTestBannerUnit, engine::AdSize::MediumRectangle,
                                  engine::AdAnchor::BottomLeft);
    auto bottom = net->createBanner(engine::MainAdNetwork::kTestBannerUnit, engine::AdSize::Banner, engine::AdAnchor::Bottom);
    mrec.load({});
    bottom.load({});
    g.frames(60);
    const engine::AdPanels panels = g.backend->ads().panels();
    // The top banner from the first half is still showing, so it counts beside the two new ones.
    ASSERT_EQ(panels.banners.size(), 3u);
    // Starting j after i compares each pair once: 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < panels.banners.size(); ++i)
        for (std::size_t j = i + 1; j < panels.banners.size(); ++j)
            EXPECT_FALSE(panels.banners[i].rect.overlaps(panels.banners[j].rect)) << i << " and " << j;
    const sdltest::Frame both = g.draw();
    // The overlay's own rectangles are used because `bannerRect` is given only a size and an
    // anchor, and cannot tell that a neighbour pushed a banner aside.
    for (const auto& b : panels.banners)
        EXPECT_EQ(both.rgb(static_cast<int>(b.rect.x + b.rect.w - 10), static_cast<int>(b.rect.y + b.rect.h - 10)), 0xfff8d6u);
}

}  // namespace
