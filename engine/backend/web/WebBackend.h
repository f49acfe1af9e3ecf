#pragma once
// The game in a browser: the page's canvas with the game letterboxed in it at any size and pixel
// density, drawn with Canvas 2D (CanvasRenderer), the art loaded as the browser's images before
// the first scene, sounds through Web Audio once a tap has unlocked them, and the mouse, touch and
// keys that feed the engine's input.
//
//  - The mouse's left button and the first finger are the pointer (engine/runtime/PointerRouter.h),
//    in the game's screen pixels with the bars taken off; touches over the canvas never scroll or
//    zoom the page, and its context menu never opens. A drag that leaves the canvas still ends
//    where the button or finger is lifted.
//  - Escape is the game's back key.
//  - It is the world's Platform: full screen, the cursor's visibility, and web addresses opened in
//    a new tab (after the game's own check, App::openUrl).
//
// Per frame: afterFrame() after the world's frame (particles move, sounds follow the game), then
// draw(). runLoop() calls a frame function from the browser's animation frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/backend/web/CanvasRenderer.h"
#include "engine/backend/web/WebAudio.h"
#include "engine/core/App.h"
#include "engine/render/Letterbox.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/PointerRouter.h"

namespace engine {

class Input;
class World;

class WebBackend : public Platform {
public:
    // Takes the canvas the selector names, starts loading the art and installs itself as the
    // world's platform.
    WebBackend(World& world, Input& input, const std::string& canvasSelector = "#canvas",
               std::uint32_t particleSeed = 20240611u);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The pictures load in two rounds: those of the first frame (loadFirstArt, once the list of
    // pictures is read and the first scene has had its first frame), then, once that frame is
    // drawn, all the others (a picture still on its way is drawn from the frame it is in).
    bool artListRead() const;
    void loadFirstArt();
    bool firstArtLoaded() const;
    // The art manifest itself could not be read: the game cannot be drawn.
    bool artMissing() const;
    // The player has tapped the start card (and so unlocked the sound).
    bool started() const;

    void afterFrame(float dt);
    void draw();
    // Readies the pictures of a scene about to start (CanvasRenderer::prepare) for `seconds` at
    // most; true when all are ready.
    bool prepare(const World& scene, double seconds);

    // Platform.
    bool openUrl(const std::string& url) override;
    void setFullScreen(bool on) override;
    void setCursorVisible(bool visible) override;

    ParticleSystem& particles() { return particles_; }
    AdOverlay& ads() { return ads_; }
    PointerRouter& pointer() { return pointer_; }
    const CanvasRenderer& renderer() const { return renderer_; }
    // A point in CSS pixels of the page's viewport as a game screen point, and a world point as a
    // point of the page.
    Vec3 pageToScreen(float clientX, float clientY) const;
    Vec3 worldToPage(Vec3 world) const;
    // What the page gets from window.lawnpatch.inspect(name): the program's answer (a JSON text)
    // for an object's name.
    void setInspector(std::function<std::string(const std::string&)> inspector);

    // Seconds of real time (the browser's clock).
    static double now();
    // Runs `frame` on every animation frame of the page, for as long as the page lives.
    static void runLoop(std::function<void()> frame);
    // The page's query string, without its '?'.
    static std::string queryString();
    // The address of the folder the page was loaded from ("http://host:port/game/"): where the
    // files laid out beside index.html are asked for.
    static std::string pageFolder();
    // A line in the browser's console: an error (console.error) or a warning (console.warn).
    static void consoleLine(bool error, const std::string& line);
    // A trace line for the page to read (window.lawnpatch.trace).
    static void publishTraceLine(const std::string& line);
    // What the game is doing, for the page (window.lawnpatch.state): "loading", "ready", "playing",
    // "over", or "error: ..." .
    static void setPageState(const std::string& state);
    // A frame's time in milliseconds, counted per scene for the page (window.lawnpatch.frameStats).
    static void reportFrameTime(const std::string& scene, double ms);

private:
    World& world_;
    ParticleSystem particles_;
    AdOverlay ads_;
    bool soundHeld_ = false;
    PointerRouter pointer_;
    CanvasRenderer renderer_;
    WebAudio audio_;
};

}  // namespace engine
