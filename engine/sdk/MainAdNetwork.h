#pragma once
// Stand-in for the main ad network SDK: initialisation, interstitials and rewarded ads loaded by
// unit identifier, banner views, and a way to get back onto the main thread.
//
// Like the real thing it answers on a thread of its own after SdkConfig::latency: initialisation
// completion, load answers, closed events, rewards and banner load events all run there. Loads
// before initialisation has completed fail, and so do loads for an empty unit identifier.
// Offline (the world's reachability is None when the load is asked for) every load fails with a
// network error, as on a device without a connection. Otherwise SdkConfig::mode decides whether
// loads fill, answer "no fill", fail with a network error, or fill but make full-screen shows throw.
//
// Every call into it and every callback out of it is traced as "ads" with "network":"main"
// ("call" or "callback", and the arguments; a load's request as "request"). A view or ad
// destroyed a second time is traced with an error and counted; it never crashes. A load whose
// request is not child-directed is a fault (SdkConfig::childDirectedOnly).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdHandles.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/MainThreadQueue.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/SdkTracer.h"
#include "engine/sdk/SdkWorker.h"

namespace engine {

class World;

class MainAdNetwork {
public:
    // The network's published test units: they always serve test ads.
    static constexpr const char* kTestInterstitialUnit = "sim-test-interstitial-0001";
    static constexpr const char* kTestBannerUnit = "sim-test-banner-0002";
    static constexpr const char* kTestRewardedUnit = "sim-test-rewarded-0003";

    using InterstitialLoaded = std::function<void(std::optional<InterstitialAd>, std::optional<AdError>)>;
    using RewardedLoaded = std::function<void(std::optional<RewardedAd>, std::optional<AdError>)>;

    MainAdNetwork(World& world, const SdkConfig& config);
    ~MainAdNetwork();
    MainAdNetwork(const MainAdNetwork&) = delete;
    MainAdNetwork& operator=(const MainAdNetwork&) = delete;

    void initialize(std::function<void(const InitStatus&)> onComplete);
    // Initialisation has completed. Any thread.
    bool initialized() const { return initialized_.load(); }
    // Runs `callback` on the main thread at the start of the next frame. Any thread.
    void runOnMainThread(std::function<void()> callback);
    // The queue behind runOnMainThread, for callers that must be able to post after the network
    // has gone: they keep a weak_ptr, and posts then simply never run. When the network goes, so
    // does what waits in the queue.
    std::shared_ptr<MainThreadQueue> mainThreadQueue() const { return queue_; }

    // The answer comes on the network's thread: a handle, or an error.
    void loadInterstitial(const std::string& unit, const AdRequest& request, InterstitialLoaded done);
    void loadRewarded(const std::string& unit, const AdRequest& request, RewardedLoaded done);
    BannerView createBanner(const std::string& unit, AdSize size, AdAnchor anchor);

    // For the advert overlay (any thread): views that exist, views on screen, the full-screen ad on
    // screen, and its close control.
    std::vector<BannerViewState> bannerViews() const;
    std::vector<BannerViewState> visibleViews() const;
    std::optional<ShownAdState> shownAd() const;
    void closeShownAd();

    // Frame start, main thread: lockstep hand-over of the frame's time to the network's thread.
    void deliver();
    // Main thread: callback events recorded on the network's thread go to the trace.
    void flushTrace() { tracer_.flush(); }
    // No callback is waiting and none is being delivered.
    bool idle() const { return worker_.idle() && tracer_.empty(); }
    // Destroy calls on something already destroyed.
    int doubleDestroys() const;
    const SdkConfig& config() const { return config_; }

private:
    friend class InterstitialAd;
    friend class RewardedAd;
    friend class BannerView;

    enum class AdState { Ready, Showing, Used, Destroyed };
    struct FullScreenAd {
        std::string unit;
        bool rewarded = false;
        AdState state = AdState::Ready;
        std::function<void()> onClosed;
        std::function<void(const Reward&)> onReward;
    };
    struct View {
        std::string unit;
        AdSize size = AdSize::Banner;
        AdAnchor anchor = AdAnchor::Bottom;
        bool loaded = false;
        bool hidden = false;
        bool destroyed = false;
        std::vector<std::function<void()>> onLoaded;
        std::vector<std::function<void(const AdError&)>> onFailed;
    };

    // Main thread: whether a request made now can reach the network.
    bool online() const;
    // What a load for `unit`, asked for `online` or not, answers now: nothing means it fills.
    std::optional<AdError> loadOutcome(const std::string& unit, bool online) const;
    void trace(TraceFields fields) { tracer_.record(std::move(fields)); }
    void loadFullScreen(const std::string& unit, const AdRequest& request, bool rewarded,
                        std::function<void(std::optional<std::uint64_t>, std::optional<AdError>)> done);
    void checkAudience(const std::string& call, const std::string& what, const AdRequest& request);

    bool canShow(std::uint64_t ad, bool rewarded);
    void show(std::uint64_t ad, bool rewarded, std::function<void(const Reward&)> onReward);
    void destroyAd(std::uint64_t ad, bool rewarded);
    void subscribeClosed(std::uint64_t ad, bool rewarded, std::function<void()> handler);
    void closeAd(std::uint64_t ad);  // network thread

    void loadView(std::uint64_t view, const AdRequest& request);
    void setHidden(std::uint64_t view, bool hidden);
    void destroyView(std::uint64_t view);
    void subscribeLoaded(std::uint64_t view, std::function<void()> handler);
    void subscribeFailed(std::uint64_t view, std::function<void(const AdError&)> handler);
    BannerViewState stateOf(std::uint64_t id, const View& v) const;

    World& world_;
    const SdkConfig config_;
    SdkTracer tracer_;
    const std::shared_ptr<MainThreadQueue> queue_;
    std::atomic<bool> initialized_{false};

    mutable std::mutex mutex_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, FullScreenAd> ads_;
    std::map<std::uint64_t, View> views_;
    std::optional<std::uint64_t> shown_;
    int doubleDestroys_ = 0;

    // Last, so that it stops (and joins) before anything its jobs use goes away.
    SdkWorker worker_;
};

}  // namespace engine
