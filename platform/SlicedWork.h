#pragma once

#include <deque>

#include "platform/BackgroundWork.h"

namespace wb {

// Background work without threads (a browser's): the jobs wait in a queue and the frame
// loop runs their steps between frames, for as long as a slice allows.
class SlicedWork final : public BackgroundWork {
  public:
    void Start(Step job) override;
    void Finish() override;

    // Runs steps, taking the jobs in turn, until `seconds` have passed (at least one
    // step when any job waits). `now` reads the clock in seconds.
    void RunSlice(double seconds, double (*now)());
    bool idle() const { return jobs_.empty(); }

  private:
    std::deque<Step> jobs_;
};

}  // namespace wb
