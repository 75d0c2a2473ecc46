// Starts and stops stepped routines for objects that are not scene components, on one scene singleton.
#pragma once

#include <string_view>

#include "engine/routine/Routine.h"
#include "game/core/SingletonComponent.h"

namespace ringmerge {

class CoDelegator : public SingletonComponent<CoDelegator> {
public:
    static engine::RoutineHandle StartRoutine(engine::Routine&& routine, std::string_view name = {}) {
        return Instance().Component::StartRoutine(std::move(routine), name);
    }
    static void StopRoutine(const engine::Routine& routine) { Instance().Component::StopRoutine(routine); }
    static void StopRoutine(engine::RoutineHandle handle) { Instance().Component::StopRoutine(handle); }
    static void StopRoutine(std::string_view name) { Instance().Component::StopRoutine(name); }
};

}  // namespace ringmerge
