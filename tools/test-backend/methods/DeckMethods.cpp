// The player's decks and used templates: "deck.getAll", "deck.create" ({preset_id}), "deck.remove",
// "deck.rename", "deck.setCards", "deck.setMainCard", "deck.removeMainCard", "deck.setAvatar",
// "deck.removeAvatar", "deck.setBattleground", "deck.removeBattleground", "deck.setEmotes",
// "deck.removeEmotes" (each {deck_id, field}; answered with the changed deck record), and
// "predefinedDecks.getDeleted" / "predefinedDecks.delete" ({preset_id}). State per player; new deck
// ids count from 1 per player. Refusals: 3201 empty name, 3202 name over 24 bytes, 3210 no such
// deck, 3220 a list that is not a JSON array of strings, 3230 a missing field.
// "/_test/decks?decks=JSON" and "/_test/hidden_templates?decks=JSON" plant a player's decks and
// used templates (with `user=U` for U alone, else for every player, those still to come included).

#include "TestBackend.h"
#include "methods/Families.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace testbackend {

namespace json = boost::json;

namespace {

// What a method answers: the reply's own keys on success, else a refusal.
struct Outcome {
    json::object reply;
    int errorId = 0;
    std::string errorDescription;
};

// A JSON array of strings given as a form field's text; none when it is not one.
std::optional<json::array> StringArray(const std::string& text)
{
    boost::system::error_code error;
    json::value value = json::parse(text, error);
    if (error || !value.is_array())
        return std::nullopt;
    for (const auto& entry : value.as_array())
        if (!entry.is_string())
            return std::nullopt;
    return value.as_array();
}

Outcome Refuse(int errorId, std::string description)
{
    Outcome outcome;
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
constexpr std::size_t MAX_DECK_NAME = 24;


struct Belongings {
    std::vector<json::object> decks;
    json::array hiddenTemplates;
    std::int64_t nextDeckId = 1;
};

Outcome Deck(Belongings& mine, const std::string& command, const Fields& fields)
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
        json::object deck{{"deck_id", mine.nextDeckId++}, {"name", ""},
                          {"cards", json::array()}, {"preset_id", Value(fields, "preset_id")}};
        mine.decks.push_back(deck);
        Outcome outcome;
        outcome.reply["deck"] = std::move(deck);
        return outcome;
    }

    // The rest name one deck.
    const std::string id = Value(fields, "deck_id");
    auto deck = std::find_if(mine.decks.begin(), mine.decks.end(), [&](const json::object& d) {
        return json::serialize(d.at("deck_id")) == id;
    });
    if (id.empty() || deck == mine.decks.end())
        return Refuse(ERR_DECK_NOT_FOUND, "no such deck");

    auto setList = [&](const char* field, const char* key) -> std::optional<Outcome> {
        auto list = StringArray(Value(fields, field));
        if (!list)
            return Refuse(ERR_DECK_BAD_LIST, std::string(field) + " is not a JSON array of strings");
        (*deck)[key] = std::move(*list);
        return std::nullopt;
    };
    auto setText = [&](const char* field, const char* key) -> std::optional<Outcome> {
        const std::string* value = Find(fields, field);
        if (!value || value->empty())
            return Refuse(ERR_BAD_ARGUMENT, std::string(field) + " missing");
        (*deck)[key] = *value;
        return std::nullopt;
    };

