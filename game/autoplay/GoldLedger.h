// A run's accounts of both currencies: every rise of the gold is earned from the source that names itself at that
// moment (GoldSource), every fall is spent; diamonds are split into earned and spent alike.
#pragma once

#include <array>

#include "game/core/UnRegisterHandle.h"
#include "game/economy/GoldSource.h"

namespace ringmerge {

namespace PlayerInfo {
class GoldModule;
}

class GoldLedger {
public:
    GoldLedger() = default;
    GoldLedger(const GoldLedger&) = delete;
    GoldLedger& operator=(const GoldLedger&) = delete;
    ~GoldLedger();

    // Starts counting from the purse's present balances.
    void Attach(PlayerInfo::GoldModule& purse);
    bool Attached() const { return attached; }

    double Earned() const;
    double Earned(GoldSource source) const { return earned[static_cast<size_t>(source)]; }
    double Spent() const { return spent; }
    double DiamondsEarned() const { return diamondsEarned; }
    double DiamondsSpent() const { return diamondsSpent; }

private:
    std::array<UnRegisterHandle, 2> handles;
    bool attached = false;
    double gold = 0.0;
    double diamonds = 0.0;
    std::array<double, GoldSourceCount> earned{};
    double spent = 0.0;
    double diamondsEarned = 0.0;
    double diamondsSpent = 0.0;
};

}  // namespace ringmerge
