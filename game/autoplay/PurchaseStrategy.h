// How the built-in player picks its next purchase. `Flow` buys what adds the most gold per second for its price,
// counting the wait to afford it, what the purchase leads to and the slot it keeps free for the rewards' units;
// `Order` keeps a fixed habit: a merge, else a unit, else the cheaper of the two upgrades.
#pragma once

#include <optional>

#include "game/autoplay/Shop.h"

namespace ringmerge {

enum class Strategy { Flow, Order };

// The purchase to make now, or none to save up.
std::optional<Purchase> Choose(Strategy strategy, const Shop& shop);

// For each open offer with a gain: seconds to save up its price (with what it leads to) at the shop's income, plus
// seconds for its gain to earn that price back; the smallest wins. When the winner is not affordable yet, the
// affordable offer that earns its own price back soonest is bought meanwhile, if it does so before the winner could
// be bought (so it does not put the winner off). A unit that would take a slot kept for the rewards is not bought,
// unless it completes three level-1 units for a merge.
std::optional<Purchase> ChooseByFlow(const Shop& shop);
// A merge the gold covers, else a unit it covers, else the cheaper upgrade once the gold covers it.
std::optional<Purchase> ChooseInOrder(const Shop& shop);

}  // namespace ringmerge
