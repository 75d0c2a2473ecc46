// Names a game component class for templates by its full class name ("BufferPool.Pool"), so that the name a template
// writes is the one the log tags show.
#pragma once

#include "engine/resources/ComponentRegistry.h"
#include "game/core/TypeName.h"

namespace ringmerge {

template <typename T>
void RegisterComponent() {
    engine::ComponentRegistry::Register<T>(TypeName<T>());
}

}  // namespace ringmerge
