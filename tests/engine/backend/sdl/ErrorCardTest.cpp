// The card the desktop shows when the game cannot go on: plain, readable, and gone on a tap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/engine/backend/sdl/SdlGame.h"

namespace {

// Reads back what the renderer currently holds and sets w and h to its output size. Each row is w
// packed 32-bit values with no padding, hence the pitch of w * 4, so the pixel at (x, y) is argb[y
// * w + x].
std::vector<std::uint32_t> pixels(SDL_Renderer* r, int& w, int& h) {
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    return argb;
}

TEST(ErrorCard, IsPlainGreyWithItsTextInTheMiddle) {
    sdltest::SdlGame g;
    ASSERT_TRUE(g.backend);
    g.backend->drawCard({"Sorry, something went wrong.", "Tap to close."});
    int w = 0, h = 0;
    // This has to come before present(): SDL does not promise what the back buffer holds
    // afterwards.
    const auto argb = pixels(g.backend->renderer(), w, h);
    g.backend->present();
    EXPECT_EQ(argb[0] & 0xffffffu, 0x303030u);
    EXPECT_EQ(argb[argb.size() - 1] & 0xffffffu, 0x303030u);
    int bright = 0, brightOutside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y) * w + x];
            // Green alone separates text from card: the card's 0x30 is far below 0xc0.
            if (((p >> 8) & 0xffu) < 0xc0) continue;
            ++bright;
            // At a height of 720, text may touch only rows 240 to 480.
            if (y < h / 3 || y > 2 * h / 3) ++brightOutside;
        }
    EXPECT_GT(bright, 500) << "the text is drawn";
    EXPECT_EQ(brightOutside, 0) << "and only in the middle";
}

TEST(ErrorCard, ATapAKeyOrClosingTheWindowDismissesIt) {
    sdltest::SdlGame g;
    ASSERT_TRUE(g.backend);
    // The result is ignored: this call uses up whatever start-up left queued, so the next one must
    // find nothing.
    g.backend->cardDismissed();
    EXPECT_FALSE(g.backend->cardDismissed()) << "nothing has happened";
    const auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEBUTTONDOWN) e.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&e);
    };
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, SDL_KEYDOWN}) {
        // The motion is checked by itself first, so the later true can only come from the press.
        push(SDL_MOUSEMOTION);
        EXPECT_FALSE(g.backend->cardDismissed()) << "a pointer passing over is not a tap";
        push(type);
        EXPECT_TRUE(g.backend->cardDismissed()) << type;
    }
    push(SDL_QUIT);
    EXPECT_TRUE(g.backend->cardDismissed());
    EXPECT_TRUE(g.backend->closeRequested());
}

}  // namespace
