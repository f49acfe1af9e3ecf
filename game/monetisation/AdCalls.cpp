/*
 * Loads and shows interstitial, rewarded and banner ads from a main network, with a video network
 * as the fallback for the first two. After initializeSDK, the main network's answer leads to
 * initContinuation, which requests the first ads; closing an interstitial or rewarded ad then
 * requests its successor. SDK callbacks hold the shared MainThreadBridge instead of the component
 * and post their work through it. The network pointers and the bridge are set in sdkReady, so a
 * method that uses them has to call it first.
 */
#include "game/monetisation/AdCalls.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/sdk/MainAdNetwork.h"
#include "engine/sdk/VideoAdNetwork.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/MainThreadBridge.h"

namespace game {

// The component's listener for all three kinds of video-network callback. It lives as long as the
// network holds it, so it never points at the component itself: it posts through the bridge.
class AdCalls::VideoRelay : public engine::VideoInitListener,
                            public engine::VideoLoadListener,
                            public engine::VideoShowListener {
public:
    // Shared ownership keeps the bridge alive for callbacks that arrive after the component has
    // been destroyed.
    explicit VideoRelay(std::shared_ptr<MainThreadBridge> bridge) : bridge_(std::move(bridge)) {}

    void onInitializationComplete() override {
        bridge_->post([](AdCalls& a) { a.OnVideoInitComplete(); });
    }
    void onInitializationFailed(engine::VideoInitError error, const std::string& message) override {
        // The arguments are captured by copy, here and in the other callbacks, because the posted
        // job may run after the callback has returned and its references have ended.
        bridge_->post([error, message](AdCalls& a) { a.OnVideoInitFailed(error, message); });
    }
    void onAdLoaded(const std::string& placement) override {
        bridge_->post([placement](AdCalls& a) { a.OnVideoAdLoaded(placement); });
    }
    void onAdFailedToLoad(const std::string& placement, engine::VideoLoadError error, const std::string& message) override {
        bridge_->post([placement, error, message](AdCalls& a) { a.OnVideoAdFailedToLoad(placement, error, message); });
    }
    void onShowFailure(const std::string& placement, engine::VideoShowError error, const std::string& message) override {
        bridge_->post([placement, error, message](AdCalls& a) { a.OnVideoShowFailure(placement, error, message); });
    }
    void onShowStart(const std::string& placement) override {
        bridge_->post([placement](AdCalls& a) { a.OnVideoShowStart(placement); });
    }
    void onShowClick(const std::string& placement) override {
        bridge_->post([placement](AdCalls& a) { a.OnVideoShowClick(placement); });
    }
    void onShowComplete(const std::string& placement, engine::VideoShowCompletion state) override {
        bridge_->post([placement, state](AdCalls& a) { a.OnVideoShowComplete(placement, state); });
    }

private:
    const std::shared_ptr<MainThreadBridge> bridge_;
};

// Callbacks still held by the networks can keep the bridge alive longer than this object, so the
// bridge has to be told that its owner is gone. It is null if sdkReady never succeeded.
AdCalls::~AdCalls() {
    if (bridge_) bridge_->ownerGone();
}

// ---------------------------------------------------------------- lifecycle

void AdCalls::start() {
    // Test mode overwrites the main network's unit IDs with the SDK's test units. Requests read
    // these fields when they are made, so this has to happen before the first one. The video
    // network is told about test mode through the flag passed in initializeSDK.
    if (!TestAds) return;
    interstitialUnitId1 = interstitialUnitId2 = interstitialUnitId3 = engine::MainAdNetwork::kTestInterstitialUnit;
    bannerUnitId1 = bannerUnitId2 = bigBannerUnitId = engine::MainAdNetwork::kTestBannerUnit;
    rewardedUnitId = engine::MainAdNetwork::kTestRewardedUnit;
}

// A missing setting reads as 0, so ads stay on until exactly 1 is stored.
bool AdCalls::adsRemoved() const { return world().settings().getInt(GameConstants::removeAds, 0) == 1; }

// Finds the SDKs on first use. The bridge doubles as the sign of success, so it is created only
// once both services are there. A failed lookup is repeated on the next call, but the error is
// logged just once.
bool AdCalls::sdkReady() {
    if (bridge_) return true;
    main_ = world().service<engine::MainAdNetwork>();
    video_ = world().service<engine::VideoAdNetwork>();
    if (!main_ || !video_) {
        if (!sdkMissingReported_) world().log().error("AdCalls: the ad network SDKs are not installed");
        sdkMissingReported_ = true;
        return false;
    }
    // The bridge comes before the relay, which takes a share of it.
    bridge_ = std::make_shared<MainThreadBridge>(*this, main_->mainThreadQueue());
    videoRelay_ = std::make_shared<VideoRelay>(bridge_);
    return true;
}

// Built afresh for each load, so a change to these settings applies from the next request on and
// leaves ads already loaded as they are.
engine::AdRequest AdCalls::adRequest() const {
    engine::AdRequest r;
    r.childDirected = childDirected;
    r.nonPersonalized = nonPersonalizedAds;
    r.maxContentRating = maxAdContentRating;
    return r;
}

void AdCalls::say(const std::string& text) { world().log().info(text); }
void AdCalls::sayError(const std::string& text) { world().log().error(text); }

// ---------------------------------------------------------------- initialisation

void AdCalls::initializeSDK() {
    if (adsRemoved()) return;
    if (!sdkReady()) return;
    // Captures the network and the bridge, not this, because the answer may come after the
    // component has been destroyed.
    main_->initialize([network = main_, bridge = bridge_](const engine::InitStatus& status) {
        initComplete(*network, *bridge, status);
    });
    video_->initialize(videoNetworkGameId, TestAds, videoRelay_);
}

// Works from its arguments alone, since the callback that calls it has no component at hand. The
// component is reached only inside the guarded job, on the main thread.
void AdCalls::initComplete(engine::MainAdNetwork& network, MainThreadBridge& bridge, const engine::InitStatus&) {
    network.runOnMainThread(bridge.guarded([](AdCalls& a) { a.initContinuation(); }));
}

void AdCalls::initContinuation() {
    // Requested ahead of the check, so the rewarded ad still loads if ads were removed while the
    // network was initialising. Interstitials and banners do not.
    CreateAndLoadRewardedAd();
    if (adsRemoved()) return;
    RequestInterstitial1();
    RequestInterstitial2();
    RequestInterstitial3();
    RequestBanner1();
    RequestBigBanner();
    if (TwoBanners) RequestBanner2();
}

// ---------------------------------------------------------------- interstitial slots

std::optional<engine::InterstitialAd>& AdCalls::slot(int n) {
    // Slots count from 1, and any number other than 1 or 2 lands on the third, so callers must
    // keep to 1 to 3. The result is a reference, which lets them empty or refill the slot itself.
    return n == 1 ? interstitial1 : n == 2 ? interstitial2 : interstitial3;
}

const std::string& AdCalls::slotUnit(int n) const {
    return n == 1 ? interstitialUnitId1 : n == 2 ? interstitialUnitId2 : interstitialUnitId3;
}

void AdCalls::requestInterstitial(int n) {
    if (!sdkReady()) return;
    auto& held = slot(n);
    // The old ad is destroyed and its slot emptied before loading starts. Until the new one
    // arrives, showInterstitial finds the slot empty and moves on to the next.
    if (held) {
        held->destroy();
        held.reset();
    }
    const std::string number = std::to_string(n);
    say("Loading the interstitial ad" + number + ".");
    // The slot number travels with the callback, so loads that finish out of order still land in
    // the right place: an ad requested for slot 2 comes back as interstitialLoaded(2, ...).
    main_->loadInterstitial(slotUnit(n), adRequest(),
                            [bridge = bridge_, n](std::optional<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
                                bridge->post([n, ad, error](AdCalls& a) { a.interstitialLoaded(n, ad, error); });
                            });
}

void AdCalls::interstitialLoaded(int n, std::optional<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
    const std::string number = std::to_string(n);
    // An error counts as failure even if an ad came with it. The slot then stays empty with no
    // retry here; showInterstitial asks again when none of the slots can show.
    if (!ad || error) {
        sayError("interstitial ad" + number + " failed to load an ad with error : " + (error ? error->message : std::string()));
        return;
    }
    say("Interstitial ad" + number + " loaded with response : ");
    slot(n) = ad;
    // Closing an ad reloads its own slot, and that request destroys the used ad first.
    ad->onClosed([bridge = bridge_, n] {
        bridge->post([n](AdCalls& a) {
            a.say("Interstitial ad" + std::to_string(n) + " full screen content closed.");
            a.requestInterstitial(n);
        });
    });
}

// ---------------------------------------------------------------- rewarded ad

void AdCalls::CreateAndLoadRewardedAd() {
    if (!sdkReady()) return;
    // The used ad is released before its successor is requested, so the field is empty until
    // rewardedLoaded fills it.
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    say("Loading the rewarded ad.");
    main_->loadRewarded(rewardedUnitId, adRequest(),
                        [bridge = bridge_](std::optional<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
                            bridge->post([ad, error](AdCalls& a) { a.rewardedLoaded(ad, error); });
                        });
}

void AdCalls::rewardedLoaded(std::optional<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
    if (!ad || error) {
        sayError("Rewarded ad failed to load an ad with error : " + (error ? error->message : std::string()));
        // With the flag down, ShowRewardedAd turns to the video network.
        isRewardedAdLoaded = false;
        return;
    }
    say("Rewarded ad loaded with response : ");
    rewardedAd = ad;
    isRewardedAdLoaded = true;
    // An ad is shown once: closing it fetches the next, so one can be ready for the following
    // call.
    ad->onClosed([bridge = bridge_] {
        bridge->post([](AdCalls& a) {
            a.CreateAndLoadRewardedAd();
            a.say("Rewarded ad full screen content closed.");
        });
    });
}

// Both actions are stored as members because the outcome arrives later, from a callback; a second
// call replaces those of the first. A loaded ad of the main network is preferred. Without one the
// video network is used if it is initialised, and failing that the fail action runs at once and a
// new rewarded ad is requested.
void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    say("Adcall Show Rewarded Video Called");
    if (!sdkReady()) return;
    try {
        if (!isRewardedAdLoaded) {
            say("Inside Vidzo Rewarded Show");
            if (video_->isInitialized()) {
                video_->show(myRewPlacementId, videoRelay_);
                say("Vidzo Rewarded Show");
            } else {
                if (failAction) failAction();
                CreateAndLoadRewardedAd();
                say("Inside Vidzo Rewarded Failed");
            }
        } else if (rewardedAd.value().canShowAd()) {  // empty while a reload is in flight: throws
            // The success action is looked up when the posted job runs, not when the ad opens, so
            // the one stored last is the one that runs.
            rewardedAd->show([bridge = bridge_](const engine::Reward&) {
                bridge->post([](AdCalls& a) {
                    if (a.successAction) a.successAction();
                    a.say("Rewarded Ad Reward Given");
                });
            });
            say("Bannix Can Show Rewarded true");
        }
    } catch (const std::exception& e) {
        say(e.what());
        say("Inside Show Rewarded Exception");
    }
}

