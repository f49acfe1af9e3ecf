/*
 * Simulates an ad network in process: outcomes follow from the config, the connection and the
 * state of each ad or view, and every step is traced. Calls through the handles lock the mutex,
 * change the record, unlock and then trace. Answers are jobs posted to worker_ with a delay, and
 * the game's handlers run from those jobs with the mutex released, so they may call back into the
 * network. A full-screen ad goes from Ready to Showing to Used, and can be destroyed from each of
 * these. Destroyed records stay in their maps, so late jobs and old handles still find them.
 */
#include "engine/sdk/MainAdNetwork.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

namespace {
const char* kindName(bool rewarded) { return rewarded ? "Rewarded" : "Interstitial"; }
// Builds the call names of the trace: "load" with a rewarded ad gives "loadRewarded".
std::string callName(const char* verb, bool rewarded) { return std::string(verb) + kindName(rewarded); }
// Builds the event names of the trace: "Closed" for an interstitial gives "interstitialClosed".
std::string eventName(bool rewarded, const char* what) {
    return std::string(rewarded ? "rewarded" : "interstitial") + what;
}
}  // namespace

// ---------------------------------------------------------------- handles

bool InterstitialAd::canShowAd() const { return network_->canShow(id_, false); }
// An interstitial passes an empty reward handler. The flag that handles pass along only chooses
// names in the trace; closeAd takes the kind from the ad's own record.
void InterstitialAd::show() { network_->show(id_, false, {}); }
void InterstitialAd::destroy() { network_->destroyAd(id_, false); }
void InterstitialAd::onClosed(std::function<void()> handler) { network_->subscribeClosed(id_, false, std::move(handler)); }

bool RewardedAd::canShowAd() const { return network_->canShow(id_, true); }
void RewardedAd::show(std::function<void(const Reward&)> onReward) { network_->show(id_, true, std::move(onReward)); }
void RewardedAd::destroy() { network_->destroyAd(id_, true); }
void RewardedAd::onClosed(std::function<void()> handler) { network_->subscribeClosed(id_, true, std::move(handler)); }

void BannerView::load(const AdRequest& request) { network_->loadView(id_, request); }
void BannerView::show() { network_->setHidden(id_, false); }
void BannerView::hide() { network_->setHidden(id_, true); }
void BannerView::destroy() { network_->destroyView(id_); }
void BannerView::onLoaded(std::function<void()> handler) { network_->subscribeLoaded(id_, std::move(handler)); }
void BannerView::onFailedToLoad(std::function<void(const AdError&)> handler) {
    network_->subscribeFailed(id_, std::move(handler));
}

// ---------------------------------------------------------------- network

MainAdNetwork::MainAdNetwork(World& world, const SdkConfig& config)
    : world_(world),
      config_(config),
      tracer_(world, "ads"),
      queue_(std::make_shared<MainThreadQueue>()),
      worker_(
          config.lockstep,
          [this](const std::string& message) {
              trace({{"network", "main"}, {"callback", "handlerThrew"}, {"error", message}});
          },
          config.threading) {}

// Posted jobs hold a bare `this`, so the thread has to stop before the members they use go away.
MainAdNetwork::~MainAdNetwork() {
    // Nothing more can be posted once the thread has stopped; what waits for the main thread
    // then is for a game that has ended.
    worker_.stop();
    queue_->drop();
}

// The load calls evaluate this as they are made and hand the answer to their job, so the network's
// thread does not read the app's state.
bool MainAdNetwork::online() const { return world_.app().reachability() != Reachability::None; }

// Empty means the load succeeds. The order decides which error wins: offline with NoFill answers
// code 2, not 3. Throw loads like Fill, because that mode fails in show.
std::optional<AdError> MainAdNetwork::loadOutcome(const std::string& unit, bool online) const {
    if (!initialized()) return AdError{1, "Ad network is not initialised."};
    if (unit.empty()) return AdError{4, "Invalid ad unit identifier."};
    if (!online) return AdError{2, "Network error."};
    switch (config_.mode) {
        case AdFill::NoFill: return AdError{3, "No fill."};
        case AdFill::Error: return AdError{2, "Network error."};
        case AdFill::Fill:
        case AdFill::Throw: break;
    }
    return std::nullopt;
}

