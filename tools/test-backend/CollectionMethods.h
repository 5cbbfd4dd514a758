#pragma once

// The methods of the player's belongings: "user.get_inventory", "deck.*" and
// "predefinedDecks.*", with their state kept per user in memory, and their test controls.
// Runs on the backend's one thread, like the rest of it.

#include "TestBackend.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testbackend {

class CollectionMethods {
public:
    // What a method answers: the reply's own keys on success, else a refusal.
    struct Outcome {
        boost::json::object reply;
        int errorId = 0;
        std::string errorDescription;
    };

    // Whether `command` is one of these methods.
    static bool Handles(const std::string& command);
    Outcome Handle(const std::string& user, const std::string& command, const Fields& fields);

    // "/_test/inventory?items=JSON", "/_test/decks?decks=JSON", "/_test/hidden_templates?decks=JSON"
    // (each for every user, the ones to come included); none for other paths.
    std::optional<Reply> Control(const std::string& path, const Fields& fields);
    void Reset();

private:
    struct Belongings {
        boost::json::array items;
        std::vector<boost::json::object> decks;
        boost::json::array hiddenTemplates;
        std::int64_t nextDeckId = 1;
    };

    Belongings& Of(const std::string& user);
    Outcome Deck(Belongings& mine, const std::string& command, const Fields& fields);

    std::map<std::string, Belongings> _users;
    // What a user who has not called yet starts with.
    Belongings _start;
};

} // namespace testbackend
