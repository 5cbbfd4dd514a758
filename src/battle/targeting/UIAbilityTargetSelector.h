#pragma once

#include "rules/presentation/ITargetSelectorUI.h"

namespace qel {

class Card;
struct CardAbility;

// The target selector of the card the local player is dragging: until the player lets go over
// an acceptable place it has no targets; then exactly the chosen one. Holds the card's aiming
// slot (PlayCard::FindAbilityForTargeting) and the card, both owned elsewhere (catalogue,
// board) and outliving the card play that owns the selector. Main thread only.
class UIAbilityTargetSelector final : public ITargetSelectorUI {
public:
    explicit UIAbilityTargetSelector(Card& card);

    const CardAbility* GetCardAbility() const { return _cardAbility; }
    Card& SourceCard() const { return *_sourceCard; }
    GameEntity* SelectedTarget() const { return _selectedTarget; }

    // False (no list) until a target was selected; then the selected target alone.
    bool GetTargets(std::vector<GameEntity*>& targets) override;
    // The dragged-card animation when the aiming slot needs a chosen target, the global-play
    // one otherwise.
    std::shared_ptr<ICompletableAnimation> GetSelectAction() override;
    // Null target: the silent refusal; else PlayCard::CanPlayAt.
    GameError CanSelectTarget(GameEntity* target) override;
    // CanSelectTarget; on success the target is remembered.
    GameError SelectTarget(GameEntity* target) override;
    void GetAffectedEntites(GameEntity* selectedTarget, std::vector<GameEntity*>& addTo) override;
    void GetAffectedSlots(GameEntity* selectedTarget, std::vector<CardLocation>& slots) override;

private:
    const CardAbility* _cardAbility = nullptr; // the catalogue's; null for a card without on-cast slots
    Card* _sourceCard = nullptr;               // the board's
    GameEntity* _selectedTarget = nullptr;     // the board's; null until chosen
};

} // namespace qel
