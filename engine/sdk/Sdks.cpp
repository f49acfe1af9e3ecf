#include "engine/sdk/Sdks.h"

#include <memory>

#include "engine/core/World.h"

namespace engine {

void installSdks(World& world, const SdkConfig& config) {
    if (world.service<MainAdNetwork>()) {
        // Replacing them would leave the frame hook holding the old ones.
        world.log().error("the SDKs are already installed in this world");
        return;
    }
    auto& main = world.own(std::make_unique<MainAdNetwork>(world, config));
    auto& video = world.own(std::make_unique<VideoAdNetwork>(world, config));
    auto& analytics = world.own(std::make_unique<AnalyticsSdk>(world));
    auto queue = main.mainThreadQueue();
    world.addFrameStartHook([&world, &main, &video, &analytics, queue] {
        main.deliver();
        video.deliver();
        // Taken before the trace is flushed: every callback that posted this work has recorded
        // itself already, so the trace shows the callback before what its handler did.
        auto work = queue->take();
        main.flushTrace();
        video.flushTrace();
        analytics.flushTrace();
        Log::AnsweringService answering(world.log());
        MainThreadQueue::run(work);
    });
}

bool sdksIdle(const World& world) {
    auto* main = world.service<MainAdNetwork>();
    auto* video = world.service<VideoAdNetwork>();
    auto* analytics = world.service<AnalyticsSdk>();
    if (main && (!main->idle() || !main->mainThreadQueue()->empty())) return false;
    if (video && !video->idle()) return false;
    if (analytics && !analytics->idle()) return false;
    return true;
}

}  // namespace engine
