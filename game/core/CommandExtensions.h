// The command sends offered to everything that may send commands (commands and controllers). Each asks the sender
// for its architecture and performs the send of the same name there; the behaviour lives in IArchitecture.
#pragma once

#include <type_traits>
#include <utility>

#include "game/core/Capabilities.h"
#include "game/core/ICanSetData.h"

namespace ringmerge {

class CommandExtensions : public virtual IBelongToArchitecture {
public:
    template <typename TCommand>
    void SendCommand(TCommand&& command) const {
        GetArchitecture()->SendCommand(std::forward<TCommand>(command));
    }
    template <typename TCommand>
    void SendCommand() const {
        GetArchitecture()->SendCommand<TCommand>();
    }
    template <typename TCommand>
    void SendCommandFromPool() const {
        GetArchitecture()->SendCommandFromPool<TCommand>();
    }
    template <typename TCommand, typename TP = typename TCommand::Parameter>
    void SendParameterCommand(std::type_identity_t<TP> parameter, bool fromPool) const {
        GetArchitecture()->SendParameterCommand<TCommand, TP>(std::move(parameter), fromPool);
    }
    template <typename TCommand, typename TP = typename TCommand::Parameter>
    void SendCommand(std::type_identity_t<TP> parameter, bool fromPool) const {
        GetArchitecture()->SendCommand<TCommand, TP>(std::move(parameter), fromPool);
    }
    template <typename TCommand>
    void SendCommand(const ICommandParameter& parameter, bool fromPool) const {
        GetArchitecture()->SendCommand<TCommand>(parameter, fromPool);
    }
};

}  // namespace ringmerge
