/*
 * Converts the ad fill modes to and from their text names, which match in both directions.
 */
#include "engine/sdk/SdkConfig.h"

namespace engine {

// The match is exact and case-sensitive, so "Fill" gives nothing.
std::optional<AdFill> parseAdFill(std::string_view text) {
    if (text == "fill") return AdFill::Fill;
    if (text == "nofill") return AdFill::NoFill;
    if (text == "error") return AdFill::Error;
    if (text == "throw") return AdFill::Throw;
    return std::nullopt;
}

const char* adFillName(AdFill mode) {
    switch (mode) {
        case AdFill::Fill: return "fill";
        case AdFill::NoFill: return "nofill";
        case AdFill::Error: return "error";
        case AdFill::Throw: return "throw";
    }
    return "fill";
}

}  // namespace engine
