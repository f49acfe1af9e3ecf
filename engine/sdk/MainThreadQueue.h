#pragma once
// Work handed to the main thread from any thread, run there at the next frame start. Callers
// that may outlive the SDK that gave them the queue hold it by shared_ptr.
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
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

}  // namespace engine
