// A command whose execution takes one parameter. The parameter exists only for the call, so the pooled object of a
// parameter command is safe to reuse, even from a nested send of the same type.
#pragma once

#include <utility>

#include "game/core/ICommand.h"

namespace ringmerge {

template <typename TP>
class AbstractParameterCommand : public ICommandRole, public ArchitectureMember {
public:
    using Parameter = TP;

    void Execute(TP parameter) { OnExecute(std::move(parameter)); }

protected:
    virtual void OnExecute(TP parameter) = 0;
};

}  // namespace ringmerge
