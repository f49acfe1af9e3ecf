#pragma once
// The one component that talks to the two ad networks. It initialises both, loads every ad as
// soon as its network is ready, reloads an interstitial or the rewarded ad after it has been
// shown, shows the medium rectangle on request, and shows an interstitial from the first source
// that has one ready: slot 1, 2, 3 of the main network, then the video network. The rest of the
// game reaches it through VelkoAdHandler and the class-wide `instance`.
//
// Its object survives scene loads and a later copy destroys itself (game/kit/ProcessSingleton.h). Every step writes a fixed line
// to the log. The networks call back on their own threads; every handler here only posts its work
// to the main thread (MainThreadBridge), so all state below is touched on the main thread only.
// Configuration (unit identifiers, the video game identifier and placements, banner size and
// anchors, TestAds, TwoBanners, and what every request says about its audience) comes from the
// scene. The players are young children: every load's request says so (childDirected), asks for
// no personalised ad (nonPersonalizedAds) and for content rated G at most (maxAdContentRating),
// and a scene that leaves these out keeps those values.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/AdHandles.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/VideoListeners.h"
#include "game/kit/ProcessSingleton.h"

namespace engine {
class MainAdNetwork;
class VideoAdNetwork;
}  // namespace engine

namespace game {

class MainThreadBridge;

enum class AdSizes { Banner = 0, SmartBanner = 1 };
// What the old video callback OnVideoDidFinish reported.
enum class VideoShowResult { Failed, Skipped, Finished };

class AdCalls : public ProcessSingleton<AdCalls> {
public:
    static constexpr const char* kTypeName = "AdCalls";
    AdCalls() = default;
    ~AdCalls() override;

    std::string reward;
    static inline std::function<void(const std::string&)> OnRewardCompleted;
    std::optional<engine::InterstitialAd> interstitial1, interstitial2, interstitial3;
    std::optional<engine::BannerView> bannerView1, bannerView2;
    std::optional<engine::BannerView> BigBannerView;
    std::optional<engine::RewardedAd> rewardedAd;
    std::string videoNetworkGameId;
    std::string myRewPlacementId = "Rewarded_Android";
    std::string myIntPlacementId = "Interstitial_Android";
    std::string interstitialUnitId1, interstitialUnitId2, interstitialUnitId3;
    std::string bannerUnitId1, bannerUnitId2;
    std::string bigBannerUnitId;
    std::string rewardedUnitId;
    AdSizes _bannerType = AdSizes::Banner;
    engine::AdAnchor _bannerPosition1 = engine::AdAnchor::Bottom;
    engine::AdAnchor _bannerPosition2 = engine::AdAnchor::Top;
    bool TestAds = false;
    bool TwoBanners = false;
    bool childDirected = true;
    bool nonPersonalizedAds = true;
    engine::ContentRating maxAdContentRating = engine::ContentRating::G;
    bool isRewardedAdLoaded = false;
    bool isBigBannerLoaded = false;
    std::function<void()> successAction, failAction;

    void start() override;

    void initializeSDK();
    // Called by the main network on its own thread: moves the continuation to the main thread and
    // touches nothing else.
    static void initComplete(engine::MainAdNetwork& network, MainThreadBridge& bridge, const engine::InitStatus& initstatus);

    void RequestInterstitial1() { requestInterstitial(1); }
    void RequestInterstitial2() { requestInterstitial(2); }
    void RequestInterstitial3() { requestInterstitial(3); }
    void CreateAndLoadRewardedAd();
    void RequestBanner1() { requestBanner(1); }
    void RequestBanner2() { requestBanner(2); }
    void RequestBigBanner();
    void BigBannerAdLoaded();
    void ShowBanner();
    void RemoveBanner();
    void showBigBanner();
    void hideBigBanner();
    void showInterstitial();
    void loadVideoInterstitial();
    void loadVideoRewarded();
    void showVideoInterstitial();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void showVideoRewarded();

    // Video network callbacks, on the main thread.
    void OnVideoInitComplete();
    void OnVideoInitFailed(engine::VideoInitError error, const std::string& message);
    void OnVideoAdLoaded(const std::string& placementId);
    void OnVideoAdFailedToLoad(const std::string& placementId, engine::VideoLoadError error, const std::string& message);
    void OnVideoShowFailure(const std::string& placementId, engine::VideoShowError error, const std::string& message);
    void OnVideoShowStart(const std::string& placementId);
    void OnVideoShowClick(const std::string& placementId);
    void OnVideoShowComplete(const std::string& placementId, engine::VideoShowCompletion showCompletionState);

    // Handlers that nothing registers or calls.
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToLoad();
    void HandleOnAdFailedToLoad();
    void HandleOnAdClosed1() { RequestInterstitial1(); }
    void HandleOnAdClosed2() { RequestInterstitial2(); }
    void HandleOnAdClosed3() { RequestInterstitial3(); }
    [[noreturn]] void RewardedAd_OnAdFailedToLoad();
    void OnVideoDidFinish(const std::string& placementId, VideoShowResult showResult);
    void OnVideoReady(const std::string&) {}
    void OnVideoDidError(const std::string&) {}
    void OnVideoDidStart(const std::string&) {}

private:
    class VideoRelay;

    bool adsRemoved() const;
    // What every load asks for: the audience settings above, and nothing else.
    engine::AdRequest adRequest() const;
    // Finds the SDKs the first time; false (and one error line) when the world has none.
    bool sdkReady();
    void say(const std::string& text);
    void sayError(const std::string& text);
    void initContinuation();
    void requestInterstitial(int slot);
    void interstitialLoaded(int slot, std::optional<engine::InterstitialAd> ad, std::optional<engine::AdError> error);
    void rewardedLoaded(std::optional<engine::RewardedAd> ad, std::optional<engine::AdError> error);
    void requestBanner(int which);
    std::optional<engine::InterstitialAd>& slot(int n);
    const std::string& slotUnit(int n) const;

    engine::MainAdNetwork* main_ = nullptr;
    engine::VideoAdNetwork* video_ = nullptr;
    std::shared_ptr<MainThreadBridge> bridge_;
    std::shared_ptr<VideoRelay> videoRelay_;
    bool sdkMissingReported_ = false;
};

}  // namespace game
