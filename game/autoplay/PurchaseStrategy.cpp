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

// Seconds until `offer` has paid for itself, from now: saving up, then earning its price back.
double SecondsToRepay(const Shop& shop, const Offer& offer) {
    const double price = offer.price + offer.roomPrice;
    const double gain = offer.gain + offer.roomGain;
    // Infinity keeps closed or gainless offers from winning, and also avoids dividing by a zero
    // gain.
    if (!offer.open || gain <= 0.0) return std::numeric_limits<double>::infinity();
    const double shortfall = price - shop.gold;
    double wait = 0.0;
    // With gold 50, income 10, price 100 and gain 5, the wait is 5 s and earning back takes 20 s,
    // so 25 s.
    if (shortfall > 0.0) wait = shop.income > 0.0 ? shortfall / shop.income : std::numeric_limits<double>::infinity();
    return wait + price / gain;
}

}  // namespace

std::optional<Purchase> Choose(Strategy strategy, const Shop& shop) {
    return strategy == Strategy::Value ? ChooseByValue(shop) : ChooseInOrder(shop);
}

std::optional<Purchase> ChooseByValue(const Shop& shop) {
    std::optional<Purchase> best;
    double bestSeconds = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < PurchaseCount; ++i) {
        const auto which = static_cast<Purchase>(i);
        const double seconds = SecondsToRepay(shop, shop[which]);
        // Strictly less, so a tie keeps the earlier purchase and infinity leaves `best` empty.
        if (seconds < bestSeconds) {
            best = which;
            bestSeconds = seconds;
        }
    }
    // The climb is a goal, not a button, so it is turned into its next step.
    if (SecondsToRepay(shop, shop.climb) < bestSeconds)
        best = shop[Purchase::Merge].open ? Purchase::Merge : Purchase::Unit;
    // A cheaper runner-up is not bought instead, as that would delay the best one.
    if (best && !Covers(shop, *best)) return std::nullopt;
    return best;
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
