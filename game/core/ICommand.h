// The command role: an operation that changes state, run at once by its send. A command may get models, systems and
// utilities and send events, commands and queries.
#pragma once

#include "game/core/Capabilities.h"
#include "game/core/CommandExtensions.h"
#include "game/core/QueryExtensions.h"

namespace ringmerge {

// What every kind of command may reach, whatever its execute operation looks like.
class ICommandRole : public virtual ICanSetArchitecture,
                     public ICanGetModel,
                     public ICanGetSystem,
                     public ICanGetUtility,
                     public ICanSendEvent,
                     public CommandExtensions,
                     public QueryExtensions {};

class ICommand : public ICommandRole {
public:
    virtual void Execute() = 0;
};

class AbstractCommand : public ICommand, public ArchitectureMember {
public:
    void Execute() final { OnExecute(); }

protected:
    virtual void OnExecute() = 0;
};

}  // namespace ringmerge
