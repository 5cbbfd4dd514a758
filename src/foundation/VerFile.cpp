/*
 * Parses a VerFile from JSON text and finds its remote bundles by name.
 */
#include "foundation/VerFile.h"

#include "foundation/JsonRecord.h"

namespace qel {

const VerFile::BundleData* VerFile::GetBundleData(std::string_view name) const
{
    // The returned pointer refers into remoteBundles, so it dies with this VerFile or when the
    // vector reallocates.
    for (const BundleData& bundle : remoteBundles)
        if (bundle.name == name)
            return &bundle;
    return nullptr;
}

std::optional<VerFile> VerFile::Parse(std::string_view text, std::string* error)
{
    std::optional<boost::json::value> value = JsonRecord::ParseValue(text, error);
    if (!value)
        return std::nullopt;
    // Well-formed JSON such as [] or 5 gets past the parser and is turned away here.
    if (!value->is_object()) {
        if (error)
            *error = "expected an object";
        return std::nullopt;
    }
    VerFile file;
    if (!JsonRecord::Read(*value, file, error))
        return std::nullopt;
    return file;
}

} // namespace qel
