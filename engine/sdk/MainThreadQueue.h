#pragma once
// Work handed to the main thread from any thread, run there at the next frame start. The SDK
// that gives out the queue owns it (with the frame hook that runs it); a caller that may outlive
// the SDK holds it by weak_ptr, because the work it posts may hold the caller, and a queue held
// by its own work would never go.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Any thread.
    void post(std::function<void()> work);
    // Main thread: takes what has been posted so far, to be run with run(). Work posted while it
    // runs waits for the next frame.
    std::vector<std::function<void()>> take();
    static void run(std::vector<std::function<void()>>& work);
    void drain() {
        auto work = take();
        run(work);
    }
    // Main thread: throws away what has been posted and not run (the game it was for has ended).
    void drop() { take().clear(); }
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

}  // namespace engine
