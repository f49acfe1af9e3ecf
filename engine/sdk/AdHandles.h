#pragma once
// Handles to what the main ad network hands out: a loaded interstitial, a loaded rewarded ad and a
// banner view. Copies of a handle refer to the same ad. A handle is used on the main thread and
// must not outlive its network (the world owns both the network and the components holding
// handles, and lets the components go first). Events subscribed here fire on the network's own
// thread.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/sdk/AdTypes.h"

namespace engine {

class MainAdNetwork;

class InterstitialAd {
public:
    // True while it is loaded and has been neither shown nor destroyed.
    bool canShowAd() const;
    // Throws std::runtime_error when the network is told to fail shows.
    void show();
    void destroy();
    // When its full-screen content is closed.
    void onClosed(std::function<void()> handler);
    std::uint64_t id() const { return id_; }

private:
    friend class MainAdNetwork;
    InterstitialAd(MainAdNetwork& network, std::uint64_t id) : network_(&network), id_(id) {}
    MainAdNetwork* network_;
    std::uint64_t id_;
};

class RewardedAd {
public:
    bool canShowAd() const;
    // `onReward` runs (on the network's thread) when the user has earned the reward, before the
    // closed event. Throws std::runtime_error when the network is told to fail shows.
    void show(std::function<void(const Reward&)> onReward);
    void destroy();
    void onClosed(std::function<void()> handler);
    std::uint64_t id() const { return id_; }

private:
    friend class MainAdNetwork;
    RewardedAd(MainAdNetwork& network, std::uint64_t id) : network_(&network), id_(id) {}
    MainAdNetwork* network_;
    std::uint64_t id_;
};

// A banner (or medium rectangle) placed at a screen anchor. It is visible once loaded unless
// hidden; destroying it takes it off the screen for good.
class BannerView {
public:
    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    void onLoaded(std::function<void()> handler);
    void onFailedToLoad(std::function<void(const AdError&)> handler);
    std::uint64_t id() const { return id_; }

private:
    friend class MainAdNetwork;
    BannerView(MainAdNetwork& network, std::uint64_t id) : network_(&network), id_(id) {}
    MainAdNetwork* network_;
    std::uint64_t id_;
};

}  // namespace engine
