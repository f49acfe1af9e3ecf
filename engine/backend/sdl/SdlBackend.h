#pragma once
// The desktop game's platform: a resizable, high-DPI aware 16:9 window (1280 x 720 by default)
// with the game letterboxed in it, its renderer, pictures, text, particles, sounds and ads, and
// the mouse, touch and keys that feed the engine's input.
//
//  - Mouse and the first finger on a touch screen are the pointer, in the game's 1280 x 720
//    screen pixels with the bars taken off and the origin at the bottom left; a gesture that
//    begins on an ad placeholder belongs to the ad and never reaches the game
//    (engine/runtime/PointerRouter.h).
//  - Escape and the platform's back key are the game's back key; F11 toggles full screen.
//  - It is the world's Platform: full screen, the cursor's visibility, and opening web addresses
//    with the system's opener (engine/backend/posix/SystemOpener.h).
//
// Per frame: pollEvents() before the world's frame, afterFrame() after it (particles move, sounds
// follow the game), then draw() and present().
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/backend/posix/SystemOpener.h"
#include "engine/backend/sdl/ArtLibrary.h"
#include "engine/backend/sdl/Mixer.h"
#include "engine/backend/sdl/Renderer.h"
#include "engine/backend/sdl/TextLibrary.h"
#include "engine/core/App.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/PointerRouter.h"

namespace engine {

class World;
class Input;

struct BackendOptions {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool software = false;  // the software renderer (screenshots, tests, machines without a GPU)
    bool vsync = true;
    bool mute = false;
    bool hidden = false;    // no window on screen (benchmarks)
    // Refuse SDL's offscreen and dummy drivers unless SDL_VIDEODRIVER asks for them: SDL falls
    // back to them when there is no display, and a game nobody can see is no game.
    bool requireDisplay = false;
    std::string title = "Lawn Patch";
    std::string assetsDir;
    std::uint32_t particleSeed = 20240611u;
    // Every picture made when it is first drawn, at its size, nothing standing in for it
    // (ArtLibrary::setAtOnce): the same pixels on every run, for screenshots and tests.
    bool picturesAtOnce = false;

    // For runs nobody watches (tests, benchmarks): hidden window, software renderer, no sound,
    // no vsync, pictures at once, the game's assets.
    static BackendOptions unattended();
};

class SdlBackend : public Platform {
public:
    // Opens the window and installs itself as the world's platform; null with `error` when SDL
    // has no video (no display).
    static std::unique_ptr<SdlBackend> open(World& world, Input& input, const BackendOptions& options,
                                            std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Hands every waiting SDL event to handle(). False once the window has been closed.
    bool pollEvents();
    void handle(const SDL_Event& event);
    bool closeRequested() const { return closeRequested_; }

    // Lets the window system breathe on a frame that reads no input (screenshots); a quit asked
    // for meanwhile (SIGINT, SIGTERM) is seen by closeRequested.
    void pumpEvents();
    void afterFrame(float dt);
    void draw();
    void present();
    // Readies the pictures of a scene about to start (Renderer::prepare) for `seconds` at most.
    // Its view goes where the adverts will leave it (AdOverlay::viewAhead).
    bool prepare(const World& scene, double seconds);
    // Whether present() waits for the display's next refresh (the renderer has vsync); else the
    // caller paces the frames itself.
    bool presentWaitsForDisplay() const;
    // Whether anything drawn can be seen: the window is neither hidden nor minimised.
    bool windowShowing() const;
    // A plain card instead of the game, for when the game cannot go on: the lines in white on dark
    // grey, centred, one under the other. Then present().
    void drawCard(const std::vector<std::string>& lines);
    // Takes the waiting events: true when one of them was a tap, a click, a key or the window
    // closing (the player has seen the card).
    bool cardDismissed();
    // Writes the output as it was last drawn as a PNG.
    bool saveScreenshot(const std::string& path, std::string& error);

    // Platform.
    bool openUrl(const std::string& url) override;
    void setFullScreen(bool on) override;
    void setCursorVisible(bool visible) override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    ParticleSystem& particles() { return particles_; }
    Mixer& mixer() { return *mixer_; }
    ArtLibrary& art() { return *art_; }
    AdOverlay& ads() { return ads_; }
    const Renderer& renderView() const { return *draw_; }
    Renderer& frameRenderer() { return *draw_; }
    // The letterbox in window coordinates, as the pointer sees it.
    Letterbox windowLetterbox() const;

private:
    SdlBackend(World& world, Input& input, const BackendOptions& options);
    // Makes SDL's size of the window the one the window system reports, when they differ.
    void followWindowSize();
    void handBackFreedPictures();

    World& world_;
    BackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ArtLibrary> art_;
    std::unique_ptr<TextLibrary> text_;
    std::unique_ptr<Renderer> draw_;
    std::unique_ptr<Mixer> mixer_;
    ParticleSystem particles_;
    AdOverlay ads_;
    bool closeRequested_ = false;
    bool ttfStarted_ = false;
    std::size_t heldBytes_ = 0;  // the picture textures' bytes at their height since the heap was last trimmed
    PointerRouter pointer_;  // after ads_, which it routes to
    SystemOpener opener_;
};

}  // namespace engine
