/*
 * Runs each job on its own thread, repeating its step until that returns true.
 */
#include "platform/BackgroundWork.h"

#include <chrono>

namespace wb {

ThreadWork::~ThreadWork() {
    for (std::future<void>& job : running_) job.wait();
}

void ThreadWork::Start(Step job) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A zero wait only polls, so finished jobs are dropped without blocking on running ones.
    std::erase_if(running_, [](const std::future<void>& finished) {
        return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    running_.push_back(std::async(std::launch::async, [job = std::move(job)] {
        while (!job()) {
        }
    }));
}

}  // namespace wb
