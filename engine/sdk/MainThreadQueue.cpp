/*
 * Collects work under a mutex and hands it over as a whole batch, which runs unlocked so that it
 * can post more.
 */
#include "engine/sdk/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    work_.push_back(std::move(work));
}

std::vector<std::function<void()>> MainThreadQueue::take() {
    std::vector<std::function<void()>> out;
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(work_);
    return out;
}

void MainThreadQueue::run(std::vector<std::function<void()>>& work) {
    for (auto& w : work)
        if (w) w();
    work.clear();
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return work_.empty();
}

}  // namespace engine
