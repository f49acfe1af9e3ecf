#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/sdk/SdkWorker.h"

namespace {

using engine::SdkWorker;

TEST(SdkWorker, LockstepRunsDueJobsOnItsOwnThreadInDueOrderWhenHandedTheTime) {
    SdkWorker worker(true);
    std::vector<int> order;  // written by the worker while the main thread waits in advanceTo
    std::thread::id ranOn;
    worker.post(0.5, [&] { order.push_back(2); });
    worker.post(0.2, [&] {
        order.push_back(1);
        ranOn = std::this_thread::get_id();
    });
    worker.post(0.5, [&] { order.push_back(3); });  // same due time: after the earlier post
    worker.post(0.9, [&] { order.push_back(4); });

    worker.advanceTo(0.1);
    EXPECT_TRUE(order.empty());
    worker.advanceTo(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(worker.idle());
    worker.advanceTo(0.9);
    EXPECT_EQ(order.back(), 4);
    EXPECT_TRUE(worker.idle());
}

TEST(SdkWorker, LockstepDelaysCountFromTheTimeOfThePost) {
    SdkWorker worker(true);
    worker.advanceTo(10.0);
    bool ran = false;
    worker.post(0.5, [&] { ran = true; });
    worker.advanceTo(10.4);
    EXPECT_FALSE(ran);
    worker.advanceTo(10.5);
    EXPECT_TRUE(ran);
}

TEST(SdkWorker, LockstepJobPostedByADueJobRunsInTheSameHandOverWhenAlreadyDue) {
    SdkWorker worker(true);
    std::vector<int> order;
    worker.post(0.1, [&] {
        order.push_back(1);
        worker.post(0, [&] { order.push_back(2); });
        worker.post(1.0, [&] { order.push_back(3); });
    });
    worker.advanceTo(0.2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SdkWorker, AThrowingJobIsReportedAndTheWorkerGoesOn) {
    std::vector<std::string> errors;
    SdkWorker worker(true, [&](const std::string& m) { errors.push_back(m); });
    bool after = false;
    worker.post(0, [] { throw std::runtime_error("boom"); });
    worker.post(0, [&] { after = true; });
    worker.advanceTo(0);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
    EXPECT_TRUE(after);
}

TEST(SdkWorker, DestroyingDropsPendingJobsAndJoins) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        SdkWorker lockstep(true);
        lockstep.post(0.1, [ran] { *ran = true; });
        SdkWorker free(false);
        free.post(60, [ran] { *ran = true; });
    }
    EXPECT_FALSE(*ran);
}

TEST(SdkWorker, FreeModeRunsJobsAfterRealTimeWithoutBeingHandedFrames) {
    SdkWorker worker(false);
    std::atomic<int> count{0};
    std::atomic<bool> offMain{false};
    const auto mainId = std::this_thread::get_id();
    for (int i = 0; i < 20; ++i)
        worker.post(0.001 * (i % 4), [&] {
            offMain = std::this_thread::get_id() != mainId;
            ++count;
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count < 20 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(count, 20);
    EXPECT_TRUE(offMain);
}

}  // namespace
