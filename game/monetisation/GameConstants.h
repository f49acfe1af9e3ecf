#pragma once
// Class-wide values the advertising code reads: the key of the stored ad-removal setting (1 means
// adverts are removed; nothing in the game writes it) and the flag that keeps the SDK
// initialisation to once per process. Also the key of the stored setting that keeps the game's view
// beside the adverts and holds the game under a full-screen one (0: adverts over the game, as
// they were).
#include <string>

namespace game {

struct GameConstants {
    static constexpr const char* kRemoveAdsKey = "lawnpatch.removeAds";
    static inline std::string removeAds = kRemoveAdsKey;
    static constexpr const char* kAdLayoutKey = "lawnpatch.adLayout";
    static inline bool firstTimeCheck = false;
};

}  // namespace game
