#include "rules/cards/AvailableCards.h"

#include "foundation/data/DataObjectDatabase.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qel {

namespace {

// The cards of one catalogue generation by unique kind, in an open-addressing table: decks
// arrive as lists of ids, and every fresh board looks each of them up. Built on first use
// after a Setup and then only read; every table made stays alive, so a reader never holds a
// freed one. When the catalogue holds a card under a key other than its kind (or one card
// under two keys) the table is not used and the catalogue answers.
class CardIndex {
public:
    explicit CardIndex(std::uint64_t generation) : _generation(generation)
    {
        const std::vector<const CardDescription*> cards = DataObjectDatabase::GetItems<CardDescription>();
        std::unordered_set<const CardDescription*> distinct(cards.begin(), cards.end());
        _usable = distinct.size() == cards.size();
        std::size_t size = 16;
        while (size < 2 * cards.size())
            size *= 2;
        _slots.resize(size);
        _mask = size - 1;
        for (const CardDescription* card : cards) {
            const std::string_view kind = card->UniqueKind();
            if (kind.empty() || DataObjectDatabase::GetItem<CardDescription>(kind) != card) {
                _usable = false;
                break;
            }
            std::size_t slot = Hash(kind) & _mask;
            while (_slots[slot].card != nullptr)
                slot = (slot + 1) & _mask;
            _slots[slot] = {kind, card};
        }
    }

    std::uint64_t Generation() const { return _generation; }
    bool Usable() const { return _usable; }

    const CardDescription* Find(std::string_view id) const
    {
        for (std::size_t slot = Hash(id) & _mask;; slot = (slot + 1) & _mask) {
            const Slot& entry = _slots[slot];
            if (entry.card == nullptr)
                return nullptr;
            if (entry.kind == id)
                return entry.card;
        }
    }

private:
    struct Slot {
        std::string_view kind;  // the card's own text, owned with the card by the catalogue
        const CardDescription* card = nullptr;
    };

    // Eight bytes a step (ids are a dozen letters or more), each word mixed in by a multiply.
    static std::size_t Hash(std::string_view text)
    {
        constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
        std::uint64_t hash = text.size() * multiplier;
        const char* bytes = text.data();
        std::size_t left = text.size();
        for (; left >= sizeof(std::uint64_t); left -= sizeof(std::uint64_t), bytes += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            hash = (hash ^ word) * multiplier;
            hash ^= hash >> 29;
        }
        if (left > 0) {
            // The last eight bytes when the text has them (overlapping the last full word): one
            // load instead of a copy of a few bytes.
            std::uint64_t word = 0;
            if (text.size() >= sizeof word)
                std::memcpy(&word, text.data() + text.size() - sizeof word, sizeof word);
            else
                std::memcpy(&word, bytes, left);
            hash = (hash ^ word) * multiplier;
            hash ^= hash >> 29;
        }
        return static_cast<std::size_t>(hash ^ (hash >> 32));
    }

    std::uint64_t _generation;
    bool _usable = true;
    std::vector<Slot> _slots;
    std::size_t _mask = 0;
};

std::mutex indexMutex;
std::vector<std::unique_ptr<const CardIndex>> indexes;  // every table made; guarded by indexMutex
std::atomic<const CardIndex*> currentIndex{nullptr};   // the newest of them

const CardIndex& IndexOf(std::uint64_t generation)
{
    const CardIndex* index = currentIndex.load(std::memory_order_acquire);
    if (index != nullptr && index->Generation() == generation)
        return *index;
    const std::lock_guard<std::mutex> lock(indexMutex);
    index = currentIndex.load(std::memory_order_acquire);
    if (index == nullptr || index->Generation() != generation) {
        indexes.push_back(std::make_unique<const CardIndex>(generation));
        index = indexes.back().get();
        currentIndex.store(index, std::memory_order_release);
    }
    return *index;
}

}  // namespace

const CardDescription* AvailableCards::GetCard(std::string_view id)
{
    const CardIndex& index = IndexOf(DataObjectDatabase::Generation());
    return index.Usable() ? index.Find(id) : DataObjectDatabase::GetItem<CardDescription>(id);
}

std::vector<const CardDescription*> AvailableCards::GetPlayableDescriptions()
{
    std::vector<const CardDescription*> playable;
    for (const CardDescription* card : DataObjectDatabase::GetItems<CardDescription>())
        if (card->manaCost != 0 && card->obtainableInGame)
            playable.push_back(card);
    return playable;
}

std::unique_ptr<CardList> AvailableCards::GetPlayableCards()
{
    return std::make_unique<CardList>(GetPlayableDescriptions(), CardList::UNLIMITED);
}

}  // namespace qel
