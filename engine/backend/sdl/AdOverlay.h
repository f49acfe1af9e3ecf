#pragma once
// The simulated ad networks on the desktop: the banners and medium rectangle that are on screen
// drawn as clearly labelled placeholder panels at their anchors, and a shown interstitial,
// rewarded ad or video covering the whole screen until its close control is pressed. The overlay
// takes the pointer gestures that begin on an ad, so the game never sees them.
#include "engine/backend/sdl/AdLayout.h"
#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine {

class World;
class TextLibrary;
struct Letterbox;

class AdOverlay {
public:
    explicit AdOverlay(World& world) : world_(world) {}
    // A full-screen ad is on screen.
    bool fullScreenShown() const;
    // A pointer-down at a game screen point (origin bottom left): true when an ad takes the gesture.
    bool pointerDown(Vec3 screen);
    // The end of a gesture the overlay took: a release on the close control closes the ad.
    void pointerUp(Vec3 screen);
    void draw(SDL_Renderer* renderer, TextLibrary& text, const Letterbox& box);

private:
    World& world_;
    bool closeArmed_ = false;
};

}  // namespace engine
