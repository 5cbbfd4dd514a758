/*
 * Holds the catalogue as a vector in arrival order plus a hash index from key to position. Setup
 * builds and checks a replacement aside, moves it into place, advances the generation and only
 * then lets the objects resolve their references. Lookups read without a lock, so Setup must not
 * overlap them.
 */
#include "foundation/data/DataObjectDatabase.h"

#include "foundation/core/EngineLog.h"

#include <atomic>
#include <stdexcept>
#include <unordered_map>

namespace qel {

namespace {

struct Catalogue {
    DataObjectDatabase::Map entries;
    std::unordered_map<std::string_view, std::size_t> index; // views into entries' keys
};

Catalogue& TheCatalogue()
{
    static Catalogue catalogue;
    return catalogue;
}

} // namespace

void DataObjectDatabase::Setup(Map database)
{
    // Filled locally so that a throw for a null object or a repeated key leaves the current
    // catalogue and generation untouched.
    Catalogue next;
    next.entries = std::move(database);
    next.index.reserve(next.entries.size());
    std::string line = "DataObjectDatabase.Setup(Count=" + std::to_string(next.entries.size()) + "):";
    for (std::size_t i = 0; i < next.entries.size(); ++i) {
        const Entry& entry = next.entries[i];
        if (!entry.second)
            throw std::invalid_argument("DataObjectDatabase.Setup: no object for key " + entry.first);
        if (!next.index.emplace(entry.first, i).second)
            throw std::invalid_argument("DataObjectDatabase.Setup: repeated key " + entry.first);
        line += "\n" + entry.first + " -> " + entry.second->ToString();
    }
    // Moving the vector keeps its buffer, so the key views in the index stay valid.
    TheCatalogue() = std::move(next);
    // Must come after the replacement and before the resolving loop: CatalogueRef stores the
    // generation it sees, and a pointer stamped with the old number would not count as current.
    _generation.fetch_add(1, std::memory_order_release);
    for (const Entry& entry : TheCatalogue().entries)
        entry.second->ResolveReferences();
    EngineLog::Log(line);
}

std::size_t DataObjectDatabase::Count() { return TheCatalogue().entries.size(); }

const DataObject* DataObjectDatabase::Find(std::string_view id)
{
    // An empty id means no reference, so it gives null even if an entry has an empty key.
    if (id.empty())
        return nullptr;
    const Catalogue& c = TheCatalogue();
    auto found = c.index.find(id);
    return found == c.index.end() ? nullptr : c.entries[found->second].second.get();
}

std::shared_ptr<const DataObject> DataObjectDatabase::FindShared(std::string_view id)
{
    if (id.empty())
        return nullptr;
    const Catalogue& c = TheCatalogue();
    auto found = c.index.find(id);
    return found == c.index.end() ? nullptr : c.entries[found->second].second;
}

const DataObjectDatabase::Map& DataObjectDatabase::Entries() { return TheCatalogue().entries; }

} // namespace qel
