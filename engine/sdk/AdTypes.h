#pragma once
// What the ad networks' calls take and answer: banner sizes and screen anchors, the ad request
// with what it says about its audience, load errors, the initialisation status, the reward of a
// rewarded ad, and what the advert overlay (engine/ads) asks about banners and full-screen ads.
#include <cstdint>
#include <string>

#include "engine/core/Trace.h"

namespace engine {

enum class AdSize { Banner, SmartBanner, MediumRectangle };
enum class AdAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

const char* adSizeName(AdSize size);
const char* adAnchorName(AdAnchor anchor);

// The highest content rating an ad may have: G is for a general audience, children included.
enum class ContentRating { Unspecified, G, PG, T, MA };
const char* contentRatingName(ContentRating rating);

// What every ad request says about its audience; it carries nothing else (no targeting, no
// keywords, nothing about the device or the player). A request for a child says all three: the
// audience is a child (the networks' child-directed treatment), the ad is not chosen from what is
// known about the user, and its content is rated G at most. The networks trace it with every load.
struct AdRequest {
    bool childDirected = false;
    bool nonPersonalized = false;
    ContentRating maxContentRating = ContentRating::Unspecified;
};
// All three of a child-directed request are there.
bool isChildDirected(const AdRequest& request);
// {"childDirected":..., "nonPersonalized":..., "maxContentRating":...}, as the networks trace it.
TraceFields traceFields(const AdRequest& request);
// The fault line of a load that is not child-directed: `network` "main" or "video", the call, and
// what it loads ("unit \"x\"", "placement \"y\"", "view 3").
std::string audienceFault(const std::string& network, const std::string& call, const std::string& what,
                          const AdRequest& request);

struct AdError {
    int code = 0;
    std::string message;
};

struct InitStatus {
    bool ready = true;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

// The full-screen ad that is on screen, for the overlay's placeholder and its close control.
struct ShownAdState {
    std::string network;  // "main" or "video"
    std::string kind;     // "interstitial", "rewarded" or "video"
    std::string unit;     // unit identifier, or the video placement
    std::uint64_t ad = 0;
};

// A banner view that exists (created and not destroyed), for the overlay.
struct BannerViewState {
    std::uint64_t view = 0;
    std::string unit;
    AdSize size = AdSize::Banner;
    AdAnchor anchor = AdAnchor::Bottom;
    bool loaded = false;
    bool visible = false;  // loaded and not hidden
};

}  // namespace engine
