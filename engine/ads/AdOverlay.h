#pragma once
// The simulated ad networks on screen, for every backend: which placeholder panels are up (the
// banners and medium rectangle at their anchors, and a shown interstitial, rewarded ad or video
// covering the whole screen until its close control is pressed), and the pointer gestures that
// begin on an ad, which the overlay takes so the game never sees them. A backend draws the panels
// as it can (the desktop: engine/backend/sdl/AdPainter.h).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdLayout.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenLayout.h"
#include "engine/sdk/AdTypes.h"

namespace engine {

class World;

// What the overlay shows, in logical pixels of the page (origin at the top left): the whole
// output when the game is laid out beside the adverts, else the game's own screen.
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
    // Lays out an output of this size (output pixels) for the adverts up now: the page, the
    // adverts on it and the game's view in what they leave (adLayoutOn), or the view alone with the
    // adverts over it. The backend calls it before it draws, so that a gesture meets the adverts
    // and the game where they were drawn.
    const ScreenLayout& layOut(float outputWidth, float outputHeight, SafeInsets safe = {});
    const ScreenLayout& layout() const { return layout_; }
    // Where a scene about to start will have the game's view on an output of this size, as its
    // first frame lays it out: beside the banners up now (a banner stays; a medium rectangle
    // belongs to the screen that shows it) and the medium rectangles the scene had when it was
    // last seen.
    Letterbox viewAhead(const World& scene, float outputWidth, float outputHeight, SafeInsets safe = {}) const;
    // The page on the output: where panels() lands, as a letterbox of the page's logical pixels.
    Letterbox pageBox() const;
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
    // A game screen point (origin bottom left) in the page's pixels (origin top left).
    Vec2 onPage(Vec3 screen) const;
    Screen page() const;

    World& world_;
    bool closeArmed_ = false;
    ScreenLayout layout_;
    // The medium rectangles each scene (by name) had up when it was last laid out, and the
    // output they were laid out on.
    struct SceneRects {
        float outputWidth = 0, outputHeight = 0;
        std::vector<OutputRect> medium;
    };
    std::map<std::string, SceneRects> sceneRects_;
    int laidOutLoads_ = -1;  // the world's scene loads at the last layout
};

// The game is laid out beside the adverts, never under them, and holds still while a full-screen
// advert is up, unless the stored setting named here says 0. Also puts that hold on the world's
// game time (World::setPausedWhile). Without a call the adverts lie over the game and nothing holds.
void useAdLayoutSetting(World& world, std::string settingKey);
bool adLayoutOn(World& world);
// The hold useAdLayoutSetting puts on the world: a full-screen advert is up and the setting is on.
// A backend that holds the game for reasons of its own as well asks it in its own condition.
bool heldByAdvert(World& world);

}  // namespace engine
