#include "foundation/bundles/AssetBundle.h"

#include "foundation/data/DataObjectTypes.h"
#include "foundation/core/Log.h"

#include <boost/json/parse.hpp>

#include <zip.h>

#include <set>

namespace qel {

namespace {

struct ZipArchive {
    zip_t* archive = nullptr;
    ~ZipArchive()
    {
        if (archive)
            zip_discard(archive);
    }
};

struct ZipFile {
    zip_file_t* file = nullptr;
    ~ZipFile()
    {
        if (file)
            zip_fclose(file);
    }
};

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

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

std::unique_ptr<AssetBundle> AssetBundle::Open(std::string name, std::string_view bytes, std::string& error)
{
    error.clear();
    if (bytes.empty()) {
        error = "content is empty";
        return nullptr;
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (!source) {
        error = zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return nullptr;
    }
    ZipArchive zip;
    zip.archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!zip.archive) {
        zip_source_free(source);
        error = std::string("not a bundle archive: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);

    const zip_int64_t count = zip_get_num_entries(zip.archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > MAX_ENTRIES) {
        error = "bundle archive has too many entries";
        return nullptr;
    }
    auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle());
    bundle->_name = std::move(name);
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            error = "bundle archive entry " + std::to_string(i) + " is unreadable";
            return nullptr;
        }
        std::string entryName = stat.name;
        if (entryName.empty() || entryName.back() == '/')
            continue; // folder entry
        if (stat.size > MAX_TOTAL_BYTES - total) {
            error = "bundle archive is too large";
            return nullptr;
        }
        total += stat.size;
        ZipFile file;
        file.file = zip_fopen_index(zip.archive, static_cast<zip_uint64_t>(i), 0);
        if (!file.file) {
            error = "bundle entry " + entryName + " cannot be opened: " + zip_strerror(zip.archive);
            return nullptr;
        }
        std::string content(static_cast<std::size_t>(stat.size), '\0');
        std::size_t filled = 0;
        while (filled < content.size()) {
            const zip_int64_t got = zip_fread(file.file, content.data() + filled, content.size() - filled);
            if (got <= 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        // Reading past the end confirms the entry's CRC.
        char extra;
        const zip_int64_t tail = filled == content.size() ? zip_fread(file.file, &extra, 1) : -1;
        if (filled != content.size() || tail != 0) {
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
            const boost::json::value* type = object ? object->if_contains(DataObjectTypes::TYPE_KEY) : nullptr;
            if (type && type->is_string() && type->get_string() == LOCALIZATION_ASSET_TYPE)
                continue; // not a data object
            if (type && type->is_string() && DataObjectTypes::SkipUnregisteredTypes() &&
                !DataObjectTypes::IsRegistered(type->get_string())) {
                const std::string typeName(type->get_string());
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
    error = _objectsError;
    return _objects;
}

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
