#pragma once
// Stand-in for the analytics SDK: initialisation, progression events (a stage started or
// completed), design events (colon-separated identifiers), ad events and the end of the current
// play period. Each is traced as "analytics" with its "kind": "init", "progression" (status,
// stage), "design" (id), "ad" (action, adType, network, placement) and "gameOver". An event sent
// before initialisation is traced too, marked "beforeInit": the SDK queues it, as real ones do.
//
// It answers nothing, so it needs no thread; calls from another thread are still safe (their
// events reach the trace at the next frame start).
#include <atomic>
#include <string>

#include "engine/sdk/SdkTracer.h"

namespace engine {

class World;

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AdType { Video, RewardedVideo, Interstitial, Banner };

const char* progressionStatusName(ProgressionStatus s);
const char* adActionName(AdAction a);
const char* adTypeName(AdType t);

class AnalyticsSdk {
public:
    explicit AnalyticsSdk(World& world);

    void initialize();
    bool initialized() const { return initialized_.load(); }
    // How often initialize() has been called.
    int initializeCount() const { return initCount_.load(); }
    void progressionEvent(ProgressionStatus status, const std::string& stage);
    void designEvent(const std::string& eventId);
    void adEvent(AdAction action, AdType type, const std::string& network, const std::string& placement);
    void endSession();

    void flushTrace() { tracer_.flush(); }
    bool idle() const { return tracer_.empty(); }

private:
    void event(const char* kind, TraceFields fields);
    SdkTracer tracer_;
    std::atomic<bool> initialized_{false};
    std::atomic<int> initCount_{0};
};

}  // namespace engine
