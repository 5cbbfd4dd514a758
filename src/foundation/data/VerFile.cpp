/*
 * Reads a data version file into a VerFile and looks bundles up in it by name. Parse first turns
 * the text into a JSON value and then the value into the record, and both steps report through the
 * same optional error string.
 */
#include "foundation/data/VerFile.h"

#include "foundation/json/JsonRecord.h"

namespace qel {

const VerFile::BundleData* VerFile::GetBundleData(std::string_view name) const
{
    for (const BundleData& bundle : remoteBundles)
        if (bundle.name == name)
            return &bundle;
    return nullptr;
}

bool VerFile::IsSafeBundleName(std::string_view name)
{
    if (name.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        // "a/b" gives "a" and then "b". A leading, doubled or trailing slash gives an empty
        // segment, which is refused: for "a/" the second search starts at 2, the length of the
        // name, and yields "".
        const std::string_view segment = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.'))
                return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

std::optional<VerFile> VerFile::Parse(std::string_view text, std::string* error)
{
    std::optional<boost::json::value> value = JsonRecord::ParseValue(text, error);
    if (!value)
        return std::nullopt;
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
