#include "engine/sdk/SdkWorker.h"

#include <exception>

namespace engine {

namespace {
// Simulated times are sums of frame steps; a job due "at" a frame must not miss it by rounding.
constexpr double kDueEpsilon = 1e-9;

thread_local int jobsRunning = 0;

SdkThreading possible(SdkThreading asked) {
#ifdef LP_NO_THREADS
    (void)asked;
    return SdkThreading::FrameStart;
#else
    return asked;
#endif
}
}  // namespace

bool SdkWorker::runningJob() { return jobsRunning > 0; }

SdkWorker::SdkWorker(bool lockstep, std::function<void(const std::string&)> onJobError, SdkThreading threading)
    : lockstep_(lockstep),
      threading_(possible(threading)),
      onJobError_(std::move(onJobError)),
      start_(std::chrono::steady_clock::now()) {
    if (threading_ == SdkThreading::OwnThread) thread_ = std::thread([this] { run(); });
}

SdkWorker::~SdkWorker() { stop(); }

void SdkWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    delivered_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::map<Key, std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(jobs_);
    }
    // What the jobs held goes here, outside the lock.
}

double SdkWorker::nowLocked() const {
    if (lockstep_) return simNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SdkWorker::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return nowLocked();
}

void SdkWorker::post(double delay, std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        jobs_.emplace(Key{nowLocked() + (delay > 0 ? delay : 0), nextSeq_++}, std::move(job));
    }
    // In lockstep the worker only looks at its jobs when a frame hands it the time.
    if (!lockstep_ && threading_ == SdkThreading::OwnThread) wake_.notify_all();
}

void SdkWorker::runDueHere() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A job that hands over the time itself would run the jobs after it inside its own run.
    if (running_) return;
    while (!stop_ && !jobs_.empty() && jobs_.begin()->first.first <= nowLocked() + kDueEpsilon) {
        auto job = std::move(jobs_.begin()->second);
        jobs_.erase(jobs_.begin());
        runJob(job, lock);
    }
}

void SdkWorker::advanceTo(double now) {
    if (threading_ == SdkThreading::FrameStart) {
        if (lockstep_) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_ || running_) return;
            simNow_ = now;
        }
        runDueHere();
        return;
    }
    if (!lockstep_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    if (stop_) return;
    simNow_ = now;
    // Most frames nothing is due: no need to wake the thread and wait for it.
    if (jobs_.empty() || jobs_.begin()->first.first > simNow_ + kDueEpsilon) return;
    const std::uint64_t ticket = ++requested_;
    wake_.notify_all();
    delivered_.wait(lock, [&] { return stop_ || done_ >= ticket; });
}

bool SdkWorker::idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && !running_;
}

void SdkWorker::runJob(std::function<void()>& job, std::unique_lock<std::mutex>& lock) {
    running_ = true;
    lock.unlock();
    ++jobsRunning;
    try {
        job();
    } catch (const std::exception& e) {
        if (onJobError_) onJobError_(e.what());
    } catch (...) {
        if (onJobError_) onJobError_("unknown exception");
    }
    job = nullptr;  // what the job captured goes here, outside the lock
    --jobsRunning;
    lock.lock();
    running_ = false;
}

void SdkWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (lockstep_) {
            wake_.wait(lock, [&] { return stop_ || requested_ != done_; });
            if (stop_) break;
            const std::uint64_t ticket = requested_;
            while (!stop_ && !jobs_.empty() && jobs_.begin()->first.first <= simNow_ + kDueEpsilon) {
                auto job = std::move(jobs_.begin()->second);
                jobs_.erase(jobs_.begin());
                runJob(job, lock);
            }
            done_ = ticket;
            delivered_.notify_all();
        } else {
            if (jobs_.empty()) {
                wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
                continue;
            }
            const double due = jobs_.begin()->first.first;
            if (nowLocked() + kDueEpsilon >= due) {
                auto job = std::move(jobs_.begin()->second);
                jobs_.erase(jobs_.begin());
                runJob(job, lock);
                continue;
            }
            wake_.wait_until(lock, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(due)));
        }
    }
}

}  // namespace engine
