// The utility role: a service held by the architecture (the typed storages). The architecture asks nothing of it
// beyond knowing which architecture holds it.
#pragma once

#include "game/core/Capabilities.h"

namespace ringmerge {

class IUtility : public ArchitectureMember {};

}  // namespace ringmerge
