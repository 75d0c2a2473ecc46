// The two ways of choosing from the shop.
#include "game/autoplay/PurchaseStrategy.h"

#include <limits>

namespace ringmerge {
namespace {

// Compares with the offer's own price only; roomPrice counts in the ranking but does not hold back
// the purchase.
bool Covers(const Shop& shop, Purchase which) {
    const Offer& offer = shop[which];
    return offer.open && shop.gold >= offer.price;
}

double Infinite() {
    return std::numeric_limits<double>::infinity();
}

// Seconds to save up `price` from the shop's gold at its income.
double WaitFor(const Shop& shop, double price) {
    const double shortfall = price - shop.gold;
    if (shortfall <= 0.0) return 0.0;
    return shop.income > 0.0 ? shortfall / shop.income : Infinite();
}

// Seconds until `offer` has paid for itself, from now: saving up, then earning its price back.
double SecondsToRepay(const Shop& shop, const Offer& offer) {
    const double price = offer.price + offer.followPrice;
    const double gain = offer.gain + offer.followGain;
    if (!offer.open || gain <= 0.0) return Infinite();
    return WaitFor(shop, price) + price / gain;
}

// The rules allow it and it leaves the slots kept for the rewards free.
bool Allowed(const Shop& shop, Purchase which) {
    if (!shop[which].open) return false;
    return which != Purchase::Unit || shop.freeSlots - 1 >= shop.reservedSlots || shop.unitMakesMerge;
}

}  // namespace

std::optional<Purchase> Choose(Strategy strategy, const Shop& shop) {
    return strategy == Strategy::Flow ? ChooseByFlow(shop) : ChooseInOrder(shop);
}

std::optional<Purchase> ChooseByFlow(const Shop& shop) {
    std::optional<Purchase> best;
    double bestSeconds = Infinite();
    double bestPrice = 0.0;
    for (size_t i = 0; i < PurchaseCount; ++i) {
        const auto which = static_cast<Purchase>(i);
        if (!Allowed(shop, which)) continue;
        const double seconds = SecondsToRepay(shop, shop[which]);
        if (seconds < bestSeconds) {
            best = which;
            bestSeconds = seconds;
            bestPrice = shop[which].price + shop[which].followPrice;
        }
    }
    if (const Purchase step = shop[Purchase::Merge].open ? Purchase::Merge : Purchase::Unit;
        Allowed(shop, step) && SecondsToRepay(shop, shop.climb) < bestSeconds) {
        best = step;
        bestPrice = shop.climb.price + shop.climb.followPrice;
    }
    if (!best || Covers(shop, *best)) return best;
    // Meanwhile: what repays itself before the saving for the best is done.
    const double saving = WaitFor(shop, bestPrice);
    std::optional<Purchase> meanwhile;
    double soonest = saving;
    for (size_t i = 0; i < PurchaseCount; ++i) {
        const auto which = static_cast<Purchase>(i);
        const Offer& offer = shop[which];
        if (!Allowed(shop, which) || !Covers(shop, which) || offer.gain <= 0.0) continue;
        const double repays = offer.price / offer.gain;
        if (repays < soonest) {
            meanwhile = which;
            soonest = repays;
        }
    }
    return meanwhile;
}

std::optional<Purchase> ChooseInOrder(const Shop& shop) {
    if (Covers(shop, Purchase::Merge)) return Purchase::Merge;
    if (Covers(shop, Purchase::Unit)) return Purchase::Unit;
    const Offer& capacity = shop[Purchase::Capacity];
    // The cheaper upgrade is picked before looking at the gold, and a tie goes to Capacity.
    const Purchase upgrade =
        capacity.open && capacity.price <= shop[Purchase::Income].price ? Purchase::Capacity : Purchase::Income;
    if (Covers(shop, upgrade)) return upgrade;
    return std::nullopt;
}

}  // namespace ringmerge