void MainAdNetwork::initialize(std::function<void(const InitStatus&)> onComplete) {
    trace({{"network", "main"}, {"call", "initialize"}});
    worker_.post(config_.latency, [this, onComplete = std::move(onComplete)] {
        // Set when the job runs, not when initialize is called, so a load answered before then
        // gets code 1. It is set ahead of the handler, which therefore finds the network
        // initialised.
        initialized_ = true;
        trace({{"network", "main"}, {"callback", "initComplete"}});
        if (onComplete) onComplete(InitStatus{});
    });
}

void MainAdNetwork::runOnMainThread(std::function<void()> callback) {
    trace({{"network", "main"}, {"call", "runOnMainThread"}});
    // The callback is queued and not run here, even when the caller is already on the main thread.
    queue_->post(std::move(callback));
}

// Hands the world's time to the worker, which measures the posted delays against it.
void MainAdNetwork::deliver() { worker_.advanceTo(world_.clock()); }

int MainAdNetwork::doubleDestroys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return doubleDestroys_;
}

// ---------------------------------------------------------------- interstitials and rewarded ads

void MainAdNetwork::loadInterstitial(const std::string& unit, const AdRequest& request, InterstitialLoaded done) {
    // The shared loader answers with an id or an error, and this wrapper turns the id into a
    // handle. It also takes care of an empty `done`, which is why loadFullScreen can call its own
    // without a test.
    loadFullScreen(unit, request, false, [this, done = std::move(done)](std::optional<std::uint64_t> id, std::optional<AdError> error) {
        if (!done) return;
        if (id) done(InterstitialAd(*this, *id), std::nullopt);
        else done(std::nullopt, std::move(error));
    });
}

void MainAdNetwork::loadRewarded(const std::string& unit, const AdRequest& request, RewardedLoaded done) {
    // As for interstitials, exactly one of the two arguments given to `done` is set.
    loadFullScreen(unit, request, true, [this, done = std::move(done)](std::optional<std::uint64_t> id, std::optional<AdError> error) {
        if (!done) return;
        if (id) done(RewardedAd(*this, *id), std::nullopt);
        else done(std::nullopt, std::move(error));
    });
}

// Adds a fault to the trace but does not stop the load, which goes on to its normal answer.
// Nothing is checked unless the config asks for child-directed requests only.
void MainAdNetwork::checkAudience(const std::string& call, const std::string& what, const AdRequest& request) {
    if (!config_.childDirectedOnly || isChildDirected(request)) return;
    tracer_.fault(audienceFault("main", call, what, request));
}

// Shared by both kinds of full-screen ad. The trace and the audience check happen at the call,
// while the outcome, the id and `done` belong to the posted job. A failed load creates no record
// and uses up no id.
void MainAdNetwork::loadFullScreen(const std::string& unit, const AdRequest& request, bool rewarded,
                                   std::function<void(std::optional<std::uint64_t>, std::optional<AdError>)> done) {
    const std::string call = callName("load", rewarded);
    trace({{"network", "main"}, {"call", call}, {"unit", unit}, {"request", traceFields(request)}});
    checkAudience(call, "unit \"" + unit + "\"", request);
    worker_.post(config_.latency, [this, unit, rewarded, online = online(), done = std::move(done)] {
        // Decided when the answer comes, as a real network would: initialisation may have
        // completed in the meantime.
        if (auto error = loadOutcome(unit, online)) {
            // Traced before `error` is moved into the handler, as the message is needed here.
            trace({{"network", "main"}, {"callback", eventName(rewarded, "FailedToLoad")}, {"unit", unit}, {"error", error->message}});
            done(std::nullopt, std::move(error));
            return;
        }
        std::uint64_t id;
        {
            // The lock covers just the new record. It has to be released before `done`, whose
            // handler may call canShowAd or show on the new handle; those lock the same mutex,
            // which is not recursive.
            std::lock_guard<std::mutex> lock(mutex_);
            id = nextId_++;
            FullScreenAd ad;
            ad.unit = unit;
            ad.rewarded = rewarded;
            ads_.emplace(id, std::move(ad));
        }
        trace({{"network", "main"}, {"callback", eventName(rewarded, "Loaded")}, {"unit", unit}, {"ad", static_cast<std::int64_t>(id)}});
        done(id, std::nullopt);
    });
}

