#include "app/popups/CurrencySelectPopupUI.h"

#include "app/popups/GameItemBuyPanel.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/LocalizeTextComponent.h"
#include "rules/presentation/ShopController.h"

namespace qel {

void CurrencySelectPopupUI::OnWake()
{
    if (GameItemBuyPanel* panel = panel1.Get())
        _buy1 = panel->OnBuy().Subscribe([this] { Buy(0); });
    if (GameItemBuyPanel* panel = panel2.Get())
        _buy2 = panel->OnBuy().Subscribe([this] { Buy(1); });
}

void CurrencySelectPopupUI::OnDestroyed()
{
    if (GameItemBuyPanel* panel = panel1.Get())
        panel->OnBuy().Unsubscribe(_buy1);
    if (GameItemBuyPanel* panel = panel2.Get())
        panel->OnBuy().Unsubscribe(_buy2);
    DirtyWindow::OnDestroyed();
}

void CurrencySelectPopupUI::Validate()
{
    LocalizeTextComponent* heading = title.Get();
    if (ITextComponent* text = heading ? heading->Owner().Get<ITextComponent>() : nullptr)
        text->SetText(data().title);
    const auto& offers = data().offers;
    // A panel shows the first price of its offer; an offer without a price leaves it empty.
    const auto firstPrice = [](const CurrentShopOffer* offer) {
        std::vector<GameItemCount> cost = offer ? offer->Cost() : std::vector<GameItemCount>{};
        if (cost.size() > 1)
            cost.resize(1);
        return cost;
    };
    // A panel without an offer is hidden: its buy button would close the popup and buy nothing.
    if (GameItemBuyPanel* panel = panel1.Get()) {
        if (!offers.empty())
            panel->SetData(firstPrice(offers[0].get()));
        panel->Owner().SetActive(!offers.empty());
    }
    if (GameItemBuyPanel* panel = panel2.Get()) {
        if (offers.size() >= 2)
            panel->SetData(firstPrice(offers[1].get()));
        panel->Owner().SetActive(offers.size() >= 2);
    }
    if (heading) {
        const FormatArg args[] = {FormatArg(data().title)};
        heading->Format(args);
    }
}

void CurrencySelectPopupUI::Buy(std::size_t offer)
{
    // Both panels tapped before the popup is gone (two fingers): one purchase only.
    if (_bought)
        return;
    _bought = true;
    // Copied: closing destroys the popup at the end of the frame, not before the purchase.
    const Data chosen = data();
    Hide();
    if (offer < chosen.offers.size() && chosen.buy)
        chosen.buy(chosen.offers[offer]);
}

void CurrencySelectPopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("panel1", panel1);
    visitor.Field("panel2", panel2);
    visitor.Field("title", title);
}

} // namespace qel
