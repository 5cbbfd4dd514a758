#pragma once

#include "foundation/data/DataObjectDatabase.h"

#include <cstdint>
#include <string_view>

namespace qel {

// A reference by unique kind to a catalogue object of type T, resolved to a pointer when the
// catalogue is set up (DataObject::ResolveReferences), so a battle never hashes the text. The
// pointer counts only for the catalogue it was resolved in: after a later Setup, or for a copy
// never resolved, Get falls back to the lookup. Resolve runs inside Setup, before any reader.
template <class T>
class CatalogueRef {
public:
    void Resolve(std::string_view id) const
    {
        _item = DataObjectDatabase::GetItem<T>(id);
        _generation = DataObjectDatabase::Generation();
    }

    const T* Get(std::string_view id) const
    {
        if (IsCurrent())
            return _item;
        return DataObjectDatabase::GetItem<T>(id);
    }

    // Whether the pointer is current (Get returns it without a lookup); usable where T is
    // only declared.
    bool IsCurrent() const { return _generation != 0 && _generation == DataObjectDatabase::Generation(); }
    const T* Resolved() const { return _item; }

private:
    mutable const T* _item = nullptr;
    mutable std::uint64_t _generation = 0;  // 0: never resolved
};

} // namespace qel
