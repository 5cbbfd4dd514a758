#include "foundation/localization/LocalizationObject.h"

#include "foundation/json/JsonRecord.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <stdexcept>

namespace qel {

namespace {

// Shared bake of both table forms: `values(entry)` gives (lang, text) pairs in order.
template <class EntryT, class ValuesOf>
std::unique_ptr<Database> BakeEntries(const std::vector<EntryT>& entries, ValuesOf values)
{
    std::set<std::string> languages;
    for (const EntryT& entry : entries) {
        if (entry.key.empty())
            throw std::invalid_argument("localization entry without key");
        for (const auto& [lang, text] : values(entry)) {
            if (lang.empty())
                throw std::invalid_argument("localization value without language in " + entry.key);
            languages.insert(lang);
        }
    }
    Database::Table table;
    for (const std::string& lang : languages) {
        auto& texts = table[lang];
        for (const EntryT& entry : entries) {
            const auto pairs = values(entry);
            const std::string* first = nullptr;
            for (const auto& [valueLang, text] : pairs)
                if (valueLang == lang) {
                    first = &text;
                    break;
                }
            if (!first || first->empty())
                continue;
            if (!texts.emplace(entry.key, *first).second)
                throw std::invalid_argument("localization key " + entry.key + " repeats in " + lang);
        }
    }
    return std::make_unique<Database>(std::move(table));
}

std::string UtcNowSortable()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%SZ", &utc);
    return text;
}

} // namespace

std::unique_ptr<Database> LocalizationObject::Bake() const
{
    return BakeEntries(entries, [](const Entry& entry) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const Value& v : entry.values)
            pairs.emplace_back(v.lang, v.value);
        return pairs;
    });
}

std::string LocalizationObject::GetString(const std::string& key, const std::string& lang) const
{
    for (const Entry& entry : entries) {
        if (entry.key != key)
            continue;
        for (const Value& v : entry.values)
            if (v.lang == lang)
                return v.value;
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
    for (const Entry& entry : readFrom.entries)
        for (const Value& v : entry.values)
            if (!v.value.empty())
                SetString(entry.key, v.lang, v.value, v.updated);
}

JsonLocalization::JsonLocalization(std::string_view json)
{
    std::string error;
    if (!JsonRecord::Parse(json, *this, &error))
        throw std::invalid_argument("localization document: " + error);
}

std::unique_ptr<Database> JsonLocalization::Bake() const
{
    return BakeEntries(entries, [](const Entry& entry) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const Value& v : entry.data)
            pairs.emplace_back(v.lang, v.value);
        return pairs;
    });
}

std::string JsonLocalization::ToJson()
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return JsonRecord::SerializeIndented(*this);
}

} // namespace qel
