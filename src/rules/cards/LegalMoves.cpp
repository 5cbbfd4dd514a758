/*
 * Collects the plays open to a hero, card by card in hand order, and lets Allows answer from that
 * list without running the checks again. Find searches the whole hand. FindFirst stops after the
 * first card with a play, and FinishFind resumes from the place kept in _next, so the two together
 * give Find's list as long as hand, board and candidates have not changed in between. Hero and
 * candidates must stay alive until then.
 */
#include "rules/cards/LegalMoves.h"

#include "rules/abilities/Ability.h"
#include "rules/abilities/CardAbility.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/cards/Card.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/PlayCard.h"
#include "rules/targeting/LocationMatcher.h"

#include <optional>

namespace qel {

void LegalMoves::Find(Hero& hero, std::span<GameEntity* const> candidates)
{
    _plays.clear();
    _hero = &hero;
    _candidates = candidates;
    _next = Search(0, false);
}

bool LegalMoves::FindFirst(Hero& hero, std::span<GameEntity* const> candidates)
{
    _plays.clear();
    _hero = &hero;
    _candidates = candidates;
    _next = Search(0, true);
    return !_plays.empty();
}

void LegalMoves::FinishFind()
{
    // Does nothing before a first search. After a complete one _next is already the hand's size,
    // so a repeated call adds no plays.
    if (_hero != nullptr)
        _next = Search(_next, false);
}

std::size_t LegalMoves::Search(std::size_t next, bool stopAtPlay)
{
    const auto& hand = _hero->AttachedHand().Cards();
    for (; next < hand.size(); ++next) {
        const std::size_t before = _plays.size();
        AddPlays(*hand[next]);
        // A card's plays are all added before the stop, so none are split. If the card at index 1
        // is the first with a play, this returns 2 and the search resumes there.
        if (stopAtPlay && _plays.size() != before)
            return next + 1;
    }
    return next;
}

void LegalMoves::AddPlays(Card& card)
{
    const std::span<GameEntity* const> candidates = _candidates;
    // CheckPlay, then CheckSelect with no target for a card that takes no chosen one.
    if (PlayCard::CheckPlay(card) != PlayRefusal::None)
        return;
    const CardAbility* aim = PlayCard::FindAbilityForTargeting(card);
    if (aim == nullptr || !aim->IsRequireSelection()) {
        // One entry stands for the card whatever the target, marked by anyTarget.
        if (CardAbility::CheckSelect(aim, card, nullptr) == PlayRefusal::None)
            _plays.push_back({&card, nullptr, true});
        return;
    }
    // CheckSelect for every candidate, with the card's own parts of it worked out once. Only
    // a table quarter passes a quarter check.
    if (aim->AreaOfEffect == AreaOfEffect::Quarter) {
        // When this holds, neither filter nor ability is worked out; CheckQuarterWith gets null
        // for both, together with the flag.
        const bool anyQuarter = PlayCard::CanPlayIfNoTargets(card);
        const std::optional<LocationMatcher> filter =
            anyQuarter ? std::nullopt : std::optional<LocationMatcher>(std::in_place, aim->TargetFilter, card.Location());
        const Ability* resolved = anyQuarter ? nullptr : aim->GetAbility();
        // Points into the local optional above, so it is valid only within this call.
        const LocationMatcher* judge = filter ? &*filter : nullptr;
        for (GameEntity* target : candidates)
            if (EntityIs<TableEntity>(target)
                && CardAbility::CheckQuarterWith(*aim, card, target, anyQuarter, judge, resolved) == PlayRefusal::None)
                _plays.push_back({&card, target, false});
        return;
    }
    // CheckTarget: the slot's filter through its tables, then the kind's own check.
    const Ability* resolved = aim->GetAbility();
    const LocationMatcher filter(aim->TargetFilter, card.Location());
    // A slot without a resolved ability adds no plays. The filter runs first, so CanApplyTo is
    // asked only about targets it accepts.
    for (GameEntity* target : candidates)
        if (target != nullptr && filter.Accepts(target->Location()) && resolved != nullptr
            && resolved->CanApplyTo(*target, card))
            _plays.push_back({&card, target, false});
}

bool LegalMoves::Allows(const Card& card, const GameEntity* target) const
{
    // An anyTarget entry matches every target, null included; the others match only the very
    // entity they were found with.
    for (const Play& play : _plays)
        if (play.card == &card && (play.anyTarget || play.target == target))
            return true;
    return false;
}

} // namespace qel
