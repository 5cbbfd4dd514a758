/*
 * Loads, edits and bakes localization tables kept in two record shapes. Both Bake methods go
 * through BakeEntries, which checks the entries and copies their texts into a separate Database,
 * so later edits show up only after another bake. Lookups and edits scan the entries in order, and
 * Override is built on SetString. JsonRecord does the parsing and writing.
 */
#include "foundation/localization/LocalizationObject.h"

#include "foundation/core/Log.h"

#include "foundation/json/JsonRecord.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace qel {

namespace {

// Shared bake of both table forms: `Values` names an entry's list of (lang, value) records.
// One pass over every value; a failure is the one a bake language by language, in the order of
// the language codes, would meet first.
template <auto Values, class EntryT>
std::unique_ptr<Database> BakeEntries(const std::vector<EntryT>& entries)
{
    // Keys and languages are checked in full before repeats, so a missing key in the last entry is
    // reported ahead of a repeat in the first.
    for (const EntryT& entry : entries) {
        if (entry.key.empty())
            throw std::invalid_argument("localization entry without key");
        for (const auto& value : entry.*Values)
            if (value.lang.empty())
                throw std::invalid_argument("localization value without language in " + entry.key);
    }
    Database::Table table;
    const std::string* repeatedKey = nullptr;
    const std::string* repeatedLang = nullptr;
    // The views point into the entries' own strings, which stay unchanged during the bake.
    std::unordered_set<std::string_view> entryLangs;
    for (const EntryT& entry : entries) {
        entryLangs.clear();
        for (const auto& value : entry.*Values) {
            // This runs before the empty check, so an empty first value still claims its language:
            // "en" with "" and then "en" with "Hi" bakes no English text.
            if (!entryLangs.insert(value.lang).second)
                continue; // only the entry's first value of a language counts
            // Indexing creates the language's map even if the text turns out empty, so the
            // language still occurs in the result.
            auto& texts = table[value.lang];
            if (value.value.empty())
                continue;
            // emplace fails when an earlier entry with the same key already gave a text. The
            // strict comparison keeps the first repeat of the smallest language code: repeats
            // found in "ru" and then "de" report "de".
            if (!texts.emplace(entry.key, value.value).second && (!repeatedLang || value.lang < *repeatedLang)) {
                repeatedKey = &entry.key;
                repeatedLang = &value.lang;
            }
        }
    }
    if (repeatedLang)
        throw std::invalid_argument("localization key " + *repeatedKey + " repeats in " + *repeatedLang);
    return std::make_unique<Database>(std::move(table));
}

std::string UtcNowSortable()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's struct instead of a shared static one.
    gmtime_r(&now, &utc);
    // With a four-digit year the text takes 20 characters plus the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &utc);
    return text;
}

} // namespace

std::unique_ptr<Database> LocalizationObject::Bake() const
{
    return BakeEntries<&Entry::values>(entries);
}

std::string LocalizationObject::GetString(const std::string& key, const std::string& lang) const
{
    for (const Entry& entry : entries) {
        if (entry.key != key)
            continue;
        for (const Value& v : entry.values)
            if (v.lang == lang)
                return v.value;
        // The first entry with the key decides, even without the language; Contains goes on to
        // later entries with that key.
        return {};
    }
    return {};
}

bool LocalizationObject::Contains(const std::string& key, const std::string& lang) const
{
    for (const Entry& entry : entries)
        if (entry.key == key)
            for (const Value& v : entry.values)
                if (v.lang == lang && !v.value.empty())
                    return true;
    return false;
}

void LocalizationObject::Remove(const std::string& key)
{
    std::erase_if(entries, [&](const Entry& entry) { return entry.key == key; });
}

void LocalizationObject::SetString(const std::string& key, const std::string& lang, const std::string& newValue,
                                   const std::string& updated)
{
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
    if (entry == entries.end()) {
        entries.push_back(Entry{key, {}});
        // push_back may reallocate and invalidate the iterator, so it is taken again; the same
        // holds for the value below.
        entry = entries.end() - 1;
    }
    auto value = std::find_if(entry->values.begin(), entry->values.end(), [&](const Value& v) { return v.lang == lang; });
    if (value == entry->values.end()) {
        entry->values.push_back(Value{lang, {}, {}});
        value = entry->values.end() - 1;
    }
    value->value = newValue;
    value->updated = updated.empty() ? UtcNowSortable() : updated;
}

void LocalizationObject::Override(const LocalizationObject& readFrom)
{
    // Empty source texts never erase existing ones. A source value with an empty stamp gets the
    // current time through SetString.
    for (const Entry& entry : readFrom.entries)
        for (const Value& v : entry.values)
            if (!v.value.empty())
                SetString(entry.key, v.lang, v.value, v.updated);
}

std::optional<LocalizationObject> LocalizationObject::LoadFromResources(const ResourceReader& read)
{
    // Calling an empty std::function would throw, so a missing reader counts as a missing
    // resource.
    std::optional<std::string> text = read ? read(ResourcePath) : std::nullopt;
    if (!text)
        return std::nullopt;
    LocalizationObject table;
    std::string error;
    if (!JsonRecord::Parse(*text, table, &error)) {
        Log::Warning("The built-in localization table cannot be read: " + error);
        return std::nullopt;
    }
    return table;
}

JsonLocalization::JsonLocalization(std::string_view json)
{
    std::string error;
    // Throwing from the constructor means no partly filled object reaches the caller.
    if (!JsonRecord::Parse(json, *this, &error))
        throw std::invalid_argument("localization document: " + error);
}

std::unique_ptr<Database> JsonLocalization::Bake() const
{
    return BakeEntries<&Entry::data>(entries);
}

std::string JsonLocalization::ToJson()
{
    // Sorts the member itself, hence not const; entries with equal keys keep their relative order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return JsonRecord::SerializeIndented(*this);
}

} // namespace qel
