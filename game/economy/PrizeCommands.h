// The commands that change the currencies. Each change command adds a signed amount and then sends the change as a
// PrizeStruct event (after the currency's own listeners have run); none refuses a result below zero.
#pragma once

#include "game/core/AbstractParameterCommand.h"
#include "game/core/ICommand.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge::PlayerInfo {

// Adds to gold; the parameter's prize is ignored and the event names Gold.
class ChangeGoldCommand : public AbstractParameterCommand<PrizeStruct> {
protected:
    void OnExecute(PrizeStruct parameter) override;
};

// Adds to diamonds; the parameter's prize is ignored and the event names Diamond.
class ChangeDiamondCommand : public AbstractParameterCommand<PrizeStruct> {
protected:
    void OnExecute(PrizeStruct parameter) override;
};

// Adds to the currency the parameter names and sends the parameter as the event; any other prize does nothing.
class ChangePrizeCommand : public AbstractParameterCommand<PrizeStruct> {
protected:
    void OnExecute(PrizeStruct parameter) override;
};

// Sets both currencies to 0, without an event.
class ClearPrizeCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace ringmerge::PlayerInfo
