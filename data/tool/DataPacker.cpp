/*
 * Packs a data folder into one zip archive per bundle listed in bundles.json, plus a ver.json
 * describing them. DataPacker::Pack runs a single Packer, whose stages read everything into
 * memory, check it, and write the output last. The stages share the bundles, objects, text tables
 * and error list held by the Packer. A problem is recorded with its source instead of stopping the
 * current stage at once, so one run can report many, but a stage starts only while the error list
 * is still empty. Later stages can therefore rely on what the earlier ones established.
 */
#include "DataPacker.h"

#include "foundation/bundles/AssetBundle.h"
#include "foundation/bundles/BundleChecksum.h"
#include "foundation/data/DataObjectTypes.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/localization/LocalizationObject.h"
#include "foundation/localization/TextLocalizationReader.h"
#include "foundation/data/VerFile.h"

#include <boost/json/serialize.hpp>

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qel::datatool {

namespace {

namespace fs = std::filesystem;

// Files ending like this are parsed and validated as data records. Every other file is packed with
// its bytes unchanged.
constexpr std::string_view ASSET_SUFFIX = ".asset.json";
// Compared with the whole bundle name, so a bundle nested below this folder does not get its files
// read as text tables.
constexpr std::string_view LOC_BUNDLE = "game_data/localization";
// Entries carry one fixed time so that the same content always gives the same bundle hash.
constexpr time_t FIXED_MTIME = 1577836800; // 2020-01-01 00:00:00 UTC

struct Manifest {
    std::string dataVersion;
    std::vector<std::string> bundles;
};
// Lists the members for Boost.Describe reflection. A field added to the struct must be added here
// too, or reflection will not see it.
BOOST_DESCRIBE_STRUCT(Manifest, (), (dataVersion, bundles))

struct Entry {
    // Path inside the archive, relative to the bundle folder and with forward slashes on every
    // platform.
    std::string name;
    std::string bytes;
};

// A data object read from a record, kept beside the packed bytes so that the checks can work on
// typed objects across all bundles.
struct Object {
    std::string source; // file it came from, with the array index when there is one
    std::string bundle;
    std::shared_ptr<DataObject> object;
};

// The name serves twice: as the folder under the data directory and as the path of the finished
// archive under the output directory.
struct Bundle {
    std::string name;
    std::vector<Entry> entries;
};

bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: for a text shorter than the suffix the unsigned subtraction
    // would wrap and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Returns nullopt when the file cannot be opened; an empty file gives an empty string. Binary mode
// keeps line endings as they are on disk, so packed text matches its source byte for byte.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Works for one run: the stages append to the members and Run moves the errors out at the end, so
// a second pack needs a new Packer.
class Packer {
public:
    Packer(fs::path dataDir, fs::path outDir, const std::vector<DataPacker::PackCheck>& checks,
           const DataPacker::TextKeys& textKeys)
        : _dataDir(std::move(dataDir)), _outDir(std::move(outDir)), _checks(checks), _textKeys(textKeys)
    {
    }

    // Runs the stages in order, each one only if no error has been recorded so far. Nothing
    // reaches the output folder until reading and all checks have passed.
    DataPacker::Result Run()
    {
        DataPacker::Result result;
        ReadAll();
        if (_errors.empty())
            CheckCatalogue();
        if (_errors.empty())
            CheckTextKeys();
        if (_errors.empty())
            RunPackChecks();
        if (_errors.empty())
            Write();
        // Taken before the errors are moved out on the next line, because the moved-from list no
        // longer tells whether the run failed.
        result.ok = _errors.empty();
        result.errors = std::move(_errors);
        return result;
    }

private:
    void Error(const std::string& source, const std::string& what) { _errors.push_back(source + ": " + what); }

    void ReadAll()
    {
        const fs::path manifestPath = _dataDir / "bundles.json";
        std::optional<std::string> text = ReadFile(manifestPath);
        if (!text) {
            Error(manifestPath.string(), "cannot be read");
            return;
        }
        std::string error;
        if (!JsonRecord::Parse(*text, _manifest, &error)) {
            Error(manifestPath.string(), error);
            return;
        }
        // Recorded without returning, so that problems in the bundles are reported in the same
        // run.
        if (_manifest.dataVersion.empty())
            Error(manifestPath.string(), "dataVersion: missing");
        std::set<std::string> seen;
        for (const std::string& name : _manifest.bundles) {
            // The name becomes part of paths under both the data and the output folder, so it is
            // checked before it is joined to either.
            if (!VerFile::IsSafeBundleName(name)) {
                Error(manifestPath.string(), "bundles: \"" + name + "\" is not a bundle folder name");
                continue;
            }
            if (!seen.insert(name).second) {
                Error(manifestPath.string(), "bundles: \"" + name + "\" is listed twice");
                continue;
            }
            ReadBundle(name);
        }
    }

    // Collects the files of one bundle folder, then reads them in sorted order. The bundle is kept
    // even if some of its files had errors, since an error already prevents writing.
    void ReadBundle(const std::string& name)
    {
        const fs::path folder = _dataDir / name;
        Bundle bundle{name, {}};
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            Error(folder.string(), "bundle folder missing");
            return;
        }
        std::vector<std::string> files;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file())
                continue;
            const std::string relative = fs::relative(it->path(), folder).generic_string();
            // A nested bundle's folder belongs to that bundle.
            bool nested = false;
            // With bundles "a" and "a/b", reading "a" finds "b/x.txt". Its full name "a/b/x.txt"
            // starts with "a/b/", so it is left for the other bundle. The added slash keeps a
            // folder such as "a/bc" in "a".
            for (const std::string& other : _manifest.bundles)
                if (other != name && other.starts_with(name + "/") &&
                    (name + "/" + relative).starts_with(other + "/"))
                    nested = true;
            if (!nested)
                files.push_back(relative);
        }
        // Directory iteration has no defined order. Sorting fixes the order of entries in the
        // archive, which the bundle hash depends on, and the order of the reported errors.
        std::sort(files.begin(), files.end());
        for (const std::string& relative : files) {
            const fs::path path = folder / relative;
            std::optional<std::string> content = ReadFile(path);
            if (!content) {
                Error(path.string(), "cannot be read");
                continue;
            }
            if (EndsWith(relative, ASSET_SUFFIX))
                ReadAssetFile(bundle, path, relative, *content);
            else
                ReadTextFile(bundle, path, relative, std::move(*content));
        }
        _bundles.push_back(std::move(bundle));
    }

    // Packs a file as it is. In the localization bundle it is also parsed, to check it and to
    // gather its keys for CheckTextKeys.
    void ReadTextFile(Bundle& bundle, const fs::path& path, const std::string& relative, std::string content)
    {
        if (bundle.name == LOC_BUNDLE) {
            try {
                TextLocalizationReader reader(content);
                // The insert in the next condition also registers the language, so a second file
                // naming the same one fails there and adds no table.
                if (!reader.Lang() || reader.Lang()->empty()) {
                    Error(path.string(), "lang: the header names no language");
                } else if (!_languages.insert(*reader.Lang()).second) {
                    Error(path.string(), "lang: a second table of language " + *reader.Lang());
                } else {
                    Table& table = _tables.emplace_back(Table{*reader.Lang(), path.string(), {}});
                    while (auto entry = reader.Read())
                        if (!table.keys.insert(entry->Key).second)
                            Error(path.string(), "key: \"" + entry->Key + "\" repeats");
                    // Asked for after the loop has read every entry, so that problems met along
                    // the way are included.
                    for (const std::string& problem : reader.Problems())
                        Error(path.string(), problem);
                }
            } catch (const TextLocalizationReader::FormatError& error) {
                Error(path.string(), error.what());
            }
        }
        // The reader was built from this string, so the move waits until the reader has gone out
        // of scope.
        bundle.entries.push_back(Entry{relative, std::move(content)});
    }

    // A file holds either one record or an array of them. "units/orc.asset.json" with a single
    // object becomes the entry "units/orc.asset"; "units/all.asset.json" with an array holding a
    // record of uniqueKind "orc" yields "units/all/orc.asset". The caller has already matched the
    // suffix that is cut off here.
    void ReadAssetFile(Bundle& bundle, const fs::path& path, const std::string& relative, const std::string& content)
    {
        std::string error;
        std::optional<boost::json::value> value = JsonRecord::ParseValue(content, &error);
        if (!value) {
            Error(path.string(), "not JSON: " + error);
            return;
        }
        const std::string stem(relative.substr(0, relative.size() - ASSET_SUFFIX.size()));
        if (value->is_array()) {
            const boost::json::array& array = value->as_array();
            for (std::size_t i = 0; i < array.size(); ++i) {
                const std::string source = path.string() + "[" + std::to_string(i) + "]";
                const boost::json::value& record = array[i];
                const boost::json::value* kind =
                    record.is_object() ? record.as_object().if_contains("uniqueKind") : nullptr;
                // An array element takes its entry name from uniqueKind, so without one it cannot
                // be packed at all.
                if (!kind || !kind->is_string() || kind->as_string().empty()) {
                    Error(source, "uniqueKind: missing");
                    continue;
                }
                const std::string entryName = stem + "/" + std::string(kind->as_string()) + ".asset";
                ReadRecord(bundle, source, entryName, record);
            }
        } else {
            ReadRecord(bundle, path.string(), stem + ".asset", *value);
        }
    }

    void ReadRecord(Bundle& bundle, const std::string& source, const std::string& entryName,
                    const boost::json::value& record)
    {
        const boost::json::object* object = record.if_object();
        if (!object) {
            Error(source, "a data object must be a JSON object");
            return;
        }
        const boost::json::value* type = object->if_contains(DataObjectTypes::TYPE_KEY);
        // Localization assets take their own path: they are read and baked just to validate them,
        // and do not join the objects that the catalogue, text key and pack checks go through.
        if (type && type->is_string() && type->as_string() == AssetBundle::LOCALIZATION_ASSET_TYPE) {
            LocalizationObject asset;
            std::string error;
            if (!JsonRecord::Read(record, asset, &error))
                Error(source, error);
            else
                try {
                    asset.Bake();
                } catch (const std::invalid_argument& bad) {
                    Error(source, std::string("entries: ") + bad.what());
                }
            // The parsed JSON is serialized again, not the object built from it, so the entry
            // keeps the record's fields but loses the source file's whitespace.
            bundle.entries.push_back(Entry{entryName, boost::json::serialize(record)});
            return;
        }
        std::string error;
        std::shared_ptr<DataObject> made = DataObjectTypes::Read(record, DataObjectAssetName(entryName), error);
        if (!made) {
            Error(source, error);
            return;
        }
        const auto info = DataObjectTypes::Find(type->as_string());
        for (const auto& member : *object) {
            const std::string_view key = member.key();
            // Reports keys that the type does not declare, such as a misspelled field name. The
            // type key itself is exempt.
            if (key != DataObjectTypes::TYPE_KEY &&
                std::find(info->fields.begin(), info->fields.end(), key) == info->fields.end())
                Error(source, std::string(key) + ": not a field of " + std::string(type->as_string()));
        }
        if (made->uniqueKind.empty())
            Error(source, "uniqueKind: missing");
        _objects.push_back(Object{source, bundle.name, made});
        bundle.entries.push_back(Entry{entryName, boost::json::serialize(record)});
    }

    // Checks uniqueKind across all bundles in two passes. The map has to be complete before
    // references are looked up, since an object may refer to one that was read later or lives in
    // another bundle.
    void CheckCatalogue()
    {
        std::map<std::string, const Object*> byKind;
        for (const Object& object : _objects) {
            // emplace keeps the first holder of a kind, so the error is attached to the later
            // object and names the earlier one.
            auto [it, added] = byKind.emplace(object.object->uniqueKind, &object);
            if (!added)
                Error(object.source, "uniqueKind: \"" + object.object->uniqueKind + "\" is also used by " +
                                         it->second->source);
        }
        for (const Object& object : _objects) {
            std::vector<DataReference> references;
            object.object->CollectReferences(references);
            for (const DataReference& reference : references) {
                auto target = byKind.find(reference.uniqueKind);
                if (target == byKind.end()) {
                    // An empty requiredType accepts a target of any type; otherwise the target
                    // must pass IsA.
                    Error(object.source, reference.field + ": no data object \"" + reference.uniqueKind + "\"");
                } else if (!reference.requiredType.empty() &&
                           !DataObjectTypes::IsA(*target->second->object, reference.requiredType)) {
                    Error(object.source, reference.field + ": \"" + reference.uniqueKind + "\" is not a " +
                                             reference.requiredType);
                }
            }
        }
    }

    // Each key must exist in every language table, so a key absent from two tables gives two
    // errors. Without a key callback, or without tables, there is nothing to compare.
    void CheckTextKeys()
    {
        if (!_textKeys)
            return;
        for (const Object& object : _objects)
            for (const auto& [field, key] : _textKeys(*object.object))
                for (const Table& table : _tables)
                    if (!table.keys.contains(key))
                        Error(object.source, field + ": text key \"" + key + "\" is missing from the " + table.lang +
                                                 " table " + table.source);
    }

    // Each check sees the objects of all bundles at once, through pointers that _objects keeps
    // alive. Its problems concern the whole set, so they are reported against the data folder.
    void RunPackChecks()
    {
        std::vector<const DataObject*> all;
        for (const Object& object : _objects)
            all.push_back(object.object.get());
        for (const DataPacker::PackCheck& check : _checks)
            for (const std::string& problem : check(all))
                Error(_dataDir.string(), problem);
    }

    // Builds the archive in memory and returns its bytes, or nullopt on failure.
    std::optional<std::string> Zip(const Bundle& bundle)
    {
        // libzip writes nothing for an archive without entries; an empty bundle is still a
        // valid archive: just the end-of-central-directory record.
        if (bundle.entries.empty())
            return std::string("PK\x05\x06", 4) + std::string(18, '\0');
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (!target)
            return std::nullopt;
        zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
        if (!archive) {
            // A failed open does not take over the source, so it is still ours to free.
            zip_source_free(target);
            return std::nullopt;
        }
        // Closing the archive drops its reference to the source. This extra one keeps the buffer
        // alive so the finished bytes can be read back below.
        zip_source_keep(target);
        bool ok = true;
        for (const Entry& entry : bundle.entries) {
            // The final 0 means libzip neither copies nor frees the bytes. They are read when the
            // archive is closed, so the bundle's entries must stay unchanged until then.
            zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            const zip_int64_t index = data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
            if (index < 0) {
                // zip_file_add takes ownership only when it succeeds, so a refused source is freed
                // here.
                if (data)
                    zip_source_free(data);
                ok = false;
                break;
            }
            zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), FIXED_MTIME, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        }
        if (!ok || zip_close(archive) != 0) {
            if (ok)
                zip_discard(archive);
            zip_source_free(target);
            return std::nullopt;
        }
        std::string bytes;
        zip_stat_t stat;
        if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
            bytes.resize(static_cast<std::size_t>(stat.size));
            const zip_int64_t got = zip_source_read(target, bytes.data(), bytes.size());
            zip_source_close(target);
            // A short or failed read clears the bytes. An archive with entries is never empty, so
            // empty bytes below stand for failure.
            if (got != static_cast<zip_int64_t>(bytes.size()))
                bytes.clear();
        }
        zip_source_free(target);
        if (bytes.empty())
            return std::nullopt;
        return bytes;
    }

    // Writes to a ".tmp" file in the same folder and then renames it, so the final path does not
    // hold a half-written file. Errors are recorded here; callers need only stop on false.
    bool WriteFile(const fs::path& path, const std::string& bytes)
    {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        const fs::path temp = path.string() + ".tmp";
        {
            // The stream lives in its own block so that it is flushed and closed before the
            // rename.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                Error(path.string(), "cannot be written");
                return false;
            }
        }
        fs::rename(temp, path, ec);
        if (ec) {
            Error(path.string(), "cannot be written: " + ec.message());
            return false;
        }
        return true;
    }

    void Write()
    {
        VerFile verFile;
        verFile.dataVersion = _manifest.dataVersion;
        // Holds every archive until all have been built, so a bundle that fails to zip leaves the
        // output folder untouched.
        std::vector<std::pair<fs::path, std::string>> files;
        for (const Bundle& bundle : _bundles) {
            std::optional<std::string> bytes = Zip(bundle);
            if (!bytes) {
                Error(bundle.name, "the bundle archive could not be made");
                return;
            }
            // Hash, size and CRC are taken from the finished archive bytes, before those are moved
            // into the list below.
            verFile.remoteBundles.push_back(VerFile::BundleData{bundle.name, BundleChecksum::HashHex(*bytes),
                                                                static_cast<std::int64_t>(bytes->size()),
                                                                BundleChecksum::Crc32(*bytes)});
            files.emplace_back(_outDir / bundle.name, std::move(*bytes));
        }
        // The first failed write ends the stage, so ver.json is not written for an incomplete set.
        for (const auto& [path, bytes] : files)
            if (!WriteFile(path, bytes))
                return;
        // The version file last: a reader never sees it before the bundles it names.
        WriteFile(_outDir / "ver.json", JsonRecord::SerializeIndented(verFile) + "\n");
    }

    fs::path _dataDir;
    fs::path _outDir;
    // Keys of one language's text file, with the path it came from for error messages.
    struct Table {
        std::string lang;
        std::string source;
        std::set<std::string> keys;
    };

    // References to the caller's arguments, which must outlive the Packer.
    const std::vector<DataPacker::PackCheck>& _checks;
    const DataPacker::TextKeys& _textKeys;
    std::vector<Table> _tables;
    Manifest _manifest;
    std::vector<Bundle> _bundles;
    std::vector<Object> _objects;
    std::set<std::string> _languages;
    // Doubles as the run's state: empty means that everything so far has passed.
    std::vector<std::string> _errors;
};

} // namespace

DataPacker::Result DataPacker::Pack(const std::filesystem::path& dataDir, const std::filesystem::path& outDir,
                                    const std::vector<PackCheck>& checks, const TextKeys& textKeys)
{
    // The temporary Packer is gone by the end of this statement, so its references to checks and
    // textKeys do not outlast the call.
    return Packer(dataDir, outDir, checks, textKeys).Run();
}

} // namespace qel::datatool
