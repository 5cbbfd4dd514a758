/*
 * Decides whether a card may be played and starts the play. The checks work on PlayRefusal values,
 * and CanPlay and CanPlayAt only translate those through ErrorOf. Questions about targets are
 * answered from the on-cast slots of the card's description, not from the board. Play puts work on
 * the board's battle queue and returns before that work is necessarily done.
 */
#include "rules/cards/PlayCard.h"

#include "foundation/core/GameErrors.h"
#include "rules/abilities/AbilityExecutor.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/actions/ApplyAttackAction.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/abilities/kinds/Invoke.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Turn.h"

#include <algorithm>
#include <memory>

namespace qel {

// The first failed test names the reason: a card still in the deck on the opponent's turn gives
// WrongTurn, not WrongPosition.
PlayRefusal PlayCard::CheckPlay(const Card& card)
{
    Hero* owner = card.GetHero();
    Board* board = card.GetBoard();
    // A card without hero or board is refused here too, which also guards the dereferences below.
    if (!owner || !board || board->GetTurn().CurrentHero() != owner)
        return PlayRefusal::WrongTurn;
    if (card.Location().Position != CardPosition::Hand)
        return PlayRefusal::WrongPosition;
    // Exact mana is enough: with 3 mana a cost of 3 passes and a cost of 4 is refused.
    if (owner->GetManaPool().CurrentMana() < card.ManaCost())
        return PlayRefusal::NotEnoughMana;
    return PlayRefusal::None;
}

GameError PlayCard::ErrorOf(PlayRefusal refusal)
{
    switch (refusal) {
    case PlayRefusal::None: return {};
    case PlayRefusal::Silent: return GameError::DEFAULT_ERROR;
    case PlayRefusal::WrongTurn: return WrongTurnError::INSTANCE();
    case PlayRefusal::WrongPosition: return WrongPositionError::INSTANCE();
    case PlayRefusal::NotEnoughMana: return NotEnoughManaError::INSTANCE();
    case PlayRefusal::NoTargets: return NoTargetsError::INSTANCE();
    case PlayRefusal::IncorrectTarget: return IncorrectTargetError::INSTANCE();
    }
    // Reached only by a value outside the enum, which is then refused instead of allowed.
    return GameError::DEFAULT_ERROR;
}

GameError PlayCard::CanPlay(const Card& card)
{
    return ErrorOf(CheckPlay(card));
}

// With slots (no choice, choice, choice) the second is returned. The pointer leads into the
// description's own vector, so it must not outlive the description.
const CardAbility* PlayCard::FindAbilityForTargeting(const Card& card)
{
    const std::vector<CardAbility>& onCast = card.Description()->ApplyOnCast();
    auto it = std::find_if(onCast.begin(), onCast.end(),
                           [](const CardAbility& slot) { return slot.IsRequireSelection(); });
    if (it != onCast.end())
        return &*it;
    return onCast.empty() ? nullptr : &onCast.front();
}

GameError PlayCard::CanPlayAt(Card& card, GameEntity* selectedTarget)
{
    return ErrorOf(CheckPlayAt(card, selectedTarget));
}

PlayRefusal PlayCard::CheckPlayAt(Card& card, GameEntity* selectedTarget)
{
    // The slot is null for a card without on-cast slots, so CheckSelect has to accept that.
    return CardAbility::CheckSelect(FindAbilityForTargeting(card), card, selectedTarget);
}

// Slots (Quarter, other) give true, (Quarter, Quarter) false, and an Invoke slot gives false
// whatever the others aim at.
bool PlayCard::CanPlayIfNoTargets(const Card& card)
{
    const std::vector<CardAbility>& onCast = card.Description()->ApplyOnCast();
    for (const CardAbility& slot : onCast)
        if (AbilityIs(slot.GetAbility(), AbilityKind::Invoke))
            return false;
    // all_of is true for an empty list, so a card without on-cast slots gives false.
    return !std::all_of(onCast.begin(), onCast.end(), [](const CardAbility& slot) {
        return slot.AreaOfEffect == AreaOfEffect::Quarter;
    });
}

// Compares costs only; turn and card position are left to CheckPlay. An empty hand gives false.
bool PlayCard::HaveManaToPlayCard(const Hero& hero)
{
    const int mana = hero.GetManaPool().CurrentMana();
    const auto& cards = hero.AttachedHand().Cards();
    return std::any_of(cards.begin(), cards.end(),
                       [mana](const auto& card) { return card->ManaCost() <= mana; });
}

AbilityExecutor* PlayCard::Play(Card& card, GameEntity* target)
{
    Board* board = card.GetBoard();
    board->GetTurn().NotifyMove();
    // Queued ahead of the attack below. The same target, possibly null, goes to both.
    AbilityExecutor* first = CardAbility::ExecuteList(card, card.Description()->ApplyOnCast(), target);
    if (!card.AttackOnlyOnTurnEnd())
        board->BattleQueue.AddAction(
            ApplyAttackAction::For(card, card.Description()->ApplyOnAttackTarget(), target),
            true);
    return first;
}

} // namespace qel
