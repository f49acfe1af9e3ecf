/*
 * Checks in which order, at what time and on which thread an SdkWorker runs posted jobs. The
 * lockstep cases repeat for both SdkThreading values: time moves through advanceTo, which returns
 * once the due jobs are done, so jobs can write plain locals that the test then reads without a
 * lock. The other cases cover free mode, where the real clock decides what is due, and destruction
 * with jobs still pending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdk/SdkTracer.h"
#include "engine/sdk/SdkWorker.h"

namespace {

using engine::SdkThreading;
using engine::SdkWorker;

// The lockstep rules hold the same with a thread and without one.
class LockstepWorker : public ::testing::TestWithParam<SdkThreading> {
protected:
    // The empty second argument is the place of the error callback, which only the throwing test
    // needs.
    SdkWorker worker{true, {}, GetParam()};
};

TEST_P(LockstepWorker, RunsDueJobsInDueOrderWhenHandedTheTime) {
    std::vector<int> order;  // written by the worker while the main thread waits in advanceTo
    std::thread::id ranOn;
    // Posted out of due order on purpose: the 0.2 job has to overtake this one.
    worker.post(0.5, [&] { order.push_back(2); });
    worker.post(0.2, [&] {
        order.push_back(1);
        ranOn = std::this_thread::get_id();
    });
    worker.post(0.5, [&] { order.push_back(3); });  // same due time: after the earlier post
    worker.post(0.9, [&] { order.push_back(4); });

    worker.advanceTo(0.1);
    EXPECT_TRUE(order.empty());
    // A job due exactly at the handed time counts as due, so 0.2 and both 0.5 jobs run here and
    // 0.9 stays pending.
    worker.advanceTo(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    if (GetParam() == SdkThreading::OwnThread) EXPECT_NE(ranOn, std::this_thread::get_id());
    else EXPECT_EQ(ranOn, std::this_thread::get_id());  // the caller of advanceTo: the frame start
    EXPECT_FALSE(worker.idle());
    worker.advanceTo(0.9);
    EXPECT_EQ(order.back(), 4);
    EXPECT_TRUE(worker.idle());
}

TEST_P(LockstepWorker, DelaysCountFromTheTimeOfThePost) {
    worker.advanceTo(10.0);
    bool ran = false;
    // Due at 10.0 + 0.5 = 10.5. Counted from zero it would be long overdue and run at 10.4
    // already.
    worker.post(0.5, [&] { ran = true; });
    worker.advanceTo(10.4);
    EXPECT_FALSE(ran);
    worker.advanceTo(10.5);
    EXPECT_TRUE(ran);
}

TEST_P(LockstepWorker, AJobPostedByADueJobRunsInTheSameHandOverWhenAlreadyDue) {
    std::vector<int> order;
    worker.post(0.1, [&] {
        order.push_back(1);
        // The worker has to accept posts from inside its own job. This one is due at once and
        // joins the current hand-over, while the next, a full second away, lies beyond 0.2 and
        // stays pending.
        worker.post(0, [&] { order.push_back(2); });
        worker.post(1.0, [&] { order.push_back(3); });
    });
    worker.advanceTo(0.2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_P(LockstepWorker, AJobCountsAsOffTheMainThreadWhileItRuns) {
    std::vector<bool> inJob;
    // With FrameStart the job shares the main thread's id, so runningJob is what tells the two
    // apart.
    worker.post(0, [&] { inJob.push_back(SdkWorker::runningJob()); });
    inJob.push_back(SdkWorker::runningJob());
    worker.advanceTo(0);
    inJob.push_back(SdkWorker::runningJob());
    EXPECT_EQ(inJob, (std::vector<bool>{false, true, false}));
}

// What a job records reaches the trace at the flush, after what the main thread recorded before
// it, whether the job ran on a thread or on the main thread itself.
TEST_P(LockstepWorker, WhatAJobTracesWaitsForTheFlush) {
    engine::TraceRecorder trace;
    engine::World world;
    world.addTraceSink(&trace);
    engine::SdkTracer tracer(world, "ads");
    worker.post(0, [&] { tracer.record({{"callback", "fromJob"}}); });
    worker.advanceTo(0);
    tracer.record({{"call", "fromMain"}});  // flushes what waited first
    worker.post(0, [&] { tracer.record({{"callback", "late"}}); });
    worker.advanceTo(0);
    // An event carries either a call or a callback, so joining both texts gives the one that is
    // set.
    std::vector<std::string> seen;
    for (auto& e : trace.events) seen.push_back(e.text("call") + e.text("callback"));
    EXPECT_EQ(seen, (std::vector<std::string>{"fromJob", "fromMain"}));
    // The late record came after the last flush and still waits in the tracer.
    EXPECT_FALSE(tracer.empty());
    tracer.flush();
    EXPECT_EQ(trace.events.back().text("callback"), "late");
    world.removeTraceSink(&trace);
}

TEST_P(LockstepWorker, AThrowingJobIsReportedAndTheWorkerGoesOn) {
    std::vector<std::string> errors;
    // Hides the fixture's worker, because the error callback is given at construction.
    SdkWorker worker(true, [&](const std::string& m) { errors.push_back(m); }, GetParam());
    bool after = false;
    worker.post(0, [] { throw std::runtime_error("boom"); });
    worker.post(0, [&] { after = true; });
    worker.advanceTo(0);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
    EXPECT_TRUE(after);
}

INSTANTIATE_TEST_SUITE_P(Threading, LockstepWorker,
                         ::testing::Values(SdkThreading::OwnThread, SdkThreading::FrameStart),
                         [](const auto& info) { return info.param == SdkThreading::OwnThread ? "OwnThread" : "FrameStart"; });

TEST(SdkWorker, DestroyingDropsPendingJobsAndJoins) {
    // The jobs hold the flag by shared pointer, so it stays valid however long a job lives.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        SdkWorker lockstep(true);
        lockstep.post(0.1, [ran] { *ran = true; });
        SdkWorker free(false);
        // Due in a minute: the destructor must neither run it early nor wait for it.
        free.post(60, [ran] { *ran = true; });
    }
    EXPECT_FALSE(*ran);
}

TEST(SdkWorker, FreeModeRunsJobsAfterRealTimeWithoutBeingHandedFrames) {
    SdkWorker worker(false);
    // Atomic because jobs run here while the main thread is polling, with no advanceTo to wait in.
    std::atomic<int> count{0};
    std::atomic<bool> offMain{false};
    const auto mainId = std::this_thread::get_id();
    for (int i = 0; i < 20; ++i)
        worker.post(0.001 * (i % 4), [&] {
            // Written before the count goes up, so a main thread that sees 20 also sees this
            // result.
            offMain = std::this_thread::get_id() != mainId;
            ++count;
        });
    // Bounds the wait, so a stuck worker fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count < 20 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(count, 20);
    EXPECT_TRUE(offMain);
}

TEST(SdkWorker, WithoutAThreadFreeModeRunsWhatIsDueByTheClockWhenTheFrameHandsOver) {
    SdkWorker worker(false, {}, SdkThreading::FrameStart);
    std::vector<int> order;
    worker.post(0.02, [&] { order.push_back(2); });
    worker.post(0, [&] { order.push_back(1); });
    worker.post(60, [&] { order.push_back(3); });
    // Nothing runs on its own: there is no thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // After 30 ms the delays of 0 and 20 ms have passed, yet both jobs wait for the hand-over,
    // which then runs them in due order. The 60 s job keeps the worker from being idle.
    EXPECT_TRUE(order.empty());
    worker.advanceTo(0);  // the simulated time means nothing in free mode
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(worker.idle());
}

}  // namespace
