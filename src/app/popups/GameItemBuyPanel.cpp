/*
 * Turns a click on the button into the panel's buy event, leaving the price text to the base
 * class.
 */
#include "app/popups/GameItemBuyPanel.h"

#include "engine/prefabs/FieldVisitor.h"
#include "ui/controls/Button.h"

namespace qel {

void GameItemBuyPanel::OnWake()
{
    if (Button* button = buy.Get())
        button->ClickEvent = [this] { _onBuy.Raise(); };
}

void GameItemBuyPanel::VisitFields(FieldVisitor& visitor)
{
    // Keeps the base's `label` field visited too.
    MultipleCostUI::VisitFields(visitor);
    visitor.Field("buy", buy);
}

} // namespace qel
