// The coroutine promise and the waits a routine can suspend on.
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Gives each coroutine its id and lets the awaiters record in the promise what it waits for; the
// scheduler reads that record later to decide when to resume. Ids start at 1 because 0 marks an
// empty handle.
uint64_t nextRoutineId = 1;
}

// The id must be set before the Routine is constructed, since the constructor copies it from the
// promise.
Routine Routine::promise_type::get_return_object() {
    id = nextRoutineId++;
    return Routine(Coroutine::from_promise(*this));
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (coroutine) coroutine.destroy();
        // Emptying the other side leaves one owner, so the frame is destroyed once.
        coroutine = std::exchange(other.coroutine, {});
        id = other.id;
    }
    return *this;
}

Routine::~Routine() {
    if (coroutine) coroutine.destroy();
}

void NextFrame::await_suspend(Routine::Coroutine c) const noexcept {
    c.promise().wait = RoutineWait::Frame;
    // The scheduler compares this frame number with the current one, so a wait never ends in the
    // frame it began.
    c.promise().waitFromFrame = Time::FrameCount();
}

void WaitSeconds::await_suspend(Routine::Coroutine c) const noexcept {
    c.promise().wait = RoutineWait::Seconds;
    c.promise().waitFromFrame = Time::FrameCount();
    c.promise().secondsToWait = seconds;
    c.promise().secondsWaited = 0.0f;
}

bool WaitRoutine::await_suspend(Routine::Coroutine c) const noexcept {
    Routine::promise_type& promise = c.promise();
    // Returning false resumes the coroutine at once, with its promise left unchanged.
    if (!promise.scheduler || !promise.scheduler->IsRunning(handle)) return false;
    promise.wait = RoutineWait::Routine;
    promise.waitFromFrame = Time::FrameCount();
    promise.waitFor = handle;
    return true;
}

}  // namespace engine
