// Runs started routines: resumes each once per frame when what it waits for has come, and stops routines by
// handle, by name or by owner. Owned by the scene; routines are stepped after the per-frame updates.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over and runs its first step before returning. `ownerSlot` (a scene object's instance slot,
    // or 0 for none) only groups routines for StopOwnedBy. An empty handle when the routine was already started or
    // finished at once.
    RoutineHandle Start(Routine&& routine, uint32_t ownerSlot, std::string_view name = {});

    void Stop(RoutineHandle handle);
    // Stops every running routine started under this name by this owner.
    void Stop(uint32_t ownerSlot, std::string_view name);
    void StopOwnedBy(uint32_t ownerSlot);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Resumes the routines whose wait is over; `deltaTime` is the frame's scaled time.
    void Step(float deltaTime);

private:
    struct Entry {
        Routine::Coroutine coroutine;
        uint64_t id = 0;
        uint32_t ownerSlot = 0;
        std::string name;
        bool running = false;  // inside a step right now: it is destroyed when it next suspends
        bool stopRequested = false;
    };

    void Resume(size_t index);
    void StopAt(size_t index);
    bool IsDue(Routine::promise_type& promise, float deltaTime);
    void Compact();
    uint32_t& OwnedIn(uint32_t ownerSlot) { return owned[ownerSlot % owned.size()]; }

    std::vector<Entry> entries;
    // How many entries have an owner slot in each bucket (slot modulo the count): most components disabled own no
    // routine, and an empty bucket spares StopOwnedBy its walk over every entry.
    std::array<uint32_t, 256> owned{};
    int depth = 0;
    bool needsCompaction = false;
};

}  // namespace engine
