#pragma once
// The simulated ad networks on screen, for every backend: which placeholder panels are up (the
// banners and medium rectangle at their anchors, and a shown interstitial, rewarded ad or video
// covering the whole screen until its close control is pressed), and the pointer gestures that
// begin on an ad, which the overlay takes so the game never sees them. A backend draws the panels
// as it can (the desktop: engine/backend/sdl/AdPainter.h).
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdLayout.h"
#include "engine/core/Math.h"
#include "engine/sdk/AdTypes.h"

namespace engine {

class World;

// What the overlay shows, in logical pixels of the game's screen (origin at the top left).
struct AdPanels {
    struct Banner {
        AdRect rect;
        AdSize size = AdSize::Banner;
        std::string unit;
    };
    std::vector<Banner> banners;
    std::optional<Color> shade;              // the game's shade that lies over the banners too
    std::optional<ShownAdState> fullScreen;  // covers the screen, banners included
    AdRect closeControl;                     // of the full-screen ad
};

// Closes the full-screen ad that is up, if any (true). What a recorded run replays for a close.
bool closeFullScreenAd(World& world);

class AdOverlay {
public:
    explicit AdOverlay(World& world) : world_(world) {}
    // A full-screen ad is on screen.
    bool fullScreenShown() const;
    // A pointer-down at a game screen point (origin bottom left): true when an ad takes the gesture.
    bool pointerDown(Vec3 screen);
    // The end of a gesture the overlay took: a release on the close control closes the ad (true).
    bool pointerUp(Vec3 screen);
    // The back key while a full-screen ad is up belongs to the ad, never to the game under it:
    // it closes an interstitial, as a phone's back does (true); a rewarded ad or a video stays
    // until its close control is pressed.
    bool back();
    AdPanels panels() const;

private:
    World& world_;
    bool closeArmed_ = false;
};

}  // namespace engine
