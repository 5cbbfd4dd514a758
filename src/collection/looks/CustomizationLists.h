#pragma once

// The authored lists of every avatar, emote and battleground skin, one asset per kind. A list
// names its items by unique kind; Find answers the catalogue object of an id the list holds.
// Immutable once loaded; the items belong to the catalogue (valid until its next set-up).

#include "foundation/data/DataObject.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

template <class T>
class CustomizationList : public DataObject {
public:
    // The first item of the list with exactly this id (case-sensitive); null when the list does
    // not hold it or the catalogue has no such item.
    const T* Find(std::string_view id) const
    {
        if (id.empty() || std::find(list.begin(), list.end(), id) == list.end())
            return nullptr;
        return DataObjectDatabase::GetItem<T>(id);
    }
    // The items in authored order; ids the catalogue lacks are left out.
    std::vector<const T*> List() const
    {
        std::vector<const T*> items;
        for (const std::string& id : list)
            if (const T* item = DataObjectDatabase::GetItem<T>(id))
                items.push_back(item);
        return items;
    }
    void CollectReferences(std::vector<DataReference>& out) const override
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i].empty())
                out.push_back({"list[" + std::to_string(i) + "]", list[i], ItemTypeName()});
    }

    // Unique kinds in authored order.
    std::vector<std::string> list;

protected:
    virtual std::string ItemTypeName() const = 0;
};

class AvatarList final : public CustomizationList<AvatarItem> {
protected:
    std::string ItemTypeName() const override { return "AvatarItem"; }
};
BOOST_DESCRIBE_STRUCT(AvatarList, (DataObject), (list))

class EmoteList final : public CustomizationList<EmoteItem> {
protected:
    std::string ItemTypeName() const override { return "EmoteItem"; }
};
BOOST_DESCRIBE_STRUCT(EmoteList, (DataObject), (list))

class BattlegroundSkinList final : public CustomizationList<BattlegroundSkinItem> {
protected:
    std::string ItemTypeName() const override { return "BattlegroundSkinItem"; }
};
BOOST_DESCRIBE_STRUCT(BattlegroundSkinList, (DataObject), (list))

} // namespace qel
