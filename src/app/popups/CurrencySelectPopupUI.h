#pragma once

#include "engine/core/Ref.h"
#include "foundation/core/Event.h"
#include "ui/widgets/DirtyWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class CurrentShopOffer;
class GameItemBuyPanel;
class LocalizeTextComponent;

// The data of the currency choice: its title (the thing bought), the offers that sell it and
// what buying one does.
struct CurrencySelectPopupData {
    std::string title;
    std::vector<std::shared_ptr<const CurrentShopOffer>> offers;
    std::function<void(const std::shared_ptr<const CurrentShopOffer>&)> buy;
};

// The choice between two currencies for one purchase: the first two offers, each on its panel
// with its first price (further offers are not shown; a panel without an offer is hidden);
// buying on a panel closes the popup and then buys that panel's offer, once per popup however
// many buy taps arrive before it is gone. Opened with WindowsUI::ShowWindow and its data.
// Main thread only.
class CurrencySelectPopupUI final : public DirtyWindow<CurrencySelectPopupData> {
public:
    using Data = CurrencySelectPopupData;

    void VisitFields(FieldVisitor& visitor) override;

    Ref<GameItemBuyPanel> panel1;
    Ref<GameItemBuyPanel> panel2;
    Ref<LocalizeTextComponent> title; // its localized pattern takes the title as {0}

protected:
    void OnWake() override;
    void OnDestroyed() override;
    void Validate() override;

private:
    void Buy(std::size_t offer);

    EventToken _buy1 = 0;
    EventToken _buy2 = 0;
    bool _bought = false; // a purchase was made; the popup is closing
};

} // namespace qel
