#pragma once
// Class-wide values the advertising code reads: the key of the stored ad-removal setting (1 means
// adverts are removed; nothing in the game writes it) and the flag that keeps the SDK
// initialisation to once per process.
#include <string>

namespace game {

struct GameConstants {
    static inline std::string removeAds = "lawnpatch.removeAds";
    static inline bool firstTimeCheck = false;

    // Back to the state of a freshly started process (tests and the simulator run many "processes"
    // in one).
    static void resetForNewProcess() { firstTimeCheck = false; }
};

}  // namespace game
