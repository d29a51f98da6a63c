#include "platform/SlicedWork.h"

#include <utility>

namespace wb {

void SlicedWork::Start(Step job) {
    jobs_.push_back(std::move(job));
}

void SlicedWork::Finish() {
    while (!jobs_.empty()) {
        // A step may start further jobs: take the job out before running it.
        Step job = std::move(jobs_.front());
        jobs_.pop_front();
        while (!job()) {
        }
    }
}

void SlicedWork::RunSlice(double seconds, double (*now)()) {
    const double end = now() + seconds;
    do {
        if (jobs_.empty()) return;
        Step job = std::move(jobs_.front());
        jobs_.pop_front();
        if (!job()) jobs_.push_back(std::move(job));
    } while (now() < end);
}

}  // namespace wb
