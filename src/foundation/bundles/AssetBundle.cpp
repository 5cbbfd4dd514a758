/*
 * Unpacks a zip archive held in memory into named entries and serves them as text, data objects or
 * raw records. Open does all the archive work up front, so a bundle is returned only if every file
 * entry was read whole, and no archive handle outlives the call. The readers then use the stored
 * bytes alone, with the name suffix separating data objects from texts. LoadAllDataObjects parses
 * once and remembers its outcome, while LoadRecords parses afresh on each call.
 */
#include "foundation/bundles/AssetBundle.h"

#include "foundation/data/DataObjectTypes.h"
#include "foundation/core/Log.h"

#include <boost/json/parse.hpp>

#include <zip.h>

#include <algorithm>
#include <limits>
#include <set>

namespace qel {

namespace {

// Discards instead of closing, as the archive is only read and there is nothing to write back.
struct ZipArchive {
    zip_t* archive = nullptr;
    ~ZipArchive()
    {
        if (archive)
            zip_discard(archive);
    }
};

// Closes the entry on each way out of Open's loop body, early returns included, and so before its
// archive is discarded.
struct ZipFile {
    zip_file_t* file = nullptr;
    ~ZipFile()
    {
        if (file)
            zip_fclose(file);
    }
};

// Entries are unpacked this much at a time.
constexpr std::size_t READ_CHUNK = 64 * 1024;

// Deflate spends at least two bits on a run of 258 bytes.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;

// The most bytes `packed` bytes of a method can unpack to; none for methods with no useful
// bound, which the total cap alone limits.
std::optional<std::uint64_t> MaxUnpackedSize(zip_int32_t method, std::uint64_t packed)
{
    switch (method) {
    case ZIP_CM_STORE: return packed;
    // 258 bytes for two bits makes 1032 for each packed byte, so 100 packed bytes unpack to at
    // most 103,200.
    case ZIP_CM_DEFLATE: return packed * MAX_DEFLATE_RATIO;
    default: return std::nullopt;
    }
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

// Drops the folders and then the suffix: "items/sword" followed by DATA_OBJECT_SUFFIX becomes
// "sword". Entries in different folders can therefore end up with the same name.
std::string DataObjectAssetName(std::string_view entryName)
{
    std::string_view name = entryName;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (EndsWith(name, AssetBundle::DATA_OBJECT_SUFFIX))
        name.remove_suffix(AssetBundle::DATA_OBJECT_SUFFIX.size());
    return std::string(name);
}

bool AssetBundle::Entry::IsDataObject() const { return EndsWith(name, DATA_OBJECT_SUFFIX); }

// Returns null with `error` set when a check or read fails, and otherwise a bundle with `error`
// empty. One bad entry rejects the whole archive.
std::unique_ptr<AssetBundle> AssetBundle::Open(std::string name, std::string_view bytes, std::string& error,
                                               const Limits& limits)
{
    error.clear();
    if (bytes.empty()) {
        error = "content is empty";
        return nullptr;
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It reads `bytes` in place, so they must stay
    // valid until Open returns; the entries keep copies of their own.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (!source) {
        // The text belongs to zipError, so it is copied before zip_error_fini releases it.
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return nullptr;
    }
    ZipArchive zip;
    zip.archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!zip.archive) {
        // After a failed open the source still belongs to the caller. After a successful one the
        // archive owns it, and discarding the archive releases it.
        zip_source_free(source);
        error = std::string("not a bundle archive: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);

    const zip_int64_t count = zip_get_num_entries(zip.archive, 0);
    if (count < 0) {
        error = std::string("bundle archive entries cannot be counted: ") + zip_strerror(zip.archive);
        return nullptr;
    }
    // The count is known not to be negative here, so the cast keeps its value. Folder entries
    // count towards the limit although they are skipped below.
    if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "bundle archive has " + std::to_string(count) + " entries, more than the " +
                std::to_string(limits.maxEntries) + " allowed";
        return nullptr;
    }
    auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle());
    bundle->_name = std::move(name);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        constexpr zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
        // libzip marks in `valid` which fields it filled in, so a successful call alone does not
        // mean that the sizes and the method can be used.
        if (zip_stat_index(zip.archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & needed) != needed) {
            error = "bundle archive entry " + std::to_string(i) + " is unreadable";
            return nullptr;
        }
        std::string entryName = stat.name;
        if (entryName.empty() || entryName.back() == '/')
            continue; // folder entry
        // The declared size is the archive's own claim: it is held against the packed bytes
        // actually there before anything is allocated for the entry.
        const std::optional<std::uint64_t> unpackedBound =
            MaxUnpackedSize(stat.comp_method, std::min<std::uint64_t>(stat.comp_size, bytes.size()));
        if (unpackedBound && stat.size > *unpackedBound) {
            error = "bundle entry " + entryName + " declares " + std::to_string(stat.size) +
                    " bytes, more than its " + std::to_string(stat.comp_size) + " packed bytes can hold";
            return nullptr;
        }
        // Subtracting avoids the overflow that total + stat.size could run into, and total cannot
        // exceed the limit because each earlier entry passed this test. With a limit of 100 and 70
        // used, 30 more bytes pass and 31 fail. The second test matters where size_t is narrower
        // than 64 bits.
        if (stat.size > limits.maxTotalBytes - total || stat.size > std::numeric_limits<std::size_t>::max()) {
            error = "bundle archive is too large: more than " + std::to_string(limits.maxTotalBytes) +
                    " bytes unpacked";
            return nullptr;
        }
        total += stat.size;
        ZipFile file;
        file.file = zip_fopen_index(zip.archive, static_cast<zip_uint64_t>(i), 0);
        if (!file.file) {
            error = "bundle entry " + entryName + " cannot be opened: " + zip_strerror(zip.archive);
            return nullptr;
        }
        const auto declared = static_cast<std::size_t>(stat.size);
        std::string content;
        // A size the packed bytes bound is reserved at once; otherwise the content grows only
        // as far as the data really goes.
        content.reserve(unpackedBound ? declared : std::min(declared, READ_CHUNK));
        bool truncated = false;
        while (content.size() < declared) {
            const std::size_t filled = content.size();
            // An entry of 150,000 bytes is asked for in pieces of 65,536, 65,536 and 18,928.
            const std::size_t want = std::min(READ_CHUNK, declared - filled);
            content.resize(filled + want);
            const zip_int64_t got = zip_fread(file.file, content.data() + filled, want);
            // Cuts the buffer back to what really arrived. A short read just goes round the loop
            // again, and an error, reported as a negative count, adds nothing.
            content.resize(filled + static_cast<std::size_t>(std::max<zip_int64_t>(got, 0)));
            if (got <= 0) {
                truncated = true;
                break;
            }
        }
        // Reading past the end confirms the entry's CRC and that it is no longer than declared.
        char extra;
        // For an empty entry the loop above does not run, and this is its only read.
        if (truncated || zip_fread(file.file, &extra, 1) != 0) {
            error = "bundle entry " + entryName + " is damaged";
            return nullptr;
        }
        bundle->_entries.push_back(Entry{std::move(entryName), std::move(content)});
    }
    return bundle;
}

std::vector<std::string> AssetBundle::AssetNames() const
{
    std::vector<std::string> names;
    for (const Entry& entry : _entries)
        names.push_back(entry.name);
    return names;
}

// Needs the full entry name, folders included, and returns the first match in archive order. An
// empty text comes back as an empty string, so nullopt means that no text has this name.
std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const
{
    for (const Entry& entry : _entries)
        if (!entry.IsDataObject() && entry.name == assetName)
            return entry.bytes;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> AssetBundle::LoadAllTexts() const
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const Entry& entry : _entries)
        if (!entry.IsDataObject())
            texts.emplace_back(entry.name, entry.bytes);
    return texts;
}

