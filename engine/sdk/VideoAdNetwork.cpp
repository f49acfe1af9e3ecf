/*
 * Simulates a video ad network whose answers come later, as jobs on its worker. Public calls trace
 * themselves and post a job; the job traces the callback and then calls the listener, with the
 * mutex released so that a handler may call back in. A placement has to be loaded before it can be
 * shown, and a load answers with success only if initialisation has completed by then. A show is
 * reserved by show(), begun by startShow() and removed by finishShow(), and only one exists at a
 * time.
 */
#include "engine/sdk/VideoAdNetwork.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

namespace {
// The last line takes whatever is left as a string, so a further alternative in the variant needs
// its own branch before it.
TraceValue traceValue(const VideoMetaData::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    return std::get<std::string>(v);
}
}  // namespace

VideoAdNetwork::VideoAdNetwork(World& world, const SdkConfig& config)
    : world_(world), config_(config), tracer_(world, "ads"), worker_(
          config.lockstep,
          [this](const std::string& message) {
              // An exception from a listener ends up here, on the worker: the rest of that job is
              // skipped and the next job runs as usual.
              trace({{"network", "video"}, {"callback", "handlerThrew"}, {"error", message}});
          },
          config.threading) {}

VideoAdNetwork::~VideoAdNetwork() = default;

void VideoAdNetwork::deliver() { worker_.advanceTo(world_.clock()); }

void VideoAdNetwork::setMetaData(const VideoMetaData& metaData) {
    TraceFields entries;
    for (auto& [k, v] : metaData.entries()) entries.push_back({k, traceValue(v)});
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Appended, not merged: setting the same category twice keeps both entries, in call order.
        metaData_.push_back(metaData);
    }
    trace({{"network", "video"}, {"call", "setMetaData"}, {"category", metaData.category()}, {"entries", std::move(entries)}});
}

std::vector<VideoMetaData> VideoAdNetwork::metaData() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return metaData_;
}

bool VideoAdNetwork::testMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return testMode_;
}

void VideoAdNetwork::initialize(const std::string& gameId, bool testMode, std::shared_ptr<VideoInitListener> listener) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Takes effect at the call, before the answer, and stays set even if initialisation then
        // fails for an empty identifier.
        testMode_ = testMode;
    }
    trace({{"network", "video"}, {"call", "initialize"}, {"gameId", gameId}, {"testMode", testMode}});
    worker_.post(config_.latency, [this, gameId, listener = std::move(listener)] {
        if (gameId.empty()) {
            const std::string message = "game identifier is empty";
            trace({{"network", "video"}, {"callback", "initializationFailed"}, {"error", videoInitErrorName(VideoInitError::InvalidArgument)}, {"message", message}});
            if (listener) listener->onInitializationFailed(VideoInitError::InvalidArgument, message);
            return;
        }
        // Set before the listener is told, so that its handler already finds the network
        // initialised.
        initialized_ = true;
        trace({{"network", "video"}, {"callback", "initializationComplete"}});
        if (listener) listener->onInitializationComplete();
    });
}

void VideoAdNetwork::load(const std::string& placement, const AdRequest& request,
                          std::shared_ptr<VideoLoadListener> listener) {
    trace({{"network", "video"}, {"call", "load"}, {"placement", placement}, {"request", traceFields(request)}});
    if (config_.childDirectedOnly && !isChildDirected(request))
        tracer_.fault(audienceFault("video", "load", "placement \"" + placement + "\"", request));
    // Read now because the job may run off the main thread, where the world must not be touched.
    // Initialisation is checked in the job instead: initialize() and load() called back to back
    // fall due together, run in posting order, and the load can succeed.
    const bool online = world_.app().reachability() != Reachability::None;
    worker_.post(config_.latency, [this, placement, online, listener = std::move(listener)] {
        std::optional<std::pair<VideoLoadError, std::string>> failure;
        // The first matching reason wins. AdFill::Throw matches none of them, so such loads fill
        // and only show() throws.
        if (!isInitialized()) failure = {{VideoLoadError::NotInitialized, "Video ad network is not initialised."}};
        else if (!online) failure = {{VideoLoadError::InternalError, "Network error."}};
        else if (config_.mode == AdFill::NoFill) failure = {{VideoLoadError::NoFill, "No fill."}};
        else if (config_.mode == AdFill::Error) failure = {{VideoLoadError::InternalError, "Network error."}};
        if (failure) {
            trace({{"network", "video"}, {"callback", "adFailedToLoad"}, {"placement", placement},
                   {"error", videoLoadErrorName(failure->first)}, {"message", failure->second}});
            if (listener) listener->onAdFailedToLoad(placement, failure->first, failure->second);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before onAdLoaded, so that the handler can show the placement straight
            // away.
            loaded_.insert(placement);
        }
        trace({{"network", "video"}, {"callback", "adLoaded"}, {"placement", placement}});
        if (listener) listener->onAdLoaded(placement);
    });
}

// Refusals are answered through the worker as well, so a caller never has its listener called from
// inside show().
void VideoAdNetwork::failShow(const std::string& placement, std::shared_ptr<VideoShowListener> listener,
                              VideoShowError error, std::string message) {
    worker_.post(config_.latency, [this, placement, listener = std::move(listener), error, message = std::move(message)] {
        trace({{"network", "video"}, {"callback", "showFailure"}, {"placement", placement},
               {"error", videoShowErrorName(error)}, {"message", message}});
        if (listener) listener->onShowFailure(placement, error, message);
    });
}

