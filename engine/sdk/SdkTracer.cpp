/*
 * Routes what an SDK records into the world according to the calling thread: on the main thread it
 * goes to the world at once, elsewhere it waits in one mutex-guarded queue until flush(). Events
 * and faults share that queue, so their relative order survives.
 */
#include "engine/sdk/SdkTracer.h"

#include "engine/core/World.h"

namespace engine {

SdkTracer::SdkTracer(World& world, std::string ev)
    : world_(world), ev_(std::move(ev)), mainThread_(std::this_thread::get_id()) {}

void SdkTracer::record(TraceFields fields) {
    if (onMainThread()) {
        flush();  // keep the order: what the SDK threads recorded earlier goes first
        world_.trace(ev_, std::move(fields));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(fields));
}

void SdkTracer::fault(std::string text) {
    if (onMainThread()) {
        flush();
        world_.fault(text);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.emplace_back(std::in_place_type<std::string>, std::move(text));
}

void SdkTracer::flush() {
    std::vector<std::variant<TraceFields, std::string>> queued;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so that the world is called without the mutex held: SDK threads can go on
        // recording, and a call back into this tracer cannot deadlock.
        queued.swap(queued_);
    }
    for (auto& q : queued) {
        if (auto* fields = std::get_if<TraceFields>(&q)) world_.trace(ev_, std::move(*fields));
        else world_.fault(std::get<std::string>(q));
    }
}

bool SdkTracer::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.empty();
}

}  // namespace engine