// The parameters are taken by value, so the stored actions are copied before ShowRewardedAd writes
// them back, and both survive.
void AdCalls::showVideoRewarded() { ShowRewardedAd(successAction, failAction); }

// ---------------------------------------------------------------- banners and the medium rectangle

void AdCalls::requestBanner(int which) {
    if (!sdkReady()) return;
    say(which == 1 ? "Banner Ad 1 Req" : "Banner Ad 2 Req");
    auto& view = which == 1 ? bannerView1 : bannerView2;
    // A replaced view that is not destroyed would stay on screen for good.
    if (view) view->destroy();
    const auto size = _bannerType == AdSizes::SmartBanner ? engine::AdSize::SmartBanner : engine::AdSize::Banner;
    view = main_->createBanner(which == 1 ? bannerUnitId1 : bannerUnitId2, size,
                               which == 1 ? _bannerPosition1 : _bannerPosition2);
    view->load(adRequest());
}

void AdCalls::RequestBigBanner() {
    if (!sdkReady()) return;
    say("Big Banner Ad Req");
    if (BigBannerView) BigBannerView->destroy();
    BigBannerView = main_->createBanner(bigBannerUnitId, engine::AdSize::MediumRectangle, engine::AdAnchor::BottomLeft);
    // The handler is registered before the load starts, so the loaded event cannot be missed.
    BigBannerView->onLoaded([bridge = bridge_] { bridge->post([](AdCalls& a) { a.BigBannerAdLoaded(); }); });
    BigBannerView->load(adRequest());
}