// The first call does the reading; later calls return the same list and the same error. One bad
// record fails the whole set and leaves the list empty. The returned reference points into the
// bundle and is valid only as long as it.
const std::vector<std::shared_ptr<const DataObject>>& AssetBundle::LoadAllDataObjects(std::string& error) const
{
    if (!_objectsRead) {
        _objectsRead = true;
        std::vector<std::shared_ptr<const DataObject>> objects;
        std::set<std::string> skippedTypes;
        for (const Entry& entry : _entries) {
            if (!entry.IsDataObject())
                continue;
            boost::system::error_code ec;
            boost::json::value record = boost::json::parse(entry.bytes, ec);
            if (ec) {
                _objectsError = _name + "/" + entry.name + ": not JSON: " + ec.message();
                break;
            }
            const boost::json::object* object = record.if_object();
            // A record that is not an object, or has no type, leaves this null and goes on to
            // DataObjectTypes::Read, which gives the verdict.
            const boost::json::value* type = object ? object->if_contains(DataObjectTypes::TYPE_KEY) : nullptr;
            if (type && type->is_string() && type->get_string() == LOCALIZATION_ASSET_TYPE)
                continue; // not a data object
            if (type && type->is_string() && DataObjectTypes::SkipUnregisteredTypes() &&
                !DataObjectTypes::IsRegistered(type->get_string())) {
                const std::string typeName(type->get_string());
                // `second` is true only when the name is new to the set, so three records of one
                // unregistered type cause a single warning.
                if (skippedTypes.insert(typeName).second)
                    Log::Warning("Bundle " + _name + ": skipped data objects of unregistered type " + typeName);
                continue;
            }
            std::string recordError;
            std::shared_ptr<DataObject> made = DataObjectTypes::Read(record, DataObjectAssetName(entry.name), recordError);
            if (!made) {
                _objectsError = _name + "/" + entry.name + ": " + recordError;
                break;
            }
            objects.push_back(std::move(made));
        }
        if (_objectsError.empty())
            _objects = std::move(objects);
    }
    // Assigned on each call, so a caller's old error text is cleared after a good read.
    error = _objectsError;
    return _objects;
}

// Returns the stored JSON text of the matching records, not objects. Registration plays no part,
// so this also finds types that LoadAllDataObjects skips, and a record that cannot be parsed is
// passed over instead of failing the call.
std::vector<std::string> AssetBundle::LoadRecords(std::string_view typeName) const
{
    std::vector<std::string> records;
    for (const Entry& entry : _entries) {
        if (!entry.IsDataObject())
            continue;
        boost::system::error_code ec;
        boost::json::value record = boost::json::parse(entry.bytes, ec);
        if (ec || !record.is_object())
            continue;
        const boost::json::value* type = record.as_object().if_contains(DataObjectTypes::TYPE_KEY);
        if (type && type->is_string() && type->get_string() == typeName)
            records.push_back(entry.bytes);
    }
    return records;
}

} // namespace qel
