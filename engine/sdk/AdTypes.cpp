/*
 * Gives the ad enums their text names and judges, traces and reports what an ad request says about
 * its audience. The trace fields and the fault line both spell the rating through
 * contentRatingName, so the two agree.
 */
#include "engine/sdk/AdTypes.h"

namespace engine {

const char* adSizeName(AdSize size) {
    switch (size) {
        case AdSize::Banner: return "banner";
        case AdSize::SmartBanner: return "smartBanner";
        case AdSize::MediumRectangle: return "mediumRectangle";
    }
    // Reached only by a value outside the enumerators; it matches the default size in
    // BannerViewState.
    return "banner";
}

const char* adAnchorName(AdAnchor anchor) {
    switch (anchor) {
        case AdAnchor::Top: return "top";
        case AdAnchor::Bottom: return "bottom";
        case AdAnchor::TopLeft: return "topLeft";
        case AdAnchor::TopRight: return "topRight";
        case AdAnchor::BottomLeft: return "bottomLeft";
        case AdAnchor::BottomRight: return "bottomRight";
        case AdAnchor::Center: return "center";
    }
    return "bottom";
}

const char* contentRatingName(ContentRating rating) {
    switch (rating) {
        case ContentRating::Unspecified: return "unspecified";
        case ContentRating::G: return "G";
        case ContentRating::PG: return "PG";
        case ContentRating::T: return "T";
        case ContentRating::MA: return "MA";
    }
    return "unspecified";
}

// A default request fails, and so does one with both flags set but a rating of PG or Unspecified.
bool isChildDirected(const AdRequest& request) {
    return request.childDirected && request.nonPersonalized && request.maxContentRating == ContentRating::G;
}

TraceFields traceFields(const AdRequest& request) {
    return {{"childDirected", request.childDirected},
            {"nonPersonalized", request.nonPersonalized},
            {"maxContentRating", contentRatingName(request.maxContentRating)}};
}

// For "main", "load" and "view 3" with a default request it starts "main ad network: load of view
// 3 is not" and ends with "false", "false" and "unspecified". It doesn't test the request itself,
// so callers check isChildDirected first.
std::string audienceFault(const std::string& network, const std::string& call, const std::string& what,
                          const AdRequest& request) {
    auto yesNo = [](bool b) { return b ? "true" : "false"; };
    return network + " ad network: " + call + " of " + what + " is not a child-directed request (childDirected " +
           yesNo(request.childDirected) + ", nonPersonalized " + yesNo(request.nonPersonalized) +
           ", maxContentRating " + contentRatingName(request.maxContentRating) + ")";
}

}  // namespace engine
