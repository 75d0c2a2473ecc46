// How the built-in player picks its next purchase. `Value` buys what pays for itself soonest, counting the wait to
// afford it; `Order` keeps a fixed habit: a merge, else a unit, else the cheaper of the two upgrades.
#pragma once

#include <optional>

#include "game/autoplay/Shop.h"

namespace ringmerge {

enum class Strategy { Value, Order };

// The purchase to make now, or none to save up.
std::optional<Purchase> Choose(Strategy strategy, const Shop& shop);

// For each open offer with a gain: seconds to save up its price (with the room it makes) at the shop's income, plus
// seconds for its gain to earn that price back; the smallest wins, and is bought once the gold covers its own price.
std::optional<Purchase> ChooseByValue(const Shop& shop);
// A merge the gold covers, else a unit it covers, else the cheaper upgrade once the gold covers it.
std::optional<Purchase> ChooseInOrder(const Shop& shop);

}  // namespace ringmerge
