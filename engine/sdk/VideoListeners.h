#pragma once
// What the video ad network tells its listeners, and the metadata record it accepts (consent and
// the like). Listener callbacks run on the network's own thread.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class VideoInitError { InternalError, InvalidArgument };
enum class VideoLoadError { NotInitialized, InternalError, NoFill };
enum class VideoShowError { NotInitialized, NotReady, AlreadyShowing };
enum class VideoShowCompletion { Skipped, Completed };

const char* videoInitErrorName(VideoInitError e);
const char* videoLoadErrorName(VideoLoadError e);
const char* videoShowErrorName(VideoShowError e);
const char* videoShowCompletionName(VideoShowCompletion c);

class VideoInitListener {
public:
    virtual ~VideoInitListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(VideoInitError error, const std::string& message) = 0;
};

class VideoLoadListener {
public:
    virtual ~VideoLoadListener() = default;
    virtual void onAdLoaded(const std::string& placement) = 0;
    virtual void onAdFailedToLoad(const std::string& placement, VideoLoadError error, const std::string& message) = 0;
};

class VideoShowListener {
public:
    virtual ~VideoShowListener() = default;
    virtual void onShowFailure(const std::string& placement, VideoShowError error, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placement) = 0;
    virtual void onShowClick(const std::string& placement) = 0;
    virtual void onShowComplete(const std::string& placement, VideoShowCompletion state) = 0;
};

// A named category of key/value entries handed to the network (e.g. "gdpr" with "consent").
class VideoMetaData {
public:
    using Value = std::variant<bool, std::int64_t, std::string>;
    explicit VideoMetaData(std::string category) : category_(std::move(category)) {}
    void set(std::string key, Value value);
    const std::string& category() const { return category_; }
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }
    const Value* get(const std::string& key) const;

private:
    std::string category_;
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace engine
