#pragma once
// How the ad component's SDK handlers get back onto the main thread. The SDKs call their handlers
// on their own threads; each handler only posts its work here, and the work runs on the main
// thread at the next frame start, and only if the component still exists then. The SDKs hold the
// bridge (through the handlers) by shared_ptr, so a late callback never reaches a gone component.
// The bridge holds the queue weakly: the work waiting in the queue holds the bridge, and the
// network that owns the queue drops that work when it goes (after the game has quit, say).
#include <functional>
#include <memory>

#include "engine/sdk/MainThreadQueue.h"

namespace game {

class AdCalls;

class MainThreadBridge : public std::enable_shared_from_this<MainThreadBridge> {
public:
    MainThreadBridge(AdCalls& owner, std::shared_ptr<engine::MainThreadQueue> queue)
        : owner_(&owner), queue_(queue) {}

    // Any thread: run `work` on the main thread at the next frame start.
    void post(std::function<void(AdCalls&)> work) {
        if (auto queue = queue_.lock()) queue->post(guarded(std::move(work)));
    }
    // Wraps `work` for any main-thread facility: it runs only while the owner exists.
    std::function<void()> guarded(std::function<void(AdCalls&)> work) {
        return [self = shared_from_this(), work = std::move(work)] {
            if (self->owner_) work(*self->owner_);
        };
    }
    // Main thread, from the owner's destructor.
    void ownerGone() { owner_ = nullptr; }

private:
    AdCalls* owner_;  // read and written on the main thread only
    const std::weak_ptr<engine::MainThreadQueue> queue_;
};

}  // namespace game
