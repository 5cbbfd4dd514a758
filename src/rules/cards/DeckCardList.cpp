/*
 * Runs the deck as a queue: draws take the front card, while Mulligan and ReturnToBottom append.
 * Beside the cards it tallies played copies per kind; only ReturnToBottom raises a count, so a
 * mulligan swap leaves it alone. The take counter and the mulligan flag decide when the next
 * shuffle falls, which is why SetDeckFrom copies them along with the cards.
 */
#include "rules/cards/DeckCardList.h"

#include "foundation/core/GameContext.h"
#include "rules/presentation/IInventoryContext.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"

namespace qel {

DeckCardList::DeckCardList() : CardList(MaxCards) {}

DeckCardList::DeckCardList(std::vector<CardPtr> cards) : CardList(std::move(cards), MaxCards) {}

DeckCardList::DeckCardList(const std::vector<const CardDescription*>& cards) : CardList(cards, MaxCards) {}

DeckCardList::CardPtr DeckCardList::TakeNextCard(Board& board)
{
    if (_cards.empty())
        return nullptr;
    // The flag is cleared here, so several mulligans lead to one shuffle of the top six. On the
    // first take the counter is 0 and the whole deck is shuffled as well. Both shuffles use the
    // board's generator, so swapping them would change which cards are drawn.
    if (_shuffleAfterMulligan) {
        _shuffleAfterMulligan = false;
        Shuffle(board, 0, 6);
    }
    if (_takeCounter % MaxCards == 0)
        Shuffle(board, 0, -1);
    ++_takeCounter;
    CardPtr card = std::move(_cards.front());
    _cards.erase(_cards.begin());
    return card;
}

DeckCardList::CardPtr DeckCardList::Mulligan(Board&, CardPtr cardToReturn)
{
    if (_cards.empty())
        return nullptr;
    // The top card leaves before the other is added: a full deck of 10 then has room, and a deck
    // of one card cannot hand back the card just returned.
    CardPtr top = std::move(_cards.front());
    _cards.erase(_cards.begin());
    Add(std::move(cardToReturn));
    _shuffleAfterMulligan = true;
    return top;
}

void DeckCardList::ReturnToBottom(CardPtr card)
{
    const Card& returned = *card;
    // Add reaches OnAddCard, which gives a new kind an entry of 0; the lookup then finds it and
    // the first return counts 1.
    Add(std::move(card));
    if (const std::size_t entry = FindUseCount(returned); entry != std::string_view::npos)
        ++_useCounts[entry].count;
    else
        _useCounts.push_back({returned.Description()->UniqueKind(), 1});
}

int DeckCardList::GetUseCount(const Card& card) const
{
    const std::size_t entry = FindUseCount(card);
    return entry == std::string_view::npos ? 0 : _useCounts[entry].count;
}

std::size_t DeckCardList::FindUseCount(const Card& card) const
{
    const std::string& kind = card.Description()->UniqueKind();
    // Each kind has one entry, and an entry keeps the text of the first card of its kind: the
    // cards of one description find theirs by that text's address, without comparing texts.
    for (std::size_t i = 0; i < _useCounts.size(); ++i)
        if (_useCounts[i].kind.data() == kind.data() && _useCounts[i].kind.size() == kind.size())
            return i;
    // Another description of the same kind (a catalogue loaded again) holds its own text.
    for (std::size_t i = 0; i < _useCounts.size(); ++i)
        if (_useCounts[i].kind == kind)
            return i;
    return std::string_view::npos;
}

void DeckCardList::OnAddCard(Card& card)
{
    // A kind that already has an entry keeps its count.
    if (FindUseCount(card) == std::string_view::npos)
        _useCounts.push_back({card.Description()->UniqueKind(), 0});
}

void DeckCardList::SetDeckFrom(const DeckCardList& deck)
{
    // Copying a deck onto itself would lose the counts, since SetCardsFrom calls Clear.
    if (&deck == this)
        return;
    SetCardsFrom(deck._cards);
    // Must follow SetCardsFrom, whose call to Clear empties the counts.
    _useCounts = deck._useCounts;
    _takeCounter = deck._takeCounter;
    _shuffleAfterMulligan = deck._shuffleAfterMulligan;
}

// The take counter and the mulligan flag are left as they are.
void DeckCardList::Clear()
{
    CardList::Clear();
    _useCounts.clear();
}

void DeckCardList::Shuffle(Board& board, int startIndex, int lastIndex)
{
    // Returns before the generator is touched, so a skipped shuffle uses up no random numbers.
    if (!board.Env().needCardShuffle)
        return;
    CardList::Shuffle(board.Random, startIndex, lastIndex);
}

bool DeckCardList::IsDeckValid(const std::vector<const CardDescription*>& cards)
{
    if (cards.size() < static_cast<std::size_t>(MaxCards))
        return false;
    // Ownership can't be confirmed without an inventory context, so the deck then counts as not
    // valid.
    const IInventoryContext* inventory = GameContext::Instance().Get<IInventoryContext>();
    if (inventory == nullptr)
        return false;
    for (const CardDescription* card : cards)
        if (card == nullptr || inventory->GetCount(*card) <= 0)
            return false;
    return true;
}

}  // namespace qel
