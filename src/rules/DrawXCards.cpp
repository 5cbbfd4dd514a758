/*
 * Draws up to the ability's value in cards from the target hero's deck into that hero's hand,
 * noting each drawn card in the result record when there is one.
 */
#include "rules/DrawXCards.h"

#include "foundation/LocalizationUtility.h"
#include "foundation/Log.h"
#include "rules/Board.h"
#include "rules/Card.h"
#include "rules/CardDescription.h"
#include "rules/DeckCardList.h"
#include "rules/HandCardList.h"
#include "rules/Hero.h"

namespace qel {

void DrawXCards::ApplyAbility(GameEntity& target, Card& abilitySource,
                              const CardAbility& cardAbility, Result* result) const
{
    auto* hero = dynamic_cast<Hero*>(&target);
    Board* board = hero != nullptr ? hero->PlayerBoard() : nullptr;
    // A target that is not a hero, or a hero without a board, is left untouched.
    if (board == nullptr)
        return;
    auto* record = dynamic_cast<DrawCardsResult*>(result);
    HandCardList& hand = hero->AttachedHand();
    DeckCardList& deck = hero->Deck();
    int n = abilitySource.GetAbilityValue(cardAbility);
    // With a value of 3 and a hand one below MaxCards, one card is drawn and the rest of the value
    // lapses.
    while (hand.Count() <= HandCardList::MaxCards - 1 && n > 0 && !deck.IsEmpty()) {
        auto card = deck.TakeNextCard(*board);
        if (card == nullptr || hand.Add(card))
            break;
        if (record != nullptr)
            record->AddCard(card.get());
        if (Board::IsLogged(qel::Log::Severity::Debug))
            Log(&target, abilitySource,
                " draw " + LocalizationUtility::LocalizeKey(card->Description()->cardName) +
                    " to " + hero->Name());
        --n;
    }
}

std::unique_ptr<Ability::Result> DrawXCards::CreateResult() const
{
    return std::make_unique<DrawCardsResult>();
}

} // namespace qel
