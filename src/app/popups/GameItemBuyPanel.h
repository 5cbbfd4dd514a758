#pragma once

#include "app/popups/MultipleCostUI.h"
#include "foundation/core/Event.h"

namespace qel {

class Button;

// A price with a buy button: a click raises OnBuy (to every subscriber, in subscription order);
// the panel itself buys nothing. Main thread only.
class GameItemBuyPanel final : public MultipleCostUI {
public:
    Event<>& OnBuy() { return _onBuy; }

    void VisitFields(FieldVisitor& visitor) override;

    Ref<Button> buy;

protected:
    void OnWake() override;

private:
    Event<> _onBuy;
};

} // namespace qel
