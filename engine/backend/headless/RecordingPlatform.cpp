#include "engine/backend/headless/RecordingPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/UrlCheck.h"

namespace engine {

bool RecordingPlatform::openUrl(const std::string& url) {
    if (refuseUrls) {
        log_.warning("cannot open \"" + printableText(url) + "\": there is nothing to open it with");
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace engine