    std::optional<Outcome> refused;
    if (command == "deck.remove") {
        Outcome outcome;
        outcome.reply["deck"] = *deck;
        mine.decks.erase(deck);
        return outcome;
    } else if (command == "deck.rename") {
        const std::string name = Value(fields, "name");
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
    outcome.reply["deck"] = *deck;
    return outcome;
}

Outcome Template(Belongings& mine, const std::string& command, const Fields& fields)
{
    if (command == "predefinedDecks.getDeleted") {
        Outcome outcome;
        outcome.reply["decks"] = mine.hiddenTemplates;
        return outcome;
    }
    const std::string id = Value(fields, "preset_id");
    if (id.empty())
        return Refuse(ERR_BAD_ARGUMENT, "preset_id missing");
    if (std::find(mine.hiddenTemplates.begin(), mine.hiddenTemplates.end(), json::value(id)) ==
        mine.hiddenTemplates.end())
        mine.hiddenTemplates.push_back(json::string(id));
    return {};
}

class DeckMethods final : public MethodFamily {
public:
    explicit DeckMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        for (const char* method :
             {"deck.getAll", "deck.create", "deck.remove", "deck.rename", "deck.setCards", "deck.setMainCard",
              "deck.removeMainCard", "deck.setAvatar", "deck.removeAvatar", "deck.setBattleground",
              "deck.removeBattleground", "deck.setEmotes", "deck.removeEmotes"})
            table.Add("/entry.php", method, [this](const Call& call) { return Answer(call, &Deck); });
        for (const char* method : {"predefinedDecks.getDeleted", "predefinedDecks.delete"})
            table.Add("/entry.php", method, [this](const Call& call) { return Answer(call, &Template); });
        table.AddControl("/_test/decks", [this](const Call& call) { return PlantDecks(call); });
        table.AddControl("/_test/hidden_templates", [this](const Call& call) { return PlantHidden(call); });
    }

    void Reset() override
    {
        _players.clear();
        _start = {};
    }

private:
    Reply Answer(const Call& call, Outcome (*handle)(Belongings&, const std::string&, const Fields&))
    {
        if (!call.user)
            return Backend::Failure(4, "not signed in", call.method);
        Outcome outcome = handle(Of(*call.user), call.method, call.fields);
        if (outcome.errorId != 0)
            return Backend::Failure(outcome.errorId, outcome.errorDescription, call.method);
        return _backend.Success(std::move(outcome.reply), call);
    }

    Belongings& Of(const std::string& user) { return _players.try_emplace(user, _start).first->second; }

    // Applies to one player, or to every player and the start state.
    template <class F>
    void Each(const Call& call, F apply)
    {
        const std::string user = Value(call.fields, "user");
        if (!user.empty()) {
            apply(Of(user));
            return;
        }
        apply(_start);
        for (auto& [id, mine] : _players)
            apply(mine);
    }

    Reply PlantDecks(const Call& call)
    {
        boost::system::error_code error;
        json::value decks = json::parse(Value(call.fields, "decks"), error);
        if (error || !decks.is_array())
            return Reply{400, "text/plain", "bad decks"};
        std::vector<json::object> list;
        std::int64_t next = 1;
        for (const auto& entry : decks.as_array()) {
            const json::object* deck = entry.if_object();
            if (!deck || !deck->contains("deck_id") || !deck->at("deck_id").is_int64())
                return Reply{400, "text/plain", "a deck needs an integer deck_id"};
            list.push_back(*deck);
            next = std::max(next, deck->at("deck_id").as_int64() + 1);
        }
        Each(call, [&](Belongings& mine) {
            mine.decks = list;
            mine.nextDeckId = next;
        });
        return Reply{200, "application/json", R"({"success":true})"};
    }

    Reply PlantHidden(const Call& call)
    {
        boost::system::error_code error;
        json::value hidden = json::parse(Value(call.fields, "decks"), error);
        if (error || !hidden.is_array())
            return Reply{400, "text/plain", "bad template list"};
        Each(call, [&](Belongings& mine) { mine.hiddenTemplates = hidden.as_array(); });
        return Reply{200, "application/json", R"({"success":true})"};
    }

    Backend& _backend;
    std::map<std::string, Belongings> _players;
    // What a player who has not called yet starts with.
    Belongings _start;
};

} // namespace

std::unique_ptr<MethodFamily> MakeDeckMethods(Backend& backend)
{
    return std::make_unique<DeckMethods>(backend);
}

} // namespace testbackend
