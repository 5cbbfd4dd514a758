#pragma once

#include "foundation/localization/Database.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace qel {

// The authored form of a localization table: entries with one value per language. Stored in
// a bundle as an ".asset" record with "$type": "LocalizationObject".
struct LocalizationObject {
    struct Value {
        std::string lang;
        std::string value;
        std::string updated;
    };
    struct Entry {
        std::string key;
        std::vector<Value> values;
    };

    std::vector<Entry> entries;

    // Reads one resource of the application (a path under its resources, extension included);
    // none when it is not there.
    using ResourceReader = std::function<std::optional<std::string>(std::string_view path)>;
    // The resource of the built-in table: "Localization.json", the asset in its JSON form.
    static constexpr std::string_view ResourcePath = "Localization.json";
    // The built-in table "Localization" of the application's resources; none (and a warning
    // when it is there but unreadable) otherwise.
    static std::optional<LocalizationObject> LoadFromResources(const ResourceReader& read);

    // A table of every language that occurs: key -> the entry's first text in that language,
    // leaving out missing and empty texts. Throws std::invalid_argument for an entry or value
    // without key or language, or a key with two non-empty texts in one language.
    std::unique_ptr<Database> Bake() const;

    // Authoring operations of the data editor.
    std::string GetString(const std::string& key, const std::string& lang) const;
    bool Contains(const std::string& key, const std::string& lang) const;
    void Remove(const std::string& key);
    // `updated` empty: the current UTC time as "yyyy-MM-dd HH:mm:ssZ".
    void SetString(const std::string& key, const std::string& lang, const std::string& newValue,
                   const std::string& updated = {});
    void Override(const LocalizationObject& readFrom);
};
BOOST_DESCRIBE_STRUCT(LocalizationObject::Value, (), (lang, value, updated))
BOOST_DESCRIBE_STRUCT(LocalizationObject::Entry, (), (key, values))
BOOST_DESCRIBE_STRUCT(LocalizationObject, (), (entries))

// The same table as a JSON document.
struct JsonLocalization {
    struct Value {
        std::string lang;
        std::string value;
        std::int64_t time = 0;
    };
    struct Entry {
        std::string key;
        std::vector<Value> data;
    };

    std::vector<Entry> entries;

    JsonLocalization() = default;
    // Throws std::invalid_argument for text that is not such a document.
    explicit JsonLocalization(std::string_view json);

    std::unique_ptr<Database> Bake() const;
    // Sorts the entries by key (ordinal) and writes indented JSON.
    std::string ToJson();
};
BOOST_DESCRIBE_STRUCT(JsonLocalization::Value, (), (lang, value, time))
BOOST_DESCRIBE_STRUCT(JsonLocalization::Entry, (), (key, data))
BOOST_DESCRIBE_STRUCT(JsonLocalization, (), (entries))

} // namespace qel