bool MainAdNetwork::canShow(std::uint64_t id, bool rewarded) {
    bool ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = ads_.find(id);
        // A loaded ad still answers false while another one is on screen. The answer can be out of
        // date by the time of show, which makes its own checks.
        ready = it != ads_.end() && it->second.state == AdState::Ready && !shown_;
    }
    trace({{"network", "main"}, {"call", callName("canShow", rewarded)}, {"ad", static_cast<std::int64_t>(id)}, {"result", ready}});
    return ready;
}

// An ad that cannot be shown is reported only as an "error" in the trace; the caller gets no
// exception and `onReward` is dropped. The exception belongs to Throw mode and comes before the
// record is touched, so the ad remains as it was.
void MainAdNetwork::show(std::uint64_t id, bool rewarded, std::function<void(const Reward&)> onReward) {
    TraceFields fields{{"network", "main"}, {"call", callName("show", rewarded)}, {"ad", static_cast<std::int64_t>(id)}};
    if (config_.mode == AdFill::Throw) {
        fields.push_back({"error", "simulated show failure"});
        trace(std::move(fields));
        throw std::runtime_error("simulated show failure");
    }
    const char* problem = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = ads_.find(id);
        // Destroyed is tested first to get its own message. Of the remaining states, Showing and
        // Used both read as "already shown".
        if (it == ads_.end() || it->second.state == AdState::Destroyed) problem = "ad is destroyed";
        else if (it->second.state != AdState::Ready) problem = "ad was already shown";
        else if (shown_) problem = "another ad is on screen";
        else {
            it->second.state = AdState::Showing;
            it->second.onReward = std::move(onReward);
            shown_ = id;
        }
    }
    if (problem) fields.push_back({"error", problem});
    trace(std::move(fields));
    // A negative autoClose leaves the ad up until something else closes it. Even 0 closes it from
    // a posted job and not inside show. The job carries the id, so it does nothing if the ad is
    // closed or destroyed before it runs.
    if (!problem && config_.autoClose >= 0) worker_.post(config_.autoClose, [this, id] { closeAd(id); });
}

// Runs as a job on the worker and ends a showing: the state changes under the lock, then the
// handlers run without it.
void MainAdNetwork::closeAd(std::uint64_t id) {
    std::function<void()> onClosed;
    std::function<void(const Reward&)> onReward;
    bool rewarded;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = ads_.find(id);
        // Two closings can be queued for one ad, by autoClose and by closeShownAd. The first makes
        // it Used and the second stops here, so the reward and the closed event come once.
        if (it == ads_.end() || it->second.state != AdState::Showing) return;
        it->second.state = AdState::Used;
        if (shown_ == id) shown_.reset();
        // Taken out under the lock to be called after it. Working on local handlers also lets one
        // of them destroy this ad, which clears those in the record.
        onClosed = it->second.onClosed;
        onReward = std::move(it->second.onReward);
        rewarded = it->second.rewarded;
    }
    const auto adId = static_cast<std::int64_t>(id);
    if (rewarded) {
        // The reward is traced even when no handler was given. The handler gets the default
        // Reward, 1 of type "coins".
        trace({{"network", "main"}, {"callback", "rewardEarned"}, {"ad", adId}});
        if (onReward) onReward(Reward{});
    }
    trace({{"network", "main"}, {"callback", eventName(rewarded, "Closed")}, {"ad", adId}});
    if (onClosed) onClosed();
}

