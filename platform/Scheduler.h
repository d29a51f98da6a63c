#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace wb {

class Component;
class GameObject;
struct OperationDescriptor;

// Timed routines, delayed calls by name and delayed destructions, all in game time.
// Something is due in the first tick at which elapsed game time >= its delay minus
// half of that tick's game time, so 2 s is exactly 120 ticks at time scale 1 and
// exactly 480 at time scale 0.25.
class Scheduler {
  public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void StartRoutine(Component& owner, Routine routine, double now);
    void Invoke(Component& owner, const OperationDescriptor& operation, double now, double delay);
    void DestroyLater(GameObject& object, double now, double delay);

    // Runs everything due at game time `now`, reached by a tick of `step` game seconds;
    // returns the objects whose delayed destruction is due. While game time stands
    // still nothing timed is due, but a routine waiting for a finished scene load still
    // resumes.
    std::vector<Ref<GameObject>> RunDue(double now, double step);
    // Ends the routines of a component that is being destroyed.
    void ForgetOwner(const Component& owner);

    std::size_t routineCount() const { return routines_.size(); }
    std::size_t pendingCallCount() const { return calls_.size(); }

  private:
    struct RoutineEntry {
        const Component* owner;
        Routine::Handle handle;
        double due;  // for GameSeconds waits
    };
    struct CallEntry {
        Ref<Component> owner;
        const OperationDescriptor* operation;
        double due;
    };
    struct DestroyEntry {
        Ref<GameObject> object;
        double due;
    };

    bool IsDue(double due, double now) const { return now >= due - halfStep_; }
    // Resumes a routine; returns false once it has finished.
    bool Resume(std::size_t index, double now);
    bool IsReady(const RoutineEntry& entry, double now, bool gameTimeRuns) const;

    double halfStep_ = 0.0;
    std::vector<RoutineEntry> routines_;
    std::vector<CallEntry> calls_;
    std::vector<DestroyEntry> destructions_;
};

}  // namespace wb
