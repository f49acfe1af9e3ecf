#pragma once
// How the SDK stand-ins behave: whether ad loads fill, fail or whether showing throws, how long
// they take to answer, and whether they answer in step with the frames (simulator and tests) or
// in real time (the desktop game).
#include <optional>
#include <string_view>

namespace engine {

enum class SdkThreading {
    OwnThread,   // each stand-in answers on a thread of its own
    FrameStart,  // no threads: answers run on the main thread when the frame hands over the time
};

// Builds without threads (LP_NO_THREADS) have only the frame-start mode, whatever is asked.
#ifdef LP_NO_THREADS
inline constexpr SdkThreading kDefaultSdkThreading = SdkThreading::FrameStart;
#else
inline constexpr SdkThreading kDefaultSdkThreading = SdkThreading::OwnThread;
#endif

enum class AdFill {
    Fill,    // every load succeeds
    NoFill,  // loads answer "no ad"
    Error,   // loads fail with a network error
    Throw,   // loads succeed, but showing a full-screen ad throws
};

struct SdkConfig {
    AdFill mode = AdFill::Fill;
    // Seconds from a call to its answer: simulated seconds in lockstep, real ones otherwise.
    double latency = 0.5;
    // Lockstep: each frame hands the SDK threads the frame's time and waits until they have
    // delivered what is due, so that a run is the same every time. Off: they answer on their own.
    bool lockstep = true;
    // A shown interstitial, rewarded ad or video closes by itself after this many seconds (the
    // simulator has nobody to press close); below 0 it waits for closeShownAd().
    double autoClose = 1.0;
    // On threads of their own, or on the main thread at the frame start (engine/sdk/SdkWorker.h).
    SdkThreading threading = kDefaultSdkThreading;
    // The game is for children, and a children's store allows only child-directed ad requests
    // (engine/sdk/AdTypes.h): a load whose request is not one is a fault line of the world, which
    // fails a test and the simulator's run. The load itself goes ahead, as a real network's would.
    bool childDirectedOnly = true;
};

// "fill", "nofill", "error" or "throw"; nothing for anything else.
std::optional<AdFill> parseAdFill(std::string_view text);
const char* adFillName(AdFill mode);

}  // namespace engine
