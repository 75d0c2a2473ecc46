// What the main window sells at this moment, read from the board's rules and the price queries: for each purchase,
// whether the rules allow it now, its price and the income per second it would add.
#pragma once

#include <array>
#include <cstddef>

namespace ringmerge {

class App;

enum class Purchase { Merge, Unit, Capacity, Income };
inline constexpr size_t PurchaseCount = 4;

struct Offer {
    // The rules allow it now; only then is its price asked.
    bool open = false;
    double price = 0.0;
    // The rise of the shop's income per second once bought.
    double gain = 0.0;
    // On a full board a merge or a capacity level also makes room for units: their price and gain.
    double roomPrice = 0.0;
    double roomGain = 0.0;
};

struct Shop {
    double gold = 0.0;
    // The gold the board earns per second: the game's income rate times the income level's gold ratio (the ratio
    // that the world's gold credits are multiplied by, buffs aside).
    double income = 0.0;
    std::array<Offer, PurchaseCount> offers{};
    // The climb to a unit above the highest level reached: all the merges and level-1 units it takes from the board
    // as it stands, against what the new level brings (its unit and, with adverts ready, the unit the announcement
    // gives and the better units that flying rewards grant over RewardHorizon). Its next step is a merge, else a
    // unit. Closed at the top level.
    Offer climb;

    // Seconds of flying rewards that a new highest level is credited with.
    static constexpr double RewardHorizon = 600.0;

    Offer& operator[](Purchase which) { return offers[static_cast<size_t>(which)]; }
    const Offer& operator[](Purchase which) const { return offers[static_cast<size_t>(which)]; }

    // The shop of the running game. With `advertsReady`, a merge that reaches a new highest level also counts the
    // unit of that level the announcement gives for an advert.
    static Shop Read(App& app, bool advertsReady);
};

}  // namespace ringmerge
