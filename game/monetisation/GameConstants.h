#pragma once
// Class-wide values the advertising code reads: the key of the stored ad-removal setting (1 means
// adverts are removed; nothing in the game writes it) and the flag that keeps the SDK
// initialisation to once per process.
#include <string>

namespace game {

struct GameConstants {
    static constexpr const char* kRemoveAdsKey = "lawnpatch.removeAds";
    static inline std::string removeAds = kRemoveAdsKey;
    static inline bool firstTimeCheck = false;
};

}  // namespace game
