/*
 * Turns analytics calls into trace records on one shared tracer. The public event methods
 * translate enums to names, build their own fields and hand them to event(), which adds what the
 * records have in common. initialize() records directly and sets the flag that event() reads.
 */
#include "engine/sdk/AnalyticsSdk.h"

namespace engine {

const char* progressionStatusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enumerators, for example one made by a cast.
    return "start";
}

const char* adActionName(AdAction a) {
    switch (a) {
        case AdAction::Clicked: return "clicked";
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failedShow";
        case AdAction::RewardReceived: return "rewardReceived";
    }
    return "show";
}

const char* adTypeName(AdType t) {
    switch (t) {
        case AdType::Video: return "video";
        case AdType::RewardedVideo: return "rewardedVideo";
        case AdType::Interstitial: return "interstitial";
        case AdType::Banner: return "banner";
    }
    return "video";
}

AnalyticsSdk::AnalyticsSdk(World& world) : tracer_(world, "analytics") {}

void AnalyticsSdk::event(const char* kind, TraceFields fields) {
    // Goes in front, so designEvent("a:b") records kind "design" and then id "a:b"; before
    // initialisation, beforeInit follows as the last field.
    fields.insert(fields.begin(), {"kind", kind});
    if (!initialized()) fields.push_back({"beforeInit", true});
    tracer_.record(std::move(fields));
}

// Repeated calls are counted and recorded again, while the flag simply stays true.
void AnalyticsSdk::initialize() {
    ++initCount_;
    initialized_ = true;
    tracer_.record({{"kind", "init"}});
}

void AnalyticsSdk::progressionEvent(ProgressionStatus status, const std::string& stage) {
    event("progression", {{"status", progressionStatusName(status)}, {"stage", stage}});
}

void AnalyticsSdk::designEvent(const std::string& eventId) { event("design", {{"id", eventId}}); }

void AnalyticsSdk::adEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) {
    event("ad", {{"action", adActionName(action)}, {"adType", adTypeName(type)}, {"network", network}, {"placement", placement}});
}

void AnalyticsSdk::endSession() { event("gameOver", {}); }

}  // namespace engine
