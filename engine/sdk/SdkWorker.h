#pragma once
// The background thread of one SDK stand-in. Jobs posted to it run on that thread, in the order
// they fall due (ties in the order they were posted), never while the poster holds a lock of ours.
//
// Lockstep: time is the simulated time the main thread hands over with advanceTo(); advanceTo
// returns once every job due by then has run, jobs posted by those jobs included. Free: time is
// real time since the worker started, and jobs run when they fall due without anyone waiting.
//
// Without a thread (SdkThreading::FrameStart: builds without threads, the web page) the same jobs
// run in the same order on the caller of advanceTo, the main thread at the frame start; in free
// mode those due by the real clock then. Either way a job counts as off the main thread while it
// runs (runningJob()), so what it records waits for the frame's flush as it would on a thread.
//
// stop() (and the destructor) stops and joins the thread; jobs that have not run are dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/sdk/SdkConfig.h"

namespace engine {

class SdkWorker {
public:
    // `onJobError` is called on the worker thread with the message when a job throws; the job is
    // dropped and the worker goes on.
    explicit SdkWorker(bool lockstep, std::function<void(const std::string&)> onJobError = {},
                       SdkThreading threading = kDefaultSdkThreading);
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Runs `job` on the worker thread `delay` seconds from now. Any thread.
    void post(double delay, std::function<void()> job);
    // Lockstep: make `now` the current time and wait until everything due has run. Free: no-op.
    void advanceTo(double now);
    // The worker's current time (seconds).
    double now() const;
    // Nothing is waiting to run and nothing is running.
    bool idle() const;
    // Stops and joins the thread and drops the jobs that have not run; posts after it never run.
    // Not on the worker thread. Once is enough; again does nothing.
    void stop();
    bool lockstep() const { return lockstep_; }
    SdkThreading threading() const { return threading_; }
    // The calling thread is running a job of some worker now (in either mode).
    static bool runningJob();

private:
    using Key = std::pair<double, std::uint64_t>;
    void run();
    void runDueHere();
    void runJob(std::function<void()>& job, std::unique_lock<std::mutex>& lock);
    double nowLocked() const;

    const bool lockstep_;
    const SdkThreading threading_;
    const std::function<void(const std::string&)> onJobError_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable delivered_;
    std::map<Key, std::function<void()>> jobs_;
    std::uint64_t nextSeq_ = 0;
    double simNow_ = 0;
    std::uint64_t requested_ = 0;
    std::uint64_t done_ = 0;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
