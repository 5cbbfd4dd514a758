#pragma once

#include "foundation/core/GameError.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Card;
class CardDescription;
class QELRandom;

// An ordered list of cards, first = top. Cards are shared (a card moves between lists and the
// board keeps it alive once registered). Not thread-safe: one board thread at a time.
class CardList {
public:
    using CardPtr = std::shared_ptr<Card>;
    static constexpr int UNLIMITED = INT_MAX;

    explicit CardList(int maxCount);
    // The first maxCount cards; constructors do not run OnAddCard.
    CardList(std::vector<CardPtr> cards, int maxCount);
    explicit CardList(std::vector<CardPtr> cards);
    // A new card for each of the first maxCount descriptions (null entries are skipped).
    CardList(const std::vector<const CardDescription*>& cards, int maxCount);
    CardList(const CardList&) = delete;
    CardList& operator=(const CardList&) = delete;
    virtual ~CardList() = default;

    const std::vector<CardPtr>& Cards() const { return _cards; }
    std::vector<const CardDescription*> CardDescriptions() const;
    int Count() const { return static_cast<int>(_cards.size()); }
    bool IsEmpty() const { return _cards.empty(); }
    // -1 when absent.
    int IndexOf(const Card* card) const;

    GameError Add(CardPtr card);
    // A full list returns a new MaxCardsError and stays unchanged. An index outside
    // [0, Count] or a null card is a caller's fault (std::out_of_range / std::invalid_argument).
    GameError Insert(int index, CardPtr card);
    GameError CanAddCard(const Card& card) const;
    // Removes the first occurrence; OnRemoveCard only when it was present.
    void Remove(const Card* card);
    // Clear, then all cards appended without limit and without OnAddCard, then OnReset. A card
    // already at its place stays as it is (a restored list mostly holds the same cards).
    void SetCardsFrom(const std::vector<CardPtr>& cards);
    // Stable sort by comparison (negative = a before b), then OnReset.
    void Sort(const std::function<int(const Card&, const Card&)>& comparison);
    // Positions [startIndex, lastIndex) with the given generator (lastIndex < 0 = the end),
    // then OnReset.
    void Shuffle(QELRandom& random, int startIndex, int lastIndex);

    // "(" + class name + " Cards=" + the cards' texts joined by "," + ")"
    virtual std::string ToString() const;
    virtual void Clear();

protected:
    virtual std::string_view TypeName() const { return "CardList"; }
    virtual void OnAddCard(Card& card);
    virtual void OnRemoveCard(Card& card);
    virtual void OnReset();

    std::vector<CardPtr> _cards;
    int _maxCount;
};

}  // namespace qel
