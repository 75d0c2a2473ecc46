// Stepped routines on C++20 coroutines. A routine function returns `Routine` and suspends with
//   co_await NextFrame{};              resume in the next frame
//   co_await WaitSeconds{0.5f};        resume once that much scaled time has passed
//   co_await WaitRoutine{handle};      resume when another routine has ended
// A routine does nothing until started (Component::StartRoutine); its first step runs inside the start call.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // the web build's libc++ has them under their earlier name
#endif
#include <cstdint>
#include <utility>

#include "engine/routine/FramePool.h"

namespace engine {

#if __has_include(<coroutine>)
namespace coroutines = std;
#else
namespace coroutines = std::experimental;
#endif

class RoutineScheduler;

// Names a started routine; stays valid (and harmless) after the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait { None, Frame, Seconds, Routine };

class Routine {
public:
    struct promise_type {
        uint64_t id = 0;
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait = RoutineWait::None;
        int64_t waitFromFrame = 0;
        float secondsToWait = 0.0f;
        float secondsWaited = 0.0f;
        RoutineHandle waitFor;

        Routine get_return_object();
        coroutines::suspend_always initial_suspend() noexcept { return {}; }
        coroutines::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { FramePool::Release(block, size); }
    };
    using Coroutine = coroutines::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})), id(other.id) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // The handle this routine has once started; known from creation, so a caller can keep it to stop the routine.
    RoutineHandle Handle() const { return {id}; }
    // True until a scheduler has taken the routine over.
    bool IsPending() const { return static_cast<bool>(coroutine); }
    // Hands the coroutine over to a scheduler.
    Coroutine Release() { return std::exchange(coroutine, {}); }

private:
    explicit Routine(Coroutine c) : coroutine(c), id(c.promise().id) {}
    Coroutine coroutine;
    uint64_t id = 0;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine c) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine c) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitRoutine {
    RoutineHandle handle;
    bool await_ready() const noexcept { return false; }
    // Goes on at once when the routine waited for is not running.
    bool await_suspend(Routine::Coroutine c) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
