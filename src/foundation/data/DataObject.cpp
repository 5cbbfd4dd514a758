#include "foundation/data/DataObject.h"

#include "foundation/data/DataObjectTypes.h"

namespace qel {

std::string DataObject::ToString() const
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on the "(" + ... chain.
    std::string text = "(";
    text.append(DataObjectTypes::TypeNameOf(*this));
    text.append(" UniqueKind=");
    text.append(uniqueKind);
    text.append(" Name=");
    text.append(Name());
    text.append(")");
    return text;
}

void DataObject::CollectReferences(std::vector<DataReference>&) const {}

} // namespace qel
