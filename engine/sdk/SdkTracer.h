#pragma once
// Puts an SDK's calls and callbacks into the world's trace without touching the world off the
// main thread: events recorded on the main thread go straight to the trace, events recorded on
// any other thread, or by an SDK job (which may run on the main thread in a build without threads),
// wait in a queue until the main thread flushes it (at the next frame start).
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/sdk/SdkWorker.h"

namespace engine {

class World;

class SdkTracer {
public:
    SdkTracer(World& world, std::string ev);
    // Any thread.
    void record(TraceFields fields);
    // Any thread: a fault of the game the SDK saw (World::fault), reported on the main thread.
    void fault(std::string text);
    // Main thread: hands the queued events and faults to the world, oldest first.
    void flush();
    bool empty() const;
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_ && !SdkWorker::runningJob(); }

private:
    World& world_;
    const std::string ev_;
    const std::thread::id mainThread_;
    mutable std::mutex mutex_;
    // An event's fields, or a fault's text.
    std::vector<std::variant<TraceFields, std::string>> queued_;
};

}  // namespace engine