void AdCalls::BigBannerAdLoaded() {
    say("Big Banner Ad Loaded");
    // The rectangle is loaded ahead of time and kept out of sight until showBigBanner asks for it.
    if (BigBannerView) BigBannerView->hide();
    isBigBannerLoaded = true;
}

void AdCalls::showBigBanner() {
    if (!adsRemoved() && isBigBannerLoaded && BigBannerView) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
    if (!adsRemoved() && isBigBannerLoaded && BigBannerView) BigBannerView->hide();
}

// Asks for new banners and does not bring back a view held from before; the second one is
// requested only when TwoBanners is set.
void AdCalls::ShowBanner() {
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
}

// Removes the two ordinary banners; the medium rectangle is left alone and has its own
// hideBigBanner.
void AdCalls::RemoveBanner() {
    try {
        // The fields are emptied, so a second removal cannot destroy the same view again.
        if (bannerView1) {
            bannerView1->destroy();
            bannerView1.reset();
        }
        if (bannerView2) {
            bannerView2->destroy();
            bannerView2.reset();
        }
    } catch (const std::exception& e) {
        say(e.what());
    }
}

// ---------------------------------------------------------------- interstitial

void AdCalls::showInterstitial() {
    if (adsRemoved()) return;
    if (!sdkReady()) return;
    try {
        // The first slot that can show wins and ends the method. With slot 1 empty and slots 2 and
        // 3 ready, slot 2 is shown and slot 3 is kept for a later call.
        for (int n = 1; n <= 3; ++n) {
            auto& held = slot(n);
            if (held && held->canShowAd()) {
                held->show();
                return;
            }
        }
        // Reached only when no slot can show. The video network steps in if it is initialised, and
        // otherwise gets a load request. Either way the three slots are then requested again for
        // the next call.
        if (video_->isInitialized()) {
            video_->show(myIntPlacementId, videoRelay_);
        } else {
            say("No Interstital was Loaded");
            loadVideoInterstitial();
        }
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
        say("Bannix not Loaded");
    } catch (const std::exception& e) {
        say(e.what());
    }
}

