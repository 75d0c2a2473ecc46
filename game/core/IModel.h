// The model role: game state, usually as bindable properties bound to storage. A model is initialised once by its
// architecture and may get utilities and send events.
#pragma once

#include "game/core/Capabilities.h"

namespace ringmerge {

class IModel : public virtual ICanSetArchitecture, public ICanGetUtility, public ICanSendEvent {
public:
    // Called once by the architecture, after every earlier-registered model and before any system.
    virtual void Init() = 0;
};

class AbstractModel : public IModel, public ArchitectureMember {
public:
    void Init() final { OnInit(); }

protected:
    virtual void OnInit() = 0;
};

}  // namespace ringmerge
