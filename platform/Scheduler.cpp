/*
 * Runs timed work in game time from three lists: routines, delayed calls and delayed destructions.
 * A routine runs to its first wait as it is started; after that RunDue resumes it once its wait is
 * over. RunDue handles routines, then calls, then destructions, and returns the doomed objects to
 * its caller instead of destroying them.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneLoad.h"

namespace wb {

Scheduler::~Scheduler() {
    for (RoutineEntry& entry : routines_) entry.handle.destroy();
}

void Scheduler::StartRoutine(Component& owner, Routine routine, double now) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    routines_.push_back({&owner, handle, now});
    Resume(routines_.size() - 1, now);
}

bool Scheduler::Resume(std::size_t index, double now) {
    Routine::Handle handle = routines_[index].handle;
    handle.resume();
    // The routine may have started others meanwhile: index again, never hold a reference.
    RoutineEntry& entry = routines_[index];
    if (handle.done()) {
        handle.destroy();
        // An empty handle marks the entry as finished. It stays in place so the indexes in
        // RunDue's loop keep their meaning; the erase after that loop removes it.
        entry.handle = {};
        return false;
    }
    const RoutineWait& wait = handle.promise().wait;
    entry.due = now + wait.seconds;
    return true;
}

void Scheduler::Invoke(Component& owner, const OperationDescriptor& operation, double now,
                       double delay) {
    calls_.push_back({Ref<Component>(owner), &operation, now + delay});
}

void Scheduler::DestroyLater(GameObject& object, double now, double delay) {
    destructions_.push_back({Ref<GameObject>(object), now + delay});
}

bool Scheduler::IsReady(const RoutineEntry& entry, double now, bool gameTimeRuns) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        // Neither game time nor the due time counts here, and a wait without a load is ready at
        // once.
        case RoutineWait::Kind::SceneLoad:
            return wait.load == nullptr || wait.load->isDone();
        case RoutineWait::Kind::GameSeconds:
        case RoutineWait::Kind::Nothing:
            return gameTimeRuns && IsDue(entry.due, now);
    }
    return false;
}

std::vector<Ref<GameObject>> Scheduler::RunDue(double now, double step) {
    const bool gameTimeRuns = step > 0.0;
    // Set before the first IsDue of the pass, which reads it. With ticks of 0.3 s, something due
    // at 1.0 runs at 0.9, since 0.9 >= 1.0 - 0.15.
    halfStep_ = step / 2.0;
    // Routines started during this pass already ran to their first wait: skip them.
    const std::size_t routineCount = routines_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].handle && IsReady(routines_[i], now, gameTimeRuns)) Resume(i, now);
    }
    std::erase_if(routines_, [](const RoutineEntry& entry) { return !entry.handle; });

    std::vector<Ref<GameObject>> dueDestructions;
    if (!gameTimeRuns) return dueDestructions;

    // A call may schedule further calls; those wait for a later tick.
    std::vector<CallEntry> due;
    // Due calls leave the list before the first one runs, so an Invoke made by a call can grow
    // calls_ without disturbing the loop below.
    std::erase_if(calls_, [&](const CallEntry& call) {
        if (!IsDue(call.due, now)) return false;
        due.push_back(call);
        return true;
    });
    // Calls due in the same tick run earliest first; equal due times keep the order of their
    // Invoke.
    std::stable_sort(due.begin(), due.end(),
                     [](const CallEntry& a, const CallEntry& b) { return a.due < b.due; });
    for (const CallEntry& call : due) {
        if (Component* owner = call.owner.get()) call.operation->call(*owner, false);
    }

    std::erase_if(destructions_, [&](const DestroyEntry& entry) {
        if (!IsDue(entry.due, now)) return false;
        if (entry.object) dueDestructions.push_back(entry.object);
        return true;
    });
    return dueDestructions;
}

// Calls and destructions stay listed, since their Ref is tested when they come due; a routine
// entry has only a raw owner pointer.
void Scheduler::ForgetOwner(const Component& owner) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner == &owner && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& entry) { return !entry.handle; });
}

}  // namespace wb