// ---------------------------------------------------------------- video network

void AdCalls::loadVideoInterstitial() {
    if (sdkReady()) video_->load(myIntPlacementId, adRequest(), videoRelay_);
}

void AdCalls::loadVideoRewarded() {
    if (sdkReady()) video_->load(myRewPlacementId, adRequest(), videoRelay_);
}

// Goes straight to the video network without trying the interstitial slots, and shows nothing
// while that network is not initialised.
void AdCalls::showVideoInterstitial() {
    if (adsRemoved()) return;
    if (!sdkReady()) return;
    try {
        if (video_->isInitialized()) {
            say("Showing Vidzo Ad: " + videoNetworkGameId);
            video_->show(myIntPlacementId, videoRelay_);
        }
    } catch (const std::exception& e) {
        say(e.what());
    }
}

// The first videos are requested once the network is ready; after that, each completed show
// requests the next one for its placement.
void AdCalls::OnVideoInitComplete() {
    loadVideoInterstitial();
    loadVideoRewarded();
    say("VidzoAds OnInitializationComplete");
}

void AdCalls::OnVideoInitFailed(engine::VideoInitError, const std::string&) { say("VidzoAds OnInitializationFailed"); }
void AdCalls::OnVideoAdLoaded(const std::string&) { say("VidzoAds OnVidzoAdsAdLoaded"); }
void AdCalls::OnVideoAdFailedToLoad(const std::string&, engine::VideoLoadError, const std::string&) {
    say("VidzoAds OnVidzoAdsFailedToLoad");
}
void AdCalls::OnVideoShowFailure(const std::string&, engine::VideoShowError, const std::string&) {
    say("VidzoAds OnVidzoAdsShowFailure");
}
void AdCalls::OnVideoShowStart(const std::string&) { say("VidzoAds OnVidzoAdsShowStart"); }
void AdCalls::OnVideoShowClick(const std::string&) { say("VidzoAds OnVidzoAdsShowClick"); }

// The placement decides what follows. The interstitial one is just loaded again, the rewarded one
// runs the success action and is then loaded again, and any other is only logged.
void AdCalls::OnVideoShowComplete(const std::string& placementId, engine::VideoShowCompletion) {
    // Skipped or watched makes no difference: a skipped rewarded video still pays.
    if (placementId == myIntPlacementId) {
        loadVideoInterstitial();
        say("Vidzo Int completed");
    } else if (placementId == myRewPlacementId) {
        if (successAction) successAction();
        loadVideoRewarded();
        say("Vidzo Rew completed");
    }
    say("VidzoAds OnVidzoAdsShowComplete");
}

// ---------------------------------------------------------------- handlers nothing registers

void AdCalls::HandleUserEarnedReward() {
    if (successAction) successAction();
}
void AdCalls::HandleRewardedAdClosed() { CreateAndLoadRewardedAd(); }
void AdCalls::HandleRewardedAdFailedToLoad() {
    if (failAction) failAction();
}
void AdCalls::HandleOnAdFailedToLoad() {
    if (failAction) failAction();
}
void AdCalls::RewardedAd_OnAdFailedToLoad() { throw std::logic_error("RewardedAd_OnAdFailedToLoad is not implemented"); }

// Unlike OnVideoShowComplete, this looks at the result: a failure runs the fail action, a finished
// video the success action, and any other result runs neither.
void AdCalls::OnVideoDidFinish(const std::string&, VideoShowResult showResult) {
    if (showResult == VideoShowResult::Failed) {
        if (failAction) failAction();
        world().log().warning("The ad did not finish due to an error.");
    } else if (showResult == VideoShowResult::Finished) {
        if (successAction) successAction();
    }
}

}  // namespace game
