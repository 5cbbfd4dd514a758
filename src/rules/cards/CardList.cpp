/*
 * Keeps an ordered run of shared cards and funnels each kind of change through a hook that derived
 * lists override. Add goes through Insert, which checks the limit, places the card and then calls
 * OnAddCard; Remove calls OnRemoveCard. SetCardsFrom, Sort and Shuffle rearrange the list as a
 * whole and call OnReset once at the end. The hooks run after the list has changed, so an override
 * sees the new order.
 */
#include "rules/cards/CardList.h"

#include "foundation/core/GameErrors.h"
#include "foundation/core/QELRandom.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardBlocks.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

CardList::CardList(int maxCount) : _maxCount(maxCount) {}

// Twelve cards with a limit of 10 lose the last two. A negative limit trims nothing here, yet
// CanAddCard then refuses every later addition.
CardList::CardList(std::vector<CardPtr> cards, int maxCount) : _cards(std::move(cards)), _maxCount(maxCount)
{
    if (maxCount >= 0 && _cards.size() > static_cast<std::size_t>(maxCount))
        _cards.resize(static_cast<std::size_t>(maxCount));
}

CardList::CardList(std::vector<CardPtr> cards) : CardList(std::move(cards), UNLIMITED) {}

CardList::CardList(const std::vector<const CardDescription*>& cards, int maxCount) : _maxCount(maxCount)
{
    for (const CardDescription* description : cards) {
        // The limit counts cards made, not entries read: with a limit of 2, the entries A, null,
        // B, C give A and B.
        if (static_cast<int>(_cards.size()) >= maxCount)
            break;
        if (description != nullptr)
            _cards.push_back(MakeCard(*description));
    }
}

std::vector<const CardDescription*> CardList::CardDescriptions() const
{
    std::vector<const CardDescription*> result;
    result.reserve(_cards.size());
    for (const auto& card : _cards)
        result.push_back(card->Description());
    return result;
}

// Compares identity, not description: two copies of the same card are different entries.
int CardList::IndexOf(const Card* card) const
{
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i].get() == card)
            return static_cast<int>(i);
    return -1;
}

GameError CardList::Add(CardPtr card) { return Insert(Count(), std::move(card)); }

GameError CardList::Insert(int index, CardPtr card)
{
    if (card == nullptr)
        throw std::invalid_argument("CardList.Insert: null card");
    // The limit is tested before the index, so a full list returns the error even when the index
    // is out of range as well.
    if (GameError error = CanAddCard(*card))
        return error;
    if (index < 0 || index > Count())
        throw std::out_of_range("CardList.Insert: index " + std::to_string(index));
    // The reference is taken before the pointer is moved away; the list then owns the card, which
    // keeps it valid for OnAddCard.
    Card& added = *card;
    _cards.insert(_cards.begin() + index, std::move(card));
    OnAddCard(added);
    return {};
}

GameError CardList::CanAddCard(const Card&) const
{
    if (Count() < _maxCount)
        return {};
    return GameError::Make<MaxCardsError>();
}

void CardList::Remove(const Card* card)
{
    const int index = IndexOf(card);
    if (index < 0)
        return;
    // Holding the pointer here keeps the card alive through OnRemoveCard, even if the list was its
    // last owner.
    CardPtr removed = std::move(_cards[static_cast<std::size_t>(index)]);
    _cards.erase(_cards.begin() + index);
    OnRemoveCard(*removed);
}

void CardList::SetCardsFrom(const std::vector<CardPtr>& cards)
{
    if (&cards == &_cards) {
        // Without a copy the source would be emptied below, when _cards is moved out.
        const std::vector<CardPtr> copy = cards;
        SetCardsFrom(copy);
        return;
    }
    // Clear runs as before (a deck drops its counts there) on an empty list, then the cards go
    // back and are overwritten in place, which spares the reference counts of unchanged places.
    std::vector<CardPtr> kept = std::move(_cards);
    _cards.clear();
    Clear();
    _cards = std::move(kept);
    std::size_t count = 0;
    // Here count is the next place to fill. A list A, B, C set from A, null, D keeps A, skips the
    // null, overwrites B with D and ends with count 2, so the erase below drops C.
    for (const CardPtr& card : cards) {
        if (card == nullptr)
            continue;
        if (count < _cards.size()) {
            if (_cards[count] != card)
                _cards[count] = card;
        } else {
            _cards.push_back(card);
        }
        ++count;
    }
    _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(count), _cards.end());
    OnReset();
}

void CardList::Sort(const std::function<int(const Card&, const Card&)>& comparison)
{
    // Cards that compare equal keep their order, so the result does not depend on how a library's
    // sort treats ties. The comparison must be a consistent ordering, as the standard sort
    // requires.
    std::stable_sort(_cards.begin(), _cards.end(),
                     [&comparison](const CardPtr& a, const CardPtr& b) { return comparison(*a, *b) < 0; });
    OnReset();
}

void CardList::Shuffle(QELRandom& random, int startIndex, int lastIndex)
{
    random.ReorderListRandomly(_cards, startIndex, lastIndex);
    OnReset();
}

std::string CardList::ToString() const
{
    std::string text = "(" + std::string(TypeName()) + " Cards=";
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (i > 0)
            text += ',';
        text += _cards[i]->ToString();
    }
    text += ')';
    return text;
}

// Runs neither OnRemoveCard nor OnReset; an override that keeps data beside the cards has to drop
// it itself.
void CardList::Clear() { _cards.clear(); }

void CardList::OnAddCard(Card&) {}
void CardList::OnRemoveCard(Card&) {}
void CardList::OnReset() {}

}  // namespace qel
