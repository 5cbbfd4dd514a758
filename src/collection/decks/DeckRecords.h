#pragma once

// The backend's records of the deck calls. Keys as the backend names them; a missing key keeps
// its default (0, empty).

#include "net/mainserver/BaseResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// One server deck.
struct ServerDeckData {
    std::int32_t deck_id = 0;
    std::string name;
    std::vector<std::string> cards;
    std::string mainCard;
    std::string avatar;
    std::string battleground;
    std::vector<std::string> emotes;
    std::string preset_id;
};
BOOST_DESCRIBE_STRUCT(ServerDeckData, (), (deck_id, name, cards, mainCard, avatar, battleground, emotes, preset_id))

// "deck.getAll".
struct ServerDeckListResponse : BaseResponse {
    std::vector<ServerDeckData> decks;
};
BOOST_DESCRIBE_STRUCT(ServerDeckListResponse, (BaseResponse), (decks))

// "deck.create" and every single-deck change.
struct ServerDeckSingleResponse : BaseResponse {
    ServerDeckData deck;
};
BOOST_DESCRIBE_STRUCT(ServerDeckSingleResponse, (BaseResponse), (deck))

// "predefinedDecks.getDeleted": the template ids hidden for this player.
struct PredefinedDecksGetDeletedResponse : BaseResponse {
    std::vector<std::string> decks;
};
BOOST_DESCRIBE_STRUCT(PredefinedDecksGetDeletedResponse, (BaseResponse), (decks))

// "predefinedDecks.delete".
struct PredefinedDecksDeleteResponse : BaseResponse {};
BOOST_DESCRIBE_STRUCT(PredefinedDecksDeleteResponse, (BaseResponse), ())

// The one-field argument records of the deck calls; every value travels as text.
struct PresetIdField {
    std::string preset_id;
};
BOOST_DESCRIBE_STRUCT(PresetIdField, (), (preset_id))
struct DeckIdField {
    std::string deck_id;
};
BOOST_DESCRIBE_STRUCT(DeckIdField, (), (deck_id))
struct NameField {
    std::string name;
};
BOOST_DESCRIBE_STRUCT(NameField, (), (name))
struct CardsField {
    std::string cards;
};
BOOST_DESCRIBE_STRUCT(CardsField, (), (cards))
struct MainCardField {
    std::string main_card;
};
BOOST_DESCRIBE_STRUCT(MainCardField, (), (main_card))
struct AvatarField {
    std::string avatar;
};
BOOST_DESCRIBE_STRUCT(AvatarField, (), (avatar))
struct BattlegroundField {
    std::string battleground;
};
BOOST_DESCRIBE_STRUCT(BattlegroundField, (), (battleground))
struct EmotesField {
    std::string emotes;
};
BOOST_DESCRIBE_STRUCT(EmotesField, (), (emotes))

} // namespace qel
