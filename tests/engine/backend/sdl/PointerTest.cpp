// Mouse and touch as SDL delivers them reach the game exactly as the simulator's script does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/Camera.h"
#include "tests/engine/backend/sdl/SdlGame.h"

namespace {

constexpr engine::Vec3 kFrom{0, 0, 0};        // where the sandbox's box rests
constexpr engine::Vec3 kTo{2.7777777f, -1.3888889f, 0};  // a whole number of pixels away in every step

// Window pixels of a world point in the default 1280 x 720 window.
SDL_Point windowPoint(engine::World& w, engine::Vec3 p) {
    const engine::Vec3 s = engine::mainCamera(w).worldToScreen(p);
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(720 - s.y))};
}

void pushMouse(Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = p.x;
        e.motion.y = p.y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
    }
    SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, SDL_FingerID id, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(p.x) / 1280.f;
    e.tfinger.y = static_cast<float>(p.y) / 720.f;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

// The box's place after every frame of a script drag of ten frames.
std::vector<engine::Vec3> scriptedDrag() {
    testing_support::GameFixture f;
    EXPECT_TRUE(f.load("sandbox"));
    f.frames(1);
    f.script("{\"t\":0,\"drag\":\"box\",\"to\":[2.7777777,-1.3888889],\"frames\":10}\n");
    std::vector<engine::Vec3> path;
    for (int i = 0; i < 14; ++i) {
        f.frames(1);
        path.push_back(f.obj("box").position());
    }
    return path;
}

void expectSamePath(const std::vector<engine::Vec3>& got, const std::vector<engine::Vec3>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << "frame " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << "frame " << i;
    }
    EXPECT_NEAR(got.back().x, kTo.x, 1e-3);
    EXPECT_NEAR(got.back().y, kTo.y, 1e-3);
}

// The same gesture the script player makes: down on the box, ten moves, then up at the end.
template <class Push>
std::vector<engine::Vec3> playGesture(sdltest::SdlGame& g, Push push) {
    g.frames(1);
    std::vector<engine::Vec3> path;
    for (int frame = 0; frame <= 13; ++frame) {
        if (frame == 0) push(0, windowPoint(g.world(), kFrom));
        else if (frame <= 10) push(1, windowPoint(g.world(), engine::lerp(kFrom, kTo, frame / 10.f)));
        else if (frame == 11) push(2, windowPoint(g.world(), kTo));
        g.frames(1);
        path.push_back(g.game.obj("box").position());
    }
    return path;
}

TEST(Pointer, MouseDragMovesTheBoxAsTheScriptDoes) {
    sdltest::SdlGame g;
    ASSERT_TRUE(g.game.load("sandbox"));
    const auto path = playGesture(g, [](int kind, SDL_Point p) {
        pushMouse(kind == 0 ? SDL_MOUSEBUTTONDOWN : kind == 1 ? SDL_MOUSEMOTION : SDL_MOUSEBUTTONUP, p);
    });
    expectSamePath(path, scriptedDrag());
}

TEST(Pointer, FirstFingerDragsAndOthersAreIgnored) {
    sdltest::SdlGame g;
    ASSERT_TRUE(g.game.load("sandbox"));
    const auto path = playGesture(g, [&](int kind, SDL_Point p) {
        pushFinger(kind == 0 ? SDL_FINGERDOWN : kind == 1 ? SDL_FINGERMOTION : SDL_FINGERUP, 7, p);
        // A second finger comes down elsewhere and wanders; nothing of it reaches the game.
        if (kind == 0) pushFinger(SDL_FINGERDOWN, 8, {100, 100});
        if (kind == 1) pushFinger(SDL_FINGERMOTION, 8, {1200, 50});
        // And the mouse events SDL makes from touches are not a second pointer either.
        if (kind == 1) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.which = SDL_TOUCH_MOUSEID;
            e.motion.x = 5;
            e.motion.y = 5;
            SDL_PushEvent(&e);
        }
    });
    expectSamePath(path, scriptedDrag());
}

TEST(Pointer, LetterboxedWindowPointsLandOnTheSameWorldPoint) {
    sdltest::SdlGame g;
    ASSERT_TRUE(g.game.load("sandbox"));
    SDL_SetWindowSize(g.backend->window(), 1600, 1000);
    g.frames(1);
    int w = 0, h = 0;
    SDL_GetWindowSize(g.backend->window(), &w, &h);
    if (w != 1600) GTEST_SKIP() << "this video driver does not resize windows";
    // Scale 1.25 with bars of 50 above and below: the box's centre is the window's centre.
    pushMouse(SDL_MOUSEBUTTONDOWN, {800, 500});
    g.frames(1);
    pushMouse(SDL_MOUSEMOTION, {800 + 125, 500});  // 100 logical pixels right
    g.frames(1);
    pushMouse(SDL_MOUSEBUTTONUP, {800 + 125, 500});
    g.frames(2);
    EXPECT_NEAR(g.game.obj("box").position().x, 100.f / 1280.f * 2 * 5 * 16 / 9, 1e-3);
    EXPECT_NEAR(g.game.obj("box").position().y, 0.f, 1e-3);
}

TEST(Pointer, EscapeAndTheBackKeyAreTheBackKey) {
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        sdltest::SdlGame g;
        ASSERT_TRUE(g.game.load("sandbox"));
        g.frames(1);
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
        g.frames(1);
        EXPECT_TRUE(g.game.engine().input().backReleased()) << SDL_GetScancodeName(key);
        g.frames(1);
        EXPECT_FALSE(g.game.engine().input().backReleased());
    }
}

}  // namespace
