#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <vector>

namespace wb {

// Work done away from the frame: a scene's parsing and preparation, a level's music. A job
// is a series of steps, each a call that returns true once the job is done. Natively a job
// runs on a thread of its own; where there are no threads (a browser) the frame loop runs
// the steps in slices between frames, so a step should be a bounded piece of work.
class BackgroundWork {
  public:
    using Step = std::function<bool()>;

    virtual ~BackgroundWork() = default;
    virtual void Start(Step job) = 0;
    // Runs every job to its end before a caller waits for one of them; natively they are
    // running already.
    virtual void Finish() = 0;
};

// Each job on a thread of its own; the destructor waits for the jobs still running.
class ThreadWork final : public BackgroundWork {
  public:
    ThreadWork() = default;
    ~ThreadWork() override;
    ThreadWork(const ThreadWork&) = delete;
    ThreadWork& operator=(const ThreadWork&) = delete;

    void Start(Step job) override;
    void Finish() override {}

  private:
    std::mutex mutex_;
    std::vector<std::future<void>> running_;
};

}  // namespace wb
