// The four purchases of the main window. Each charges its price in gold and then applies its board rule; when the
// gold does not cover the price, the player is told and the same rule is offered for a rewarded advert instead.
#pragma once

#include "game/core/ICommand.h"

namespace ringmerge {

class Command_AddItem : public AbstractCommand {
protected:
    void OnExecute() override;
};

class Command_MergeItem : public AbstractCommand {
protected:
    void OnExecute() override;
};

class Command_IncomeUp : public AbstractCommand {
protected:
    void OnExecute() override;
};

class Command_CapacityUp : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace ringmerge
