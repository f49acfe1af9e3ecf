#pragma once
// Puts the SDK stand-ins into a world: the main ad network, the video ad network and analytics
// become world services (world.service<MainAdNetwork>() and so on), and one frame-start hook
// hands each frame to their threads, moves their recorded callbacks into the trace and runs what
// was posted to the main thread, in that order.
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/MainAdNetwork.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/VideoAdNetwork.h"

namespace engine {

class World;

// Once per world; a second call is an error line and changes nothing.
void installSdks(World& world, const SdkConfig& config);

// Nothing is waiting in any SDK of the world (no callback due, nothing queued for the main
// thread or the trace). True when none is installed.
bool sdksIdle(const World& world);

}  // namespace engine
