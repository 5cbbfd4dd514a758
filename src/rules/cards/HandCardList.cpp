/*
 * Keeps each card's location index equal to its place in the hand: the add, remove and reset hooks
 * all end in Renumber. Mulligan relies on those hooks while it swaps cards with the hero's deck,
 * and closes after two swaps or on a null card.
 */
#include "rules/cards/HandCardList.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardBlocks.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/Hero.h"

namespace qel {

HandCardList::HandCardList(Hero* hero) : CardList(MaxCards), _hero(hero)
{
    _cards.reserve(MaxCards);  // a full hand at once, instead of growing with the first draws
}

bool HandCardList::IsMulliganCompleted() const
{
    return _mulliganCount >= MaxMulligans || _mulliganCompleted;
}

bool HandCardList::Mulligan(Hero& hero, Card* card)
{
    if (IsMulliganCompleted())
        return false;
    if (card == nullptr) {
        _mulliganCompleted = true;
        return true;
    }
    const int index = IndexOf(card);
    // A refused swap does not use up one of the two.
    if (index < 0)
        return false;
    Board* board = hero.PlayerBoard();
    DeckCardList& deck = hero.Deck();
    // A deck with nothing to give back cannot swap; the hand stays as it is.
    if (board == nullptr || deck.IsEmpty())
        return false;
    // This shared copy keeps the card alive after Remove, for its description, the log text and
    // RemoveFromBoard.
    CardPtr old = _cards[static_cast<std::size_t>(index)];
    Remove(old.get());
    CardPtr drawn = deck.Mulligan(*board, MakeCard(*old->Description()));
    // In a hand A, B, C, swapping B leaves A, C and then gives A, X, C, with X the drawn card.
    Insert(index, drawn);
    if (Board::IsLogged(Log::Severity::Debug))
        board->LogMessage("Mulligan " + old->ToString() + "->" + drawn->ToString(), Log::Severity::Debug);
    old->RemoveFromBoard();
    ++_mulliganCount;
    return true;
}

void HandCardList::OnAddCard(Card& card)
{
    card.AddStatus(Card::Status::HiddenFromOpponent);
    // The index -1 is a placeholder; the card is already in the list, so Renumber gives it its
    // real one.
    card.Init(_hero, CardLocation(CardPosition::Hand, _hero->Side(), CardType::Minion, -1));
    Renumber();
}

void HandCardList::OnRemoveCard(Card&) { Renumber(); }

void HandCardList::OnReset() { Renumber(); }

void HandCardList::Renumber()
{
    for (std::size_t i = 0; i < _cards.size(); ++i)
        _cards[i]->Location().Index = static_cast<int>(i);
}

}  // namespace qel
