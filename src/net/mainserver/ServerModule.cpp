/*
 * Collects a request's form fields under unique names and renders unique kinds as JSON text.
 */
#include "net/mainserver/ServerModule.h"

#include "foundation/data/IUniqueKind.h"

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

namespace qel {

namespace server_module_detail {

void AddField(RequestFields& fields, std::string name, std::string value)
{
    // The scan comes before the append, so a throw leaves the fields as they were; Request has
    // already added "method", so an argument field of that name throws too.
    for (const auto& field : fields)
        if (field.first == name)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    fields.emplace_back(std::move(name), std::move(value));
}

} // namespace server_module_detail

std::string ServerModule::JsonUniqueKindList(std::span<const IUniqueKind* const> array)
{
    boost::json::array out;
    // A null item becomes an empty string, so positions and count match the input.
    for (const IUniqueKind* item : array)
        out.emplace_back(item ? item->UniqueKind() : std::string());
    return boost::json::serialize(out);
}

} // namespace qel
