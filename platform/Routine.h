#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace wb {

class SceneLoad;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Nothing, GameSeconds, SceneLoad };
    Kind kind = Kind::Nothing;
    double seconds = 0.0;
    std::shared_ptr<const SceneLoad> load;
};

// A timed routine: a C++20 coroutine owned by a component and resumed by the
// engine's scheduler. Write it as a member function returning Routine:
//
//   Routine EnemyHealth::DeadEffect() {
//       co_await Wait(2.0f);
//       ...
//   }
//
// Take parameters by value; never build one from a lambda with captures.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// `co_await Wait(seconds)`: resumes once that much game time has passed (never while
// the time scale is 0).
struct Wait {
    double seconds;
    explicit Wait(double waitSeconds) : seconds(waitSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().wait = {RoutineWait::Kind::GameSeconds, seconds, nullptr};
    }
    void await_resume() const noexcept {}
};

// `co_await WaitForLoad(load)`: resumes when a background scene load has finished.
struct WaitForLoad {
    std::shared_ptr<const SceneLoad> load;
    explicit WaitForLoad(std::shared_ptr<const SceneLoad> sceneLoad) : load(std::move(sceneLoad)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept {
        routine.promise().wait = {RoutineWait::Kind::SceneLoad, 0.0, load};
    }
    void await_resume() const noexcept {}
};

}  // namespace wb