// Marks the ad instead of erasing it, which is how a second call is noticed and counted. An
// unknown id is counted the same way.
void MainAdNetwork::destroyAd(std::uint64_t id, bool rewarded) {
    bool twice = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = ads_.find(id);
        if (it == ads_.end() || it->second.state == AdState::Destroyed) {
            twice = true;
            ++doubleDestroys_;
        } else {
            it->second.state = AdState::Destroyed;
            // Dropping the handlers releases what they captured. An ad destroyed while showing
            // frees the screen for the next one without a reward or a closed event, because
            // closeAd then finds it no longer Showing.
            it->second.onClosed = nullptr;
            it->second.onReward = nullptr;
            if (shown_ == id) shown_.reset();
        }
    }
    TraceFields fields{{"network", "main"}, {"call", callName("destroy", rewarded)}, {"ad", static_cast<std::int64_t>(id)}};
    if (twice) fields.push_back({"error", "already destroyed"});
    trace(std::move(fields));
}

void MainAdNetwork::subscribeClosed(std::uint64_t id, bool rewarded, std::function<void()> handler) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = ads_.find(id);
        // An ad has a single closed handler, so a later subscription replaces the earlier one,
        // unlike the lists of a banner view. For a destroyed ad the handler is dropped, but the
        // call is still traced.
        if (it != ads_.end() && it->second.state != AdState::Destroyed) it->second.onClosed = std::move(handler);
    }
    trace({{"network", "main"}, {"call", "subscribe"}, {"event", eventName(rewarded, "Closed")}, {"ad", static_cast<std::int64_t>(id)}});
}

std::optional<ShownAdState> MainAdNetwork::shownAd() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!shown_) return std::nullopt;
    // The lookup cannot miss: show sets shown_ after finding the ad, and destroyed ads keep their
    // record.
    const auto& ad = ads_.at(*shown_);
    return ShownAdState{"main", ad.rewarded ? "rewarded" : "interstitial", ad.unit, *shown_};
}

void MainAdNetwork::closeShownAd() {
    // The id is fixed now and closed later. If another ad has come up by then, closeAd still acts
    // on this one and leaves the new one alone. With no ad on screen the call is just traced.
    std::optional<std::uint64_t> id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = shown_;
    }
    trace({{"network", "main"}, {"call", "closeShownAd"}});
    // The close event comes from the network's thread, like every other event.
    if (id) worker_.post(0, [this, ad = *id] { closeAd(ad); });
}

// ---------------------------------------------------------------- banner views

BannerView MainAdNetwork::createBanner(const std::string& unit, AdSize size, AdAnchor anchor) {
    // Ids come from the same counter as those of full-screen ads, so a view and an ad have
    // different numbers. The unit is not checked here; an empty one fails at load with code 4.
    std::uint64_t id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = nextId_++;
        View v;
        v.unit = unit;
        v.size = size;
        v.anchor = anchor;
        views_.emplace(id, std::move(v));
    }
    trace({{"network", "main"},
           {"call", "createBanner"},
           {"unit", unit},
           {"size", adSizeName(size)},
           {"anchor", adAnchorName(anchor)},
           {"view", static_cast<std::int64_t>(id)}});
    return BannerView(*this, id);
}

// Loading a destroyed view is traced with an error and still checked for its audience, but neither
// handler is called.
void MainAdNetwork::loadView(std::uint64_t id, const AdRequest& request) {
    bool destroyed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // at() throws on an unknown id. Ids come from createBanner and views are not erased, so a
        // handle's id is found.
        destroyed = views_.at(id).destroyed;
    }
    TraceFields fields{{"network", "main"}, {"call", "loadBanner"}, {"view", static_cast<std::int64_t>(id)},
                       {"request", traceFields(request)}};
    if (destroyed) fields.push_back({"error", "view is destroyed"});
    trace(std::move(fields));
    checkAudience("loadBanner", "view " + std::to_string(id), request);
    if (destroyed) return;
    worker_.post(config_.latency, [this, id, online = online()] {
        std::string unit;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The unit is copied so that loadOutcome can run between the two locked sections.
            unit = views_.at(id).unit;
        }
        const auto error = loadOutcome(unit, online);
        std::vector<std::function<void()>> loaded;
        std::vector<std::function<void(const AdError&)>> failed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            View& v = views_.at(id);
            // The view may have been destroyed while the answer was on its way, in which case
            // nothing is traced or called.
            if (v.destroyed) return;
            // The handler lists are copied, so a handler may subscribe or destroy the view without
            // changing the list being walked. A failure does not reset `loaded`: a view that
            // loaded earlier stays loaded when a new load fails.
            if (error) failed = v.onFailed;
            else {
                v.loaded = true;
                loaded = v.onLoaded;
            }
        }
        const auto viewId = static_cast<std::int64_t>(id);
        if (error) {
            trace({{"network", "main"}, {"callback", "bannerFailedToLoad"}, {"view", viewId}, {"error", error->message}});
            for (auto& f : failed) f(*error);
        } else {
            trace({{"network", "main"}, {"callback", "bannerLoaded"}, {"view", viewId}});
            for (auto& f : loaded) f();
        }
    });
}

