/*
 * Keeps the auras registered with one hero and tells cards when an aura starts or stops reaching
 * them. AddAura notifies the cards already on the board, and a card invoked later is told through
 * the subscription made in the constructor. Bonuses are summed from the list on demand, so the
 * list is changed before the notifications go out, and a card that asks back gets the new sum.
 */
#include "rules/cards/AurasManager.h"

#include "foundation/core/Log.h"
#include "rules/board/Board.h"
#include "rules/board/BoardEvents.h"
#include "rules/cards/Card.h"
#include "rules/board/Hero.h"

#include <algorithm>
#include <string>

namespace qel {

AurasManager::AurasManager(Hero& hero) : _hero(&hero)
{
    if (Board* board = hero.PlayerBoard())
        board->Events.CardInvoked.Subscribe<&AurasManager::OnCardInvoked>(this);
}

int AurasManager::GetAuraValue(const Card& card, AuraType auraType) const
{
    int sum = 0;
    for (const Aura& aura : _auras)
        if (aura.GetAuraType() == auraType && aura.AffectsCard(card))
            sum += aura.Value();
    return sum;
}

// Answers where the sum cannot: one aura of value 0, or two of +1 and -1, give 0 in GetAuraValue
// just as no aura does.
bool AurasManager::GetAura(const Card& card, AuraType auraType) const
{
    for (const Aura& aura : _auras)
        if (aura.GetAuraType() == auraType && aura.AffectsCard(card))
            return true;
    return false;
}

Aura AurasManager::AddAura(AuraType auraType, GameEntity& target, int value)
{
    Board* board = _hero->PlayerBoard();
    if (board != nullptr && Board::IsLogged(Log::Severity::Debug))  // below the level, no text is made
        board->LogMessage("ADD AURA " + ToString(auraType) + " " + std::to_string(value),
                          Log::Severity::Debug);
    const Aura aura(auraType, &target, value);
    _auras.push_back(aura);
    Board* targetBoard = target.GetBoard();
    if (targetBoard != nullptr) {
        for (GameEntity* entity : targetBoard->Entities()) {
            auto* card = EntityAs<Card>(entity);
            if (card != nullptr && aura.AffectsCard(*card))
                card->NotifyAuraAdded(aura);
        }
    }
    return aura;
}

void AurasManager::RemoveAura(const GameEntity& target)
{
    // Every card leaving the table asks; most carry no aura, and then there is nothing to copy.
    if (std::none_of(_auras.begin(), _auras.end(), [&target](const Aura& aura) { return aura.Target() == &target; }))
        return;
    // The loop walks a copy because it erases from _auras and calls out to handlers and cards that
    // may change the list too.
    const std::vector<Aura> auras = _auras;
    for (const Aura& aura : auras) {
        if (aura.Target() != &target)
            continue;
        for (auto it = _auras.begin(); it != _auras.end(); ++it) {
            if (*it == aura) {
                // One equal entry goes per pass. Equal auras are interchangeable, and the copy
                // holds each of them, so two equal ones are removed and announced in two passes.
                _auras.erase(it);
                break;
            }
        }
        if (Board* board = _hero->PlayerBoard())
            board->Events.AuraRemoved.Dispatch(aura);
        if (Board* carrierBoard = target.GetBoard()) {
            for (GameEntity* entity : carrierBoard->Entities()) {
                auto* card = EntityAs<Card>(entity);
                if (card != nullptr && aura.AffectsCard(*card))
                    card->NotifyAuraRemoved(aura);
            }
        }
    }
}

void AurasManager::OnCardInvoked(Card* card)
{
    if (card == nullptr)
        return;
    for (std::size_t i = 0; i < _auras.size(); ++i) {
        // The index and the copy stay usable if a notified card adds an aura and the vector
        // reallocates, which would invalidate an iterator or a reference.
        const Aura aura = _auras[i];
        if (aura.AffectsCard(*card))
            card->NotifyAuraAdded(aura);
    }
}

} // namespace qel
