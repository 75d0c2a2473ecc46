// The system role: rules that span models. A system is initialised once, after every model, and may get models,
// systems and utilities and register for and send events.
#pragma once

#include "game/core/Capabilities.h"

namespace ringmerge {

class ISystem : public virtual ICanSetArchitecture,
                public ICanGetModel,
                public ICanGetSystem,
                public ICanGetUtility,
                public ICanRegisterEvent,
                public ICanSendEvent {
public:
    // Called once by the architecture; every model is initialised by then.
    virtual void Init() = 0;
};

class AbstractSystem : public ISystem, public ArchitectureMember {
public:
    void Init() final { OnInit(); }

protected:
    virtual void OnInit() = 0;
};

}  // namespace ringmerge