void MainAdNetwork::setHidden(std::uint64_t id, bool hidden) {
    bool destroyed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        View& v = views_.at(id);
        destroyed = v.destroyed;
        // Kept apart from loading, so a view hidden before its answer comes will load without
        // becoming visible.
        if (!destroyed) v.hidden = hidden;
    }
    TraceFields fields{{"network", "main"}, {"call", hidden ? "hideBanner" : "showBanner"}, {"view", static_cast<std::int64_t>(id)}};
    if (destroyed) fields.push_back({"error", "view is destroyed"});
    trace(std::move(fields));
}

// The first call marks the view and later ones only raise the count that doubleDestroys returns.
// The record has to stay, since a waiting load job and the handle both look it up with at().
void MainAdNetwork::destroyView(std::uint64_t id) {
    bool twice;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        View& v = views_.at(id);
        twice = v.destroyed;
        if (twice) ++doubleDestroys_;
        v.destroyed = true;
        v.onLoaded.clear();
        v.onFailed.clear();
    }
    TraceFields fields{{"network", "main"}, {"call", "destroyBanner"}, {"view", static_cast<std::int64_t>(id)}};
    if (twice) fields.push_back({"error", "already destroyed"});
    trace(std::move(fields));
}

// Handlers add up and run at each successful load. One added after a load does not hear of it,
// only of the next. A destroyed view takes no more, though the call is traced.
void MainAdNetwork::subscribeLoaded(std::uint64_t id, std::function<void()> handler) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        View& v = views_.at(id);
        if (!v.destroyed) v.onLoaded.push_back(std::move(handler));
    }
    trace({{"network", "main"}, {"call", "subscribe"}, {"event", "bannerLoaded"}, {"view", static_cast<std::int64_t>(id)}});
}

// Follows the rules of subscribeLoaded; each handler gets the same AdError.
void MainAdNetwork::subscribeFailed(std::uint64_t id, std::function<void(const AdError&)> handler) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        View& v = views_.at(id);
        if (!v.destroyed) v.onFailed.push_back(std::move(handler));
    }
    trace({{"network", "main"}, {"call", "subscribe"}, {"event", "bannerFailedToLoad"}, {"view", static_cast<std::int64_t>(id)}});
}

// Takes no lock, so the caller has to hold the mutex. Visibility is worked out here and not
// stored: a loaded but hidden view gives loaded true and visible false.
BannerViewState MainAdNetwork::stateOf(std::uint64_t id, const View& v) const {
    return BannerViewState{id, v.unit, v.size, v.anchor, v.loaded, v.loaded && !v.hidden};
}

// Returns copies, so the overlay can use them after the lock is gone while the views go on
// changing.
std::vector<BannerViewState> MainAdNetwork::bannerViews() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<BannerViewState> out;
    for (auto& [id, v] : views_)
        if (!v.destroyed) out.push_back(stateOf(id, v));
    return out;
}

// Must not lock the mutex itself, because bannerViews does and the mutex is not recursive.
std::vector<BannerViewState> MainAdNetwork::visibleViews() const {
    std::vector<BannerViewState> out;
    for (auto& s : bannerViews())
        if (s.visible) out.push_back(s);
    return out;
}

}  // namespace engine
