#pragma once

#include "rules/cards/CardList.h"

namespace qel {

class Hero;

// A player's hand, at most 4 cards, with the mulligan state (open, then completed for good).
// Cards entering the hand are hidden, placed and registered on the board.
class HandCardList final : public CardList {
public:
    static constexpr int MaxCards = 4;
    static constexpr int MaxMulligans = 2;

    explicit HandCardList(Hero* hero);  // hero owns this hand

    // Swaps one card with the deck's top card (the drawn card takes its place, a fresh copy
    // goes to the deck's bottom); a null card finishes the mulligan. False when completed
    // already, when the card is not in this hand, or when the deck has no card to give.
    bool Mulligan(Hero& hero, Card* card);
    bool IsMulliganCompleted() const;
    int MulliganCount() const { return _mulliganCount; }

protected:
    std::string_view TypeName() const override { return "HandCardList"; }
    void OnAddCard(Card& card) override;
    void OnRemoveCard(Card& card) override;
    void OnReset() override;

private:
    void Renumber();

    Hero* _hero;
    int _mulliganCount = 0;
    bool _mulliganCompleted = false;
};

}  // namespace qel
