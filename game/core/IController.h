// The controller role of views, windows and scene components: they may get models, systems and utilities, send
// commands and queries and register for events. A controller holds no architecture of its own; Controller<TArch>
// reaches the one instance through TArch's accessor (the composition root in the game, a test architecture in tests).
#pragma once

#include "game/core/Capabilities.h"
#include "game/core/CommandExtensions.h"
#include "game/core/QueryExtensions.h"

namespace ringmerge {

class IController : public ICanGetModel,
                    public ICanGetSystem,
                    public ICanGetUtility,
                    public ICanRegisterEvent,
                    public CommandExtensions,
                    public QueryExtensions {};

// Reaching the architecture from a controller may be its first access, which creates and initialises it.
template <typename TArch>
class Controller : public IController {
public:
    IArchitecture* GetArchitecture() const final { return &TArch::Instance(); }
};

}  // namespace ringmerge
