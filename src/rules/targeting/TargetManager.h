#pragma once

#include <span>
#include <vector>

namespace qel {

class Card;
struct CardAbility;
class CardLocation;
class GameEntity;
class ITargetSelectorUI;

// Targeting for the player dragging a card on the client: the selector of the card being
// played, the quarter under the pointer, and what the card would affect there. Process-wide
// state, used only from the client's main thread. The pointer, camera and board view are
// reached through the input service and the board view interface; headless hosts have neither
// and get no candidates.
class TargetManager {
public:
    // The selector of the card the local player is playing (owned by the battle view); null
    // when no card is being aimed.
    static ITargetSelectorUI* CurrentTargetSelector();
    static void SetUITargetSelector(ITargetSelectorUI* selector);
    // Clears the current selector (the flag is not used).
    static void FinishSelection(bool canceled);

    // The pointer is above the local hero's castle line (over the table, not the hand).
    static bool IsAtPlayableScreenPart();
    // The quarter under the pointer that the current selector accepts (or would accept with
    // no targets); null when none.
    static GameEntity* GetPossibleTarget();
    // Entities the card's on-cast and attack slots would affect with `selectedTarget`
    // appended to `addTo` (entities owned by the board).
    static void GetAffectedEntites(Card& sourceCard, GameEntity* selectedTarget,
                                   std::vector<GameEntity*>& addTo);
    // The same rules over the given slots only, evaluated from `future` (the place the card
    // will take; null = where it stands). Used to weigh one ability.
    static void GetAffectedEntites(Card& sourceCard, std::span<const CardAbility* const> abilities,
                                   GameEntity* selectedTarget, const CardLocation* future,
                                   std::vector<GameEntity*>& addTo);
    // Table slots the card would affect, appended to `addTo`.
    static void GetAffectedSlots(Card& sourceCard, GameEntity* selectedTarget,
                                 std::vector<CardLocation>& addTo);

    // The 16 table slots: Player1 then Player2; left line then right; index 0 to 3.
    static const std::vector<CardLocation>& AllTableLocations();
};

} // namespace qel
