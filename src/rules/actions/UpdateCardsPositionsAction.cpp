/*
 * Assigns slot indexes in two passes over the table list: the first counts living cards per line,
 * the second hands out the numbers. The static method does the work and needs no action object;
 * Init and Clear only set and drop the board that Apply passes to it.
 */
#include "rules/actions/UpdateCardsPositionsAction.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/board/Hero.h"
#include "rules/board/LineQuery.h"
#include "rules/presentation/IAnimationManager.h"

namespace qel {

void UpdateCardsPositionsAction::Init(Board& board)
{
    _board = &board;
    BaseAction::Init(board.Player1Hero(), nullptr,
                     board.Animations().GetGameAnimation(GameAnimationEnum::MoveCards, {}),
                     nullptr);
}

int UpdateCardsPositionsAction::GetI(CardSide side, bool isLeft)
{
    if (side == CardSide::Player1)
        return isLeft ? 0 : 1;
    return isLeft ? 2 : 3;
}

void UpdateCardsPositionsAction::UpdateCardIndexes(Board& board)
{
    std::array<int, 4> indexes{};
    std::array<int, 4> tauntIndexes{};
    // The living cards of the table list, in its order, read in place: renumbering changes no
    // card's place, side or death, so the list is the same in both passes.
    const std::vector<Card*>& cards = board.TableCards();
    const LineQuery living(CardPosition::TableAny, CardSide::Any, false);
    auto lineOf = [](const Card& card) {
        return GetI(card.Location().Side, card.Location().Position == CardPosition::TableLeft);
    };
    for (const Card* card : cards)
        if (living.Takes(*card))
            ++indexes[lineOf(*card)];
    // Walking newest to oldest, taunting cards count up from 0 and the others count down from the
    // line's total. Arrivals A, T1, B, T2 with both T taunting give T2 0, B 3, T1 1, A 2.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        Card& card = **it;
        // Must match the first pass's filter, or the countdown would start from the wrong total.
        if (!living.Takes(card))
            continue;
        const int line = lineOf(card);
        if (card.HasStatus(Card::Status::Taunt))
            card.Location().Index = tauntIndexes[line]++;
        else
            card.Location().Index = --indexes[line];
    }
}

std::any UpdateCardsPositionsAction::Apply()
{
    UpdateCardIndexes(*_board);
    return {};
}

void UpdateCardsPositionsAction::Clear()
{
    BaseAction::Clear();
    _board = nullptr;
}

} // namespace qel
