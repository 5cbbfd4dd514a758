/*
 * Binds the shared UI configuration to its authored field names and publishes it when the object
 * wakes. From then on other code reaches the templates through `current`, while the loading
 * overlay is handed its own.
 */
#include "ui/facade/UIGameInfo.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/session/GameSession.h"
#include "ui/loading/Loading.h"

namespace qel {

Ref<UIGameInfo> UIGameInfo::current;

void FirstGamesHelperConfig::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("firstGameShowPlayButtonHand", firstGameShowPlayButtonHand);
    visitor.Field("lastGameShowPlayButtonHand", lastGameShowPlayButtonHand);
    visitor.Field("skipCustomizationGamesCount", skipCustomizationGamesCount);
}

// The strings are the names of the authored fields, so they have to stay in step with the data
// when a member is renamed.
void UIGameInfo::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("floatingText", floatingText);
    visitor.Field("floatingNumbersText", floatingNumbersText);
    visitor.Field("hexEffect", hexEffect);
    visitor.Field("faceDamageEffect", faceDamageEffect);
    visitor.Field("loading", loading);
    visitor.Field("canPlaceCardEffect", canPlaceCardEffect);
    visitor.Field("pointerEffect", pointerEffect);
    visitor.Field("cardExpandedPopup", cardExpandedPopup);
    visitor.Field("cardExpandedOverlay", cardExpandedOverlay);
    visitor.Field("soundConfig", soundConfig);
    visitor.Field("slotPointer", slotPointer);
    visitor.Field("tooltipTemplate", tooltipTemplate);
    visitor.Field("uiAnimations", uiAnimations);
    visitor.Field("firstGamesHelperConfig", firstGamesHelperConfig);
    visitor.Field("cardPopup", cardPopup);
    visitor.Field("currencySelectPopup", currencySelectPopup);
}

// If a second object wakes, it replaces the first both as `current` and as the source of the
// loading template. The earlier object is not destroyed here.
void UIGameInfo::OnWake()
{
    GameSession::PreserveOnLoad(Owner());
    current = this;
    // This is the one point where the class hands the template over, so `loading` must already
    // hold its authored value.
    Loading::defaultGO = loading;
}

} // namespace qel
