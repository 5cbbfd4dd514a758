#pragma once

#include "foundation/data/DataObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qel {

// The catalogue: every loaded data object by unique kind. Replaced as a whole by Setup on the
// main thread before any reader runs, then only read (no lock). Lookups keep the order in
// which Setup received the entries.
class DataObjectDatabase {
public:
    using Entry = std::pair<std::string, std::shared_ptr<const DataObject>>;
    using Map = std::vector<Entry>;

    // Makes `database` the catalogue (the previous one is dropped) and logs
    // "DataObjectDatabase.Setup(Count=N):" followed by "\n" + key + " -> " + ToString per entry.
    // A repeated key or a null object is a caller's fault: throws std::invalid_argument and
    // keeps the previous catalogue.
    static void Setup(Map database);

    // The object stored under `id` when it is a T; null for an empty id, an unknown id or an
    // object of another type. Owned by the catalogue: valid until the next Setup.
    template <class T>
    static const T* GetItem(std::string_view id)
    {
        return dynamic_cast<const T*>(Find(id));
    }

    // The same, sharing ownership, for holders that must outlive a later Setup.
    template <class T>
    static std::shared_ptr<const T> GetShared(std::string_view id)
    {
        return std::dynamic_pointer_cast<const T>(FindShared(id));
    }

    // Every object that is a T, in catalogue order.
    template <class T>
    static std::vector<const T*> GetItems()
    {
        std::vector<const T*> result;
        for (const auto& entry : Entries())
            if (const T* item = dynamic_cast<const T*>(entry.second.get()))
                result.push_back(item);
        return result;
    }

    static std::size_t Count();

    // Counts the Setups: 1 after the first. A pointer resolved from one catalogue is valid while
    // the generation it was resolved in is current.
    // Inline: every resolved reference asks it on each use.
    static std::uint64_t Generation() { return _generation.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> _generation{0};
    static const DataObject* Find(std::string_view id);
    static std::shared_ptr<const DataObject> FindShared(std::string_view id);
    static const Map& Entries();
};

} // namespace qel
