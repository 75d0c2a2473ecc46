// What the main window sells at this moment, read from the board's rules and the price queries: for each purchase,
// whether the rules allow it now, its price and the gold per second it would add.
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
    // What the purchase leads to, priced and gained as a whole with it: the level-1 units that fill the room a merge
    // or a capacity level makes on a full board, and the further merges a merge's unit completes.
    double followPrice = 0.0;
    double followGain = 0.0;
};

// What the player sees beside the prices.
struct ShopSight {
    // Rewarded adverts play: announcements and flying rewards pay.
    bool advertsReady = false;
    // The convoy last reached the build station with a full load: hauling, not shooting, limits the gold.
    bool haulLimited = false;
};

struct Shop {
    double gold = 0.0;
    // The gold the board earns per second: every hit pays its damage in gold, at once on a gold producer, or as the
    // materials it drops once they reach the build site (most of the gold), times the income level's gold ratio.
    double income = 0.0;
    std::array<Offer, PurchaseCount> offers{};
    // The climb to a unit above the highest level reached: all the merges and level-1 units it takes from the board
    // as it stands, against what the new level brings (its unit and, with adverts ready, the unit the announcement
    // gives and the better units that flying rewards grant over RewardHorizon). Its next step is a merge, else a
    // unit. Closed at the top level.
    Offer climb;
    // Slots the board has left, and those of them kept free for the units flying rewards grant (a reward of a unit
    // is only offered while the board has room).
    int freeSlots = 0;
    int reservedSlots = 0;
    // A unit bought now completes three level-1 units, so that a merge can follow and free two slots.
    bool unitMakesMerge = false;

    // Seconds of flying rewards that a new highest level is credited with.
    static constexpr double RewardHorizon = 600.0;
    // From this highest level on, with adverts ready, a slot is kept for the rewards' units.
    static constexpr int ReserveFromLevel = 5;

    Offer& operator[](Purchase which) { return offers[static_cast<size_t>(which)]; }
    const Offer& operator[](Purchase which) const { return offers[static_cast<size_t>(which)]; }

    // The shop of the running game.
    static Shop Read(App& app, ShopSight sight);
};

}  // namespace ringmerge
