/*
 * Runs one ability slot of a source card as a queued action. Init binds the slot and its target
 * selector, CanPerform refuses slots that a dying or silenced card may not use, and Apply performs
 * the ability. When the slot is the first on-cast one, Apply also completes the play of the card,
 * paying its mana and taking it out of the hand.
 */
#include "rules/abilities/AbilityExecutor.h"

#include "foundation/core/Log.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardBlocks.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/abilities/kinds/Invoke.h"
#include "rules/board/ManaPool.h"
#include "rules/abilities/TriggerDepthScope.h"

#include <algorithm>

namespace qel {

namespace {

// Compares addresses, not contents, so the slot must be the very entry in the description's list;
// a copy would not match.
bool IsEntryOf(const std::vector<CardAbility>& list, const CardAbility* slot)
{
    return std::any_of(list.begin(), list.end(),
                       [slot](const CardAbility& entry) { return &entry == slot; });
}

} // namespace

void AbilityExecutor::Init(GameEntity* selectedTarget, const CardAbility& ability,
                           std::shared_ptr<ITableAnimation> animation, Card& abilitySourceUnit)
{
    _selector.Set(ability, abilitySourceUnit, selectedTarget);
    InitWithOwnSelector(&abilitySourceUnit, _selector, std::move(animation), nullptr);
    _selectedTarget = selectedTarget;
    _ability = &ability;
    const std::vector<CardAbility>& onCast = abilitySourceUnit.Description()->ApplyOnCast();
    // Only the first on-cast slot counts as playing the card, so a card with three such slots is
    // paid for and discarded once.
    _isPlayingCard = !onCast.empty() && &onCast.front() == &ability;
}

bool AbilityExecutor::IsAffectedBySilence(const CardAbility& ability)
{
    const qel::Ability* kind = ability.GetAbility();
    // A slot without an ability matches neither kind and so counts as affected.
    return !(AbilityIs(kind, AbilityKind::Attack) || AbilityIs(kind, AbilityKind::Invoke));
}

Card* AbilityExecutor::SourceCard() const
{
    return EntityAs<Card>(Source());
}

GameError AbilityExecutor::CanPerform()
{
    Card* source = SourceCard();
    if (!source || !_ability)
        return GameError::DEFAULT_ERROR;
    // A dying card may still run its on-death slots, and nothing else.
    if (source->isDieing && !IsEntryOf(source->Description()->ApplyOnDeath(), _ability))
        return GameError::DEFAULT_ERROR;
    if (source->HasStatus(Card::Status::Silence) && IsAffectedBySilence(*_ability))
        return GameError::DEFAULT_ERROR;
    return {};
}

std::any AbilityExecutor::Apply()
{
    // Relies on CanPerform having passed: a missing source card or slot would be dereferenced
    // here.
    Card& source = *SourceCard();
    Board* board = source.GetBoard();
    TriggerDepthScope depth(board, _triggerDepth);
    // The play is completed before the effect, so a card that draws has already left the hand and
    // freed its place when DrawXCards checks the hand limit.
    if (_isPlayingCard)
        CompletePlay(source);
    const qel::Ability* kind = _ability->GetAbility();
    // The kind may reorder the list in place; the animation then sees that order.
    if (kind && !Targets().empty())
        _record = kind->ApplyTo(MutableTargets(), source, *_ability);
    if (board && Board::IsLogged(Log::Severity::Debug))
        board->LogMessage(source.ToString() + " " + _ability->ToString(), Log::Severity::Debug);
    // Only an animation reads the record from the result.
    if (!_record || Animation() == nullptr)
        return {};
    return _record;
}

void AbilityExecutor::CompletePlay(Card& card)
{
    // Done before the summon check, so summoned cards are revealed as well, though they cost no
    // mana and touch neither deck nor hand.
    card.RemoveStatus(Card::Status::HiddenFromOpponent);
    if (card.isSummon)
        return;
    Hero* owner = card.GetHero();
    if (!owner)
        return;
    owner->GetManaPool().UseMana(card.ManaCost());
    // A new card made from the description goes into the deck, not the played object, which may
    // stay on the board.
    owner->Deck().ReturnToBottom(MakeCard(*card.Description()));
    owner->AttachedHand().Remove(&card);
    if (card.IsSpell())
        card.RemoveFromBoard();
}

void AbilityExecutor::Clear()
{
    BaseAction::Clear();
    _selector.Reset();
    _selectedTarget = nullptr;
    // With no slot bound, CanPerform returns an error until Init is called again.
    _ability = nullptr;
    _isPlayingCard = false;
    _triggerDepth = 0;
    _record.reset();
}

} // namespace qel
