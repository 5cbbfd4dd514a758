/*
 * Answers the inventory, deck and hidden-template commands from per-user state held in memory.
 * Handle finds the user's belongings through Of, answers the simple commands itself and passes
 * "deck." ones to Deck, which edits the stored decks in place; a refusal travels back as an
 * Outcome with an error number. Control is the test side: it replaces parts of the state for the
 * known users and for _start, the template from which a user met later is copied.
 */
#include "CollectionMethods.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>

namespace testbackend {

namespace json = boost::json;

namespace {

// Returns a pointer into `fields`, so it is good only as long as they are. Null means the field
// was not sent, which a caller can thus tell from one sent empty; of repeated names the first
// wins.
const std::string* Field(const Fields& fields, const std::string& name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

// Treats a missing field as empty text, for callers that handle both alike.
std::string FieldOr(const Fields& fields, const std::string& name)
{
    const std::string* value = Field(fields, name);
    return value ? *value : std::string();
}

// A JSON array of strings given as a form field's text; none when it is not one.
std::optional<json::array> StringArray(const std::string& text)
{
    // With an error code passed in, malformed text is reported through it and does not throw.
    boost::system::error_code error;
    json::value value = json::parse(text, error);
    if (error || !value.is_array())
        return std::nullopt;
    // One entry of another type rejects the whole list; an empty array passes.
    for (const auto& entry : value.as_array())
        if (!entry.is_string())
            return std::nullopt;
    return value.as_array();
}

std::optional<json::value> ParseJson(const Fields& fields, const std::string& name)
{
    // A missing field is parsed as empty text, which is not valid JSON, so it gives none just as
    // malformed text does.
    boost::system::error_code error;
    json::value value = json::parse(FieldOr(fields, name), error);
    if (error)
        return std::nullopt;
    return value;
}

CollectionMethods::Outcome Refuse(int errorId, std::string description)
{
    CollectionMethods::Outcome outcome;
    outcome.errorId = errorId;
    outcome.errorDescription = std::move(description);
    return outcome;
}

// Refusal numbers of the deck methods.
constexpr int ERR_DECK_NAME_EMPTY = 3201;
constexpr int ERR_DECK_NAME_TOO_LONG = 3202;
constexpr int ERR_DECK_NOT_FOUND = 3210;
constexpr int ERR_DECK_BAD_LIST = 3220;
constexpr int ERR_BAD_ARGUMENT = 3230;
// Compared with the string's size, so it counts bytes: a name of 12 two-byte UTF-8 letters already
// fills it.
constexpr std::size_t MAX_DECK_NAME = 24;

} // namespace

// Matches the two families by prefix alone, so an unknown "deck." command is still taken here and
// refused later by Deck.
bool CollectionMethods::Handles(const std::string& command)
{
    return command == "user.get_inventory" || command.starts_with("deck.") || command.starts_with("predefinedDecks.");
}

CollectionMethods::Belongings& CollectionMethods::Of(const std::string& user)
{
    // The first command of a user copies _start; from then on the two are separate, and only
    // Control changes both.
    auto found = _users.find(user);
    if (found == _users.end())
        found = _users.emplace(user, _start).first;
    return found->second;
}

CollectionMethods::Outcome CollectionMethods::Handle(const std::string& user, const std::string& command,
                                                     const Fields& fields)
{
    Belongings& mine = Of(user);
    if (command == "user.get_inventory") {
        Outcome outcome;
        outcome.reply["items"] = mine.items;
        return outcome;
    }
    if (command == "predefinedDecks.getDeleted") {
        Outcome outcome;
        outcome.reply["decks"] = mine.hiddenTemplates;
        return outcome;
    }
    if (command == "predefinedDecks.delete") {
        const std::string id = FieldOr(fields, "preset_id");
        if (id.empty())
            return Refuse(ERR_BAD_ARGUMENT, "preset_id missing");
        // Hiding the same template twice leaves one entry and succeeds both times.
        if (std::find(mine.hiddenTemplates.begin(), mine.hiddenTemplates.end(), json::value(id)) ==
            mine.hiddenTemplates.end())
            mine.hiddenTemplates.push_back(json::string(id));
        return {};
    }
    if (command.starts_with("deck."))
        return Deck(mine, command, fields);
    return Refuse(ERR_BAD_ARGUMENT, "unknown method");
}

CollectionMethods::Outcome CollectionMethods::Deck(Belongings& mine, const std::string& command, const Fields& fields)
{
    if (command == "deck.getAll") {
        Outcome outcome;
        json::array decks;
        for (const auto& deck : mine.decks)
            decks.push_back(deck);
        outcome.reply["decks"] = std::move(decks);
        return outcome;
    }
    if (command == "deck.create") {
        // The id is used up here, so a deck created after a removal does not get the removed one's
        // number. Without a preset_id in the request the deck stores an empty one.
        json::object deck{{"deck_id", mine.nextDeckId++}, {"name", ""},
                          {"cards", json::array()}, {"preset_id", FieldOr(fields, "preset_id")}};
        mine.decks.push_back(deck);
        Outcome outcome;
        outcome.reply["deck"] = std::move(deck);
        return outcome;
    }

    // The rest name one deck.
    const std::string id = FieldOr(fields, "deck_id");
    // The form sends the id as text, so the stored number is compared in its JSON form: 7 matches
    // "7" but not "07".
    auto deck = std::find_if(mine.decks.begin(), mine.decks.end(), [&](const json::object& d) {
        return json::serialize(d.at("deck_id")) == id;
    });
    if (id.empty() || deck == mine.decks.end())
        return Refuse(ERR_DECK_NOT_FOUND, "no such deck");

    // Both setters return a refusal, or none once the value is stored. They check before they
    // write, so a refused request leaves the deck as it was.
    auto setList = [&](const char* field, const char* key) -> std::optional<Outcome> {
        auto list = StringArray(FieldOr(fields, field));
        if (!list)
            return Refuse(ERR_DECK_BAD_LIST, std::string(field) + " is not a JSON array of strings");
        (*deck)[key] = std::move(*list);
        return std::nullopt;
    };
    auto setText = [&](const char* field, const char* key) -> std::optional<Outcome> {
        const std::string* value = Field(fields, field);
        if (!value || value->empty())
            return Refuse(ERR_BAD_ARGUMENT, std::string(field) + " missing");
        (*deck)[key] = *value;
        return std::nullopt;
    };

    // Filled only by the setter branches; the others return their refusals directly or cannot fail
    // past this point.
    std::optional<Outcome> refused;
    if (command == "deck.remove") {
        Outcome outcome;
        // The reply needs its copy before the erase, which invalidates `deck`. For the same reason
        // this branch returns at once and does not reach the common ending, which reads the deck
        // again.
        outcome.reply["deck"] = *deck;
        mine.decks.erase(deck);
        return outcome;
    } else if (command == "deck.rename") {
        const std::string name = FieldOr(fields, "name");
        if (name.empty())
            return Refuse(ERR_DECK_NAME_EMPTY, "empty name");
        if (name.size() > MAX_DECK_NAME)
            return Refuse(ERR_DECK_NAME_TOO_LONG, "name too long");
        (*deck)["name"] = name;
    } else if (command == "deck.setCards") {
        refused = setList("cards", "cards");
    } else if (command == "deck.setEmotes") {
        refused = setList("emotes", "emotes");
    } else if (command == "deck.setMainCard") {
        refused = setText("main_card", "mainCard");
    } else if (command == "deck.setAvatar") {
        refused = setText("avatar", "avatar");
    } else if (command == "deck.setBattleground") {
        refused = setText("battleground", "battleground");
    } else if (command == "deck.removeMainCard") {
        // Erasing a key that is absent does nothing, so removing what was never set also succeeds;
        // this holds for the removals below too.
        deck->erase("mainCard");
    } else if (command == "deck.removeAvatar") {
        deck->erase("avatar");
    } else if (command == "deck.removeBattleground") {
        deck->erase("battleground");
    } else if (command == "deck.removeEmotes") {
        deck->erase("emotes");
    } else {
        return Refuse(ERR_BAD_ARGUMENT, "unknown method");
    }
    if (refused)
        return *refused;
    Outcome outcome;
    // Every edit that went through replies with the whole deck as it now stands.
    outcome.reply["deck"] = *deck;
    return outcome;
}

// Returns none for a path it does not know, and a 400 for bad input. Each branch validates its
// whole input before calling `each`, so a bad request changes nothing for anyone.
std::optional<Reply> CollectionMethods::Control(const std::string& path, const Fields& fields)
{
    auto each = [&](auto apply) {
        // _start is changed along with the known users, so that someone whose first command comes
        // later sees the same state.
        apply(_start);
        for (auto& [user, belongings] : _users)
            apply(belongings);
    };
    const auto ok = Reply{200, "application/json", R"({"success":true})"};
    const auto bad = Reply{400, "text/plain", "bad JSON"};
    if (path == "/_test/inventory") {
        auto items = ParseJson(fields, "items");
        if (!items || !items->is_array())
            return bad;
        each([&](Belongings& b) { b.items = items->as_array(); });
        return ok;
    }
    if (path == "/_test/decks") {
        auto decks = ParseJson(fields, "decks");
        if (!decks || !decks->is_array())
            return bad;
        std::vector<json::object> list;
        std::int64_t next = 1;
        for (const auto& entry : decks->as_array()) {
            // The id must be an integer because Deck looks it up with at() and the next free
            // number is computed from it.
            if (!entry.is_object() || !entry.as_object().contains("deck_id") || !entry.as_object().at("deck_id").is_int64())
                return bad;
            list.push_back(entry.as_object());
            // Keeps the next id above the highest one given: ids 3 and 7 lead to 8, and an empty
            // list leaves it at 1.
            next = std::max(next, entry.as_object().at("deck_id").as_int64() + 1);
        }
        each([&](Belongings& b) {
            b.decks = list;
            b.nextDeckId = next;
        });
        return ok;
    }
    if (path == "/_test/hidden_templates") {
        auto hidden = ParseJson(fields, "decks");
        if (!hidden || !hidden->is_array())
            return bad;
        each([&](Belongings& b) { b.hiddenTemplates = hidden->as_array(); });
        return ok;
    }
    return std::nullopt;
}

void CollectionMethods::Reset()
{
    // Users are forgotten, not emptied; each is copied afresh from the default _start at the next
    // command, unless Control has filled it by then.
    _users.clear();
    _start = {};
}

} // namespace testbackend
