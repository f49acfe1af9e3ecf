#pragma once
// A whole game with the desktop backend around it, for the backend's tests: SDL's offscreen video
// and dummy audio (unless the environment chooses others), the software renderer, a hidden
// 1280 x 720 window and no sound unless asked. Frames run on simulated time, and the frame that
// was drawn can be read back pixel by pixel.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "game/autoplay/Autoplay.h"
#include "tests/support/GameFixture.h"

namespace sdltest {

inline void useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    // The pixel at a window point, as 0xRRGGBB.
    std::uint32_t rgb(int x, int y) const { return at(x, y) & 0xffffffu; }
};

class SdlGame {
public:
    explicit SdlGame(engine::BackendOptions options = defaults()) {
        useHeadlessDrivers();
        std::string error;
        backend = engine::SdlBackend::open(game.world(), game.engine().input(), options, error);
        if (!backend) ADD_FAILURE() << "no backend: " << error;
    }
    ~SdlGame() { backend.reset(); }

    static engine::BackendOptions defaults() {
        return engine::BackendOptions::unattended();
    }

    engine::World& world() { return game.world(); }
    // The simulated child plays from now on, as with --autoplay.
    void autoplay() { child = std::make_unique<game::Autoplayer>(game.world(), game.player()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (child) child->beforeFrame();
            backend->pollEvents();
            game.frames(1);
            backend->afterFrame(static_cast<float>(kStep));
        }
    }
    Frame draw() {
        backend->draw();
        Frame f;
        SDL_GetRendererOutputSize(backend->renderer(), &f.width, &f.height);
        f.argb.resize(static_cast<std::size_t>(f.width) * f.height);
        SDL_RenderReadPixels(backend->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, f.argb.data(), f.width * 4);
        backend->present();
        return f;
    }

    static constexpr double kStep = testing_support::GameFixture::kStep;
    testing_support::GameFixture game;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<game::Autoplayer> child;

private:
};

}  // namespace sdltest
