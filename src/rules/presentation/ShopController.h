#pragma once

#include "foundation/data/GameItemCount.h"

#include <memory>
#include <string>
#include <vector>

namespace qel {

class CardDescription;

// One offer as the shop holds it; the economy defines the concrete offers.
class CurrentShopOffer {
public:
    virtual ~CurrentShopOffer() = default;
    // The wrapped offer definition's id.
    virtual std::string OfferId() const = 0;
    // The wrapped offer definition's price, in its order (empty: paid through the store).
    virtual std::vector<GameItemCount> Cost() const { return {}; }
};

// The shop as the rules see it: the economy's controller derives from it and makes itself
// current.
class ShopController {
public:
    virtual ~ShopController() = default;

    // The offers available now, in the shop's order.
    virtual std::vector<std::shared_ptr<const CurrentShopOffer>> AvailableOffers() const = 0;

    // Null when there is none; the economy owns it.
    static ShopController* Current();
    static void SetCurrent(ShopController* controller);

    // A new list of the current controller's available offers whose id begins with the card's
    // unique id; empty when none or without a current controller.
    static std::vector<std::shared_ptr<const CurrentShopOffer>> GetCardOffers(const CardDescription& card);
};

}  // namespace qel
