#pragma once
// What the main ad network's calls take and answer: banner sizes and screen anchors, the (empty)
// ad request, load errors, the initialisation status, the reward of a rewarded ad, and what the
// renderer asks about banners and full-screen ads.
#include <cstdint>
#include <string>

namespace engine {

enum class AdSize { Banner, SmartBanner, MediumRectangle };
enum class AdAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

const char* adSizeName(AdSize size);
const char* adAnchorName(AdAnchor anchor);

// Targeting and keywords would go here; the game always sends an empty request.
struct AdRequest {};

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

// The full-screen ad that is on screen, for the renderer's placeholder and its close control.
struct ShownAdState {
    std::string network;  // "main" or "video"
    std::string kind;     // "interstitial", "rewarded" or "video"
    std::string unit;     // unit identifier, or the video placement
    std::uint64_t ad = 0;
};

// A banner view that exists (created and not destroyed), for the renderer.
struct BannerViewState {
    std::uint64_t view = 0;
    std::string unit;
    AdSize size = AdSize::Banner;
    AdAnchor anchor = AdAnchor::Bottom;
    bool loaded = false;
    bool visible = false;  // loaded and not hidden
};

}  // namespace engine
