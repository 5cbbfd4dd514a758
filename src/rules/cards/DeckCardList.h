#pragma once

#include "rules/cards/CardList.h"

#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Board;

// A player's battle deck, at most 10 cards: drawn from the top, played cards come back as fresh
// copies at the bottom. Shuffled with the board's generator at fixed moments so that every
// host draws the same cards.
class DeckCardList final : public CardList {
public:
    static constexpr int MaxCards = 10;

    DeckCardList();
    explicit DeckCardList(std::vector<CardPtr> cards);
    explicit DeckCardList(const std::vector<const CardDescription*>& cards);

    // Null on an empty deck. After a mulligan the top six are shuffled first; every 10th take
    // (0, 10, 20, ...) shuffles the whole deck first.
    CardPtr TakeNextCard(Board& board);
    // Removes the top card, puts cardToReturn at the bottom and returns the removed card.
    // An empty deck changes nothing and returns null.
    CardPtr Mulligan(Board& board, CardPtr cardToReturn);
    // Appends the card and counts one more played copy of its description.
    void ReturnToBottom(CardPtr card);
    int GetUseCount(const Card& card) const;
    // Becomes a copy of the other deck: the same cards, use counts and draw state.
    void SetDeckFrom(const DeckCardList& deck);
    void Clear() override;
    // Nothing when the board's environment turned shuffling off.
    void Shuffle(Board& board, int startIndex, int lastIndex);

    int TakeCounter() const { return _takeCounter; }
    bool ShuffleAfterMulligan() const { return _shuffleAfterMulligan; }

    // At least 10 entries, each owned (count above 0) in the player's inventory.
    static bool IsDeckValid(const std::vector<const CardDescription*>& cards);

protected:
    std::string_view TypeName() const override { return "DeckCardList"; }
    void OnAddCard(Card& card) override;

private:
    // The entry of the card's description kind; npos when the kind has none yet.
    std::size_t FindUseCount(const Card& card) const;

    int _takeCounter = 0;
    bool _shuffleAfterMulligan = false;
    // Played copies by description unique kind, in the order the kinds came. The views point
    // into the cards' descriptions and live as long as they do (as a card's description
    // pointer does); a handful of kinds per deck, so a plain list that a snapshot copies
    // without allocating.
    struct UseCount {
        std::string_view kind;
        int count;
    };
    std::vector<UseCount> _useCounts;
};

}  // namespace qel
