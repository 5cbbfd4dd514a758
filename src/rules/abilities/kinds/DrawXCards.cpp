/*
 * Moves cards one at a time from the target hero's deck to that hero's hand and records them in
 * drawing order. The deck, hand and board are the target's; the source only supplies the value.
 */
#include "rules/abilities/kinds/DrawXCards.h"

#include "foundation/localization/LocalizationUtility.h"
#include "foundation/core/Log.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"

namespace qel {

void DrawXCards::ApplyAbility(GameEntity& target, Card& abilitySource,
                              const CardAbility& cardAbility, Result* result) const
{
    auto* hero = EntityAs<Hero>(&target);
    Board* board = hero != nullptr ? hero->PlayerBoard() : nullptr;
    if (board == nullptr)
        return;
    auto* record = OwnResult<DrawCardsResult>(result);
    HandCardList& hand = hero->AttachedHand();
    DeckCardList& deck = hero->Deck();
    int n = abilitySource.GetAbilityValue(cardAbility);
    // Checked again before each card: with 3 cards in hand and a value of 3, one card is drawn and
    // the hand, now at its limit of 4, ends the loop. A value of 0 or less draws nothing.
    while (hand.Count() <= HandCardList::MaxCards - 1 && n > 0 && !deck.IsEmpty()) {
        auto card = deck.TakeNextCard(*board);
        // A null card or a true result from Add ends the whole draw, before anything is recorded
        // or logged for that card.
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

std::shared_ptr<Ability::Result> DrawXCards::CreateResult() const
{
    return std::make_shared<DrawCardsResult>();
}

} // namespace qel
