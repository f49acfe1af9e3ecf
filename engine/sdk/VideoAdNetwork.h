#pragma once
// Stand-in for the video ad network SDK: a metadata record, initialisation with a game identifier
// and a test flag, and placements that are loaded and shown with listeners.
//
// It answers on a thread of its own after SdkConfig::latency; every listener callback runs there.
// Loads and shows before initialisation has completed fail with NotInitialized; offline (the
// world's reachability is None when the load is asked for) loads fail with an internal error, as
// on a device without a connection. Otherwise SdkConfig::mode decides whether loads fill, answer
// no fill, fail with an internal error, or fill but make show throw. A show starts after the latency and completes after SdkConfig::autoClose, or is skipped
// with closeShownAd().
//
// Calls and callbacks are traced as "ads" with "network":"video"; a load's request as "request".
// A load whose request is not child-directed is a fault (SdkConfig::childDirectedOnly).
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/SdkTracer.h"
#include "engine/sdk/SdkWorker.h"
#include "engine/sdk/VideoListeners.h"

namespace engine {

class World;

class VideoAdNetwork {
public:
    VideoAdNetwork(World& world, const SdkConfig& config);
    ~VideoAdNetwork();
    VideoAdNetwork(const VideoAdNetwork&) = delete;
    VideoAdNetwork& operator=(const VideoAdNetwork&) = delete;

    void setMetaData(const VideoMetaData& metaData);
    // Every record handed over so far, in order.
    std::vector<VideoMetaData> metaData() const;

    void initialize(const std::string& gameId, bool testMode, std::shared_ptr<VideoInitListener> listener);
    // Any thread.
    bool isInitialized() const { return initialized_.load(); }
    bool testMode() const;

    void load(const std::string& placement, const AdRequest& request, std::shared_ptr<VideoLoadListener> listener);
    // Throws std::runtime_error when the network is told to fail shows.
    void show(const std::string& placement, std::shared_ptr<VideoShowListener> listener);

    // For the advert overlay (any thread): the video on screen, its close (skip) and its click.
    std::optional<ShownAdState> shownAd() const;
    void closeShownAd();
    void clickShownAd();

    void deliver();
    void flushTrace() { tracer_.flush(); }
    bool idle() const { return worker_.idle() && tracer_.empty(); }
    const SdkConfig& config() const { return config_; }

private:
    struct Show {
        std::string placement;
        std::shared_ptr<VideoShowListener> listener;
        bool started = false;
        bool closeRequested = false;
    };
    void trace(TraceFields fields) { tracer_.record(std::move(fields)); }
    void failShow(const std::string& placement, std::shared_ptr<VideoShowListener> listener, VideoShowError error,
                  std::string message);
    void startShow(std::uint64_t id);   // network thread
    void finishShow(std::uint64_t id, VideoShowCompletion state);  // network thread

    World& world_;
    const SdkConfig config_;
    SdkTracer tracer_;
    std::atomic<bool> initialized_{false};

    mutable std::mutex mutex_;
    std::vector<VideoMetaData> metaData_;
    bool testMode_ = false;
    std::set<std::string> loaded_;
    std::map<std::uint64_t, Show> shows_;
    std::optional<std::uint64_t> showing_;
    std::uint64_t nextShow_ = 1;

    SdkWorker worker_;  // last: stops before what its jobs use goes away
};

}  // namespace engine
