/*
 * Gives the network's result codes the fixed names used in the trace, and keeps a metadata record
 * as a list searched from the front.
 */
#include "engine/sdk/VideoListeners.h"

namespace engine {

const char* videoInitErrorName(VideoInitError e) {
    switch (e) {
        case VideoInitError::InternalError: return "internalError";
        case VideoInitError::InvalidArgument: return "invalidArgument";
    }
    // Reached only by a value outside the enum, as the switch names them all.
    return "internalError";
}

const char* videoLoadErrorName(VideoLoadError e) {
    switch (e) {
        case VideoLoadError::NotInitialized: return "notInitialized";
        case VideoLoadError::InternalError: return "internalError";
        case VideoLoadError::NoFill: return "noFill";
    }
    return "internalError";
}

const char* videoShowErrorName(VideoShowError e) {
    switch (e) {
        case VideoShowError::NotInitialized: return "notInitialized";
        case VideoShowError::NotReady: return "notReady";
        case VideoShowError::AlreadyShowing: return "alreadyShowing";
    }
    return "notReady";
}

const char* videoShowCompletionName(VideoShowCompletion c) {
    return c == VideoShowCompletion::Completed ? "completed" : "skipped";
}

// Replaces in place, so keys stay unique and keep their first position: setting a, b, then a again
// leaves two entries, a first.
void VideoMetaData::set(std::string key, Value value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(value));
}

// Null when the key is absent. The pointer goes into entries_, so a set that adds a key may
// invalidate it.
const VideoMetaData::Value* VideoMetaData::get(const std::string& key) const {
    for (auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace engine