void VideoAdNetwork::show(const std::string& placement, std::shared_ptr<VideoShowListener> listener) {
    TraceFields fields{{"network", "video"}, {"call", "show"}, {"placement", placement}};
    // Throws before any state changes: the placement stays loaded and the listener is not called.
    if (config_.mode == AdFill::Throw) {
        fields.push_back({"error", "simulated show failure"});
        trace(std::move(fields));
        throw std::runtime_error("simulated show failure");
    }
    trace(std::move(fields));
    if (!isInitialized()) return failShow(placement, std::move(listener), VideoShowError::NotInitialized, "Video ad network is not initialised.");
    // 0 means that nothing was reserved, so nextShow_ must never hand out 0.
    std::uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked and reserved under one lock, so two callers cannot both win. The order matters:
        // while another show is held, erase() is not reached and the placement stays loaded. With
        // A and B loaded, showing both at once refuses B as AlreadyShowing, even before A has
        // started, and B can be shown later without a new load.
        if (!showing_ && loaded_.erase(placement) > 0) {
            id = nextShow_++;
            shows_[id] = Show{placement, listener};
            showing_ = id;
        }
    }
    if (id == 0) {
        // shownAd() locks the mutex itself, so it can only be called after the block above has
        // released it.
        const bool busy = shownAd().has_value();
        return failShow(placement, std::move(listener), busy ? VideoShowError::AlreadyShowing : VideoShowError::NotReady,
                        busy ? "Another video is on screen." : "Placement is not ready.");
    }
    worker_.post(config_.latency, [this, id] { startShow(id); });
}

void VideoAdNetwork::startShow(std::uint64_t id) {
    std::shared_ptr<VideoShowListener> listener;
    std::string placement;
    bool skip;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The entry still exists here: until started is set, a close request only sets a flag and
        // does not erase the show.
        Show& s = shows_.at(id);
        s.started = true;
        listener = s.listener;
        placement = s.placement;
        skip = s.closeRequested;
    }
    trace({{"network", "video"}, {"callback", "showStart"}, {"placement", placement}});
    if (listener) listener->onShowStart(placement);
    // With latency 0.5 and autoClose 1.0, a show asked for at 3.0 starts at 3.5 and completes at
    // 4.5. A negative autoClose posts no timer, and the show waits for closeShownAd().
    if (skip) finishShow(id, VideoShowCompletion::Skipped);
    else if (config_.autoClose >= 0)
        worker_.post(config_.autoClose, [this, id] { finishShow(id, VideoShowCompletion::Completed); });
}

void VideoAdNetwork::finishShow(std::uint64_t id, VideoShowCompletion state) {
    std::shared_ptr<VideoShowListener> listener;
    std::string placement;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = shows_.find(id);
        // A close request and the autoClose timer can both get here for one show. The first erases
        // the entry and decides the state; the later one finds nothing, so onShowComplete comes
        // once.
        if (it == shows_.end()) return;
        listener = std::move(it->second.listener);
        placement = it->second.placement;
        shows_.erase(it);
        // Freed before the listener is called, so that onShowComplete can start the next show.
        if (showing_ == id) showing_.reset();
    }
    trace({{"network", "video"}, {"callback", "showComplete"}, {"placement", placement}, {"state", videoShowCompletionName(state)}});
    if (listener) listener->onShowComplete(placement, state);
}

std::optional<ShownAdState> VideoAdNetwork::shownAd() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!showing_) return std::nullopt;
    // at() relies on showing_ and its entry in shows_ being set and removed together under the
    // mutex.
    return ShownAdState{"video", "video", shows_.at(*showing_).placement, *showing_};
}

void VideoAdNetwork::closeShownAd() {
    std::optional<std::uint64_t> id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = showing_;
    }
    trace({{"network", "video"}, {"call", "closeShownAd"}});
    if (!id) return;
    // The job keeps the id seen at the call, so if that show has ended by the time it runs, a
    // newer show is not closed in its place.
    worker_.post(0, [this, show = *id] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = shows_.find(show);
            if (it == shows_.end()) return;
            if (!it->second.started) {
                it->second.closeRequested = true;  // skipped as soon as it starts
                return;
            }
        }
        finishShow(show, VideoShowCompletion::Skipped);
    });
}

void VideoAdNetwork::clickShownAd() {
    std::optional<std::uint64_t> id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = showing_;
    }
    trace({{"network", "video"}, {"call", "clickShownAd"}});
    if (!id) return;
    worker_.post(0, [this, show = *id] {
        std::shared_ptr<VideoShowListener> listener;
        std::string placement;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = shows_.find(show);
            // Unlike a close, a click before the start is dropped and not remembered.
            if (it == shows_.end() || !it->second.started) return;
            // Copied, not moved as in finishShow(): the show goes on and still needs its listener
            // for onShowComplete.
            listener = it->second.listener;
            placement = it->second.placement;
        }
        trace({{"network", "video"}, {"callback", "showClick"}, {"placement", placement}});
        if (listener) listener->onShowClick(placement);
    });
}

}  // namespace engine
