// Routine entries live in one vector that only grows while a step is running; finished and stopped entries are
// swept out once no step is on the stack, so indices stay valid across nested starts and stops.
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

// A coroutine handle does not free its frame by itself, so the frames still held are destroyed
// here; ended entries hold a null handle.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries)
        if (e.coroutine) e.coroutine.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine&& routine, uint32_t ownerSlot, std::string_view name) {
    Routine::Coroutine coroutine = routine.Release();
    if (!coroutine) return {};
    coroutine.promise().scheduler = this;
    const uint64_t id = coroutine.promise().id;
    entries.push_back({coroutine, id, ownerSlot, std::string(name)});
    // Counted before the first step, because that step may call StopOwnedBy for its own slot,
    // which returns early on a count of zero.
    ++OwnedIn(ownerSlot);
    // The first step may run to the end, so the returned handle can name a routine that is already
    // over.
    Resume(entries.size() - 1);
    Compact();
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == handle.id && entries[i].coroutine) StopAt(i);
    Compact();
}

void RoutineScheduler::Stop(uint32_t ownerSlot, std::string_view name) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].coroutine && entries[i].ownerSlot == ownerSlot && entries[i].name == name) StopAt(i);
    Compact();
}

void RoutineScheduler::StopOwnedBy(uint32_t ownerSlot) {
    // Slot 0 is never stopped this way. The count drops only in Compact, so it may include ended
    // entries, but zero proves there is nothing to scan for.
    if (ownerSlot == 0 || OwnedIn(ownerSlot) == 0) return;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].coroutine && entries[i].ownerSlot == ownerSlot) StopAt(i);
    Compact();
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].coroutine) StopAt(i);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && std::any_of(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.id == handle.id && e.coroutine && !e.stopRequested; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.coroutine && !e.stopRequested; }));
}

void RoutineScheduler::Step(float deltaTime) {
    // Routines started during this pass land past the count; their first step already ran in
    // Start, so they wait for the next pass.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        if (!e.coroutine || e.running || e.stopRequested) continue;
        if (IsDue(e.coroutine.promise(), deltaTime)) Resume(i);
    }
    Compact();
}

bool RoutineScheduler::IsDue(Routine::promise_type& promise, float deltaTime) {
    if (Time::FrameCount() <= promise.waitFromFrame && promise.wait != RoutineWait::Routine) return false;
    switch (promise.wait) {
        case RoutineWait::None:
        case RoutineWait::Frame:
            return true;
        case RoutineWait::Seconds:
            // Time adds up per step: a 0.5 second wait with steps of 0.2 reaches 0.2, 0.4, then
            // 0.6 and resumes on the third.
            promise.secondsWaited += deltaTime;
            return promise.secondsWaited >= promise.secondsToWait;
        case RoutineWait::Routine:
            // A waiter stored after the routine it waits for can resume in the same pass that ends
            // it; one stored before it resumes a pass later.
            return !IsRunning(promise.waitFor);
    }
    return true;
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Coroutine coroutine = entries[index].coroutine;  // not const: the web build's handles resume only so
    entries[index].running = true;
    coroutine.promise().wait = RoutineWait::None;
    ++depth;
    coroutine.resume();
    --depth;
    // Looked up again by index, since the step may have started routines and reallocated the
    // vector.
    Entry& e = entries[index];
    e.running = false;
    if (coroutine.done() || e.stopRequested) {
        coroutine.destroy();
        e.coroutine = {};
        needsCompaction = true;
    }
}

void RoutineScheduler::StopAt(size_t index) {
    Entry& e = entries[index];
    if (e.running) {
        // A frame cannot be destroyed while it executes, so the routine runs on to its next
        // suspension and Resume destroys it there.
        e.stopRequested = true;
        return;
    }
    Routine::Coroutine coroutine = e.coroutine;
    // Cleared before destroying, so that destructors in the frame that call Stop find this entry
    // already ended.
    e.coroutine = {};
    needsCompaction = true;
    coroutine.destroy();
}

void RoutineScheduler::Compact() {
    if (depth > 0 || !needsCompaction) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const Entry& e) {
                                     if (e.coroutine) return false;
                                     --OwnedIn(e.ownerSlot);
                                     return true;
                                 }),
                  entries.end());
    needsCompaction = false;
}

}  // namespace engine
