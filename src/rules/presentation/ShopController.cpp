/*
 * Keeps the process's current shop in one atomic pointer, without owning it, and picks a card's
 * offers from that shop by id prefix.
 */
#include "rules/presentation/ShopController.h"

#include "rules/cards/CardDescription.h"

#include <atomic>

namespace qel {

namespace {
std::atomic<ShopController*> g_current{nullptr};
}

ShopController* ShopController::Current() { return g_current.load(std::memory_order_acquire); }

// The release store pairs with the acquire load in Current, so a thread that sees the pointer sees
// the controller's earlier writes.
void ShopController::SetCurrent(ShopController* controller) { g_current.store(controller, std::memory_order_release); }

std::vector<std::shared_ptr<const CurrentShopOffer>> ShopController::GetCardOffers(const CardDescription& card)
{
    std::vector<std::shared_ptr<const CurrentShopOffer>> result;
    ShopController* shop = Current();
    if (shop == nullptr)
        return result;
    const std::string& prefix = card.UniqueKind();
    // The list is returned by value, so matching offers can be moved out.
    for (auto& offer : shop->AvailableOffers())
        if (offer != nullptr && offer->OfferId().starts_with(prefix))
            result.push_back(std::move(offer));
    return result;
}

}  // namespace qel
