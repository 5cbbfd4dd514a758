#pragma once

#include "foundation/data/IUniqueKind.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace qel {

// A field of a data object that names another data object by unique kind (the data editor's
// UniqueKind mark). `requiredType` is the registered type name the target must be or derive
// from; empty accepts any data object.
struct DataReference {
    std::string field;
    std::string uniqueKind;
    std::string requiredType;
};

// One piece of authored game data. Objects are made by the loader (DataObjectTypes) from their
// JSON records and never change afterwards; the catalogue and the bundle that read an object
// share it.
class DataObject : public IUniqueKind {
public:
    DataObject() = default;
    DataObject(const DataObject&) = default;
    DataObject& operator=(const DataObject&) = default;
    ~DataObject() override = default;

    // "(" + registered type name + " UniqueKind=" + uniqueKind + " Name=" + Name + ")"
    virtual std::string ToString() const;
    const std::string& UniqueKind() const override { return uniqueKind; }
    // The asset's own name (its entry name in the bundle), set when the object is loaded.
    virtual const std::string& Name() const { return _name; }

    // Reports every field that holds the unique kind of another data object; an empty
    // unique kind is "no reference" and is not reported.
    virtual void CollectReferences(std::vector<DataReference>& out) const;

    // Called by DataObjectDatabase::Setup for every object once the new catalogue is in place:
    // an object that refers to others by unique kind caches the pointers here (CatalogueRef).
    virtual void ResolveReferences() const {}

    std::string uniqueKind;

private:
    friend class DataObjectTypes;
    std::string _name;
};

BOOST_DESCRIBE_STRUCT(DataObject, (), (uniqueKind))

} // namespace qel
