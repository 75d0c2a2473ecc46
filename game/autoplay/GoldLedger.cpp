// Turning each change of the purse into an earning or a spending.
#include "game/autoplay/GoldLedger.h"

#include <numeric>

#include "game/economy/GoldModule.h"

namespace ringmerge {

// Books the purse's changes by comparing each new balance with the last one seen. The opening
// balances are stored before the callbacks are registered, so what the purse already held is not
// taken for earnings.
void GoldLedger::Attach(PlayerInfo::GoldModule& purse) {
    attached = true;
    gold = purse.Gold.Value();
    diamonds = purse.Diamond.Value();
    handles[0] = purse.Gold.Register([this](double now) {
        const double change = now - gold;
        gold = now;
        // A fall from 100 to 70 gives a change of -30, and subtracting it raises spent by 30.
        if (change > 0.0)
            earned[static_cast<size_t>(GoldSourceScope::Current())] += change;
        else
            spent -= change;
    });
    handles[1] = purse.Diamond.Register([this](double now) {
        const double change = now - diamonds;
        diamonds = now;
        if (change > 0.0)
            diamondsEarned += change;
        else
            diamondsSpent -= change;
    });
}

GoldLedger::~GoldLedger() {
    // The callbacks capture this, so they must not outlive the ledger.
    for (UnRegisterHandle& handle : handles)
        handle.UnRegister();
}

double GoldLedger::Earned() const {
    return std::accumulate(earned.begin(), earned.end(), 0.0);
}

}  // namespace ringmerge
