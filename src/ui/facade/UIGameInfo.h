#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace qel {

class FieldVisitor;

// A record with no fields; nothing reads it.
struct UIAnimationsConfig {
    void VisitFields(FieldVisitor&) {}
};

// First-games settings. Only skipCustomizationGamesCount is read (the arena screen).
struct FirstGamesHelperConfig {
    std::int32_t firstGameShowPlayButtonHand = 0;
    std::int32_t lastGameShowPlayButtonHand = 0;
    std::int32_t skipCustomizationGamesCount = 0;
    void VisitFields(FieldVisitor& visitor);
};

// The scene object holding the client's shared UI configuration: templates (prefab resource
// paths) of effects, popups, the loading overlay and the floating texts, the sound asset and the
// first-games settings. When it wakes it survives scene loads, becomes `current` and gives the
// loading overlay its template. Every field is authored. Main thread only.
class UIGameInfo final : public Component {
public:
    // The object that woke last (none once destroyed, e.g. by a game reload).
    static Ref<UIGameInfo> current;

    AssetPath floatingText;
    AssetPath floatingNumbersText;
    AssetPath hexEffect;
    AssetPath faceDamageEffect; // an ability-animation asset
    AssetPath loading;
    AssetPath canPlaceCardEffect;
    AssetPath pointerEffect;
    AssetPath cardExpandedPopup;
    AssetPath cardExpandedOverlay;
    AssetPath soundConfig;      // the sound and music asset
    AssetPath slotPointer;
    AssetPath tooltipTemplate;
    UIAnimationsConfig uiAnimations;
    FirstGamesHelperConfig firstGamesHelperConfig;
    AssetPath cardPopup;
    AssetPath currencySelectPopup;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
};

} // namespace qel
