/*
 * Describes a data object as text, using the type registry for its type name.
 */
#include "foundation/DataObject.h"

#include "foundation/DataObjectTypes.h"

namespace qel {

std::string DataObject::ToString() const
{
    return "(" + DataObjectTypes::TypeNameOf(*this) + " UniqueKind=" + uniqueKind + " Name=" + Name() + ")";
}

// Adds nothing and keeps whatever the list already holds.
void DataObject::CollectReferences(std::vector<DataReference>&) const {}

} // namespace qel
