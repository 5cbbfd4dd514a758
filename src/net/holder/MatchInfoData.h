#pragma once

#include "net/mainserver/BaseResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// A player's look in a match description.
struct PlayerInfoData {
    std::string nickname;
    std::string avatar;        // item id
    std::string battleground;  // item id
    std::vector<std::string> emotes;  // item ids
};
BOOST_DESCRIBE_STRUCT(PlayerInfoData, (), (nickname, avatar, battleground, emotes))

// The look of a deck in a match description.
struct DeckCusomizationData {
    std::string mainCard;
    std::string avatar;
    std::string battleground;
    std::vector<std::string> emotes;
};
BOOST_DESCRIBE_STRUCT(DeckCusomizationData, (), (mainCard, avatar, battleground, emotes))

// What a matched battle is, as the backend's "match.info" reply describes it before the battle
// connection opens. Keys are the field names; a key the reply lacks keeps its default.
struct MatchInfoData {
    std::string token;   // the match token, sent in "joingame"
    std::string opponent_id;
    std::int32_t date_start = 0;
    std::string server;  // battle server: a host, or a host, a colon and a port
    std::string state;
    std::string date_state;
    std::string type;
    bool is_rating = false;
    std::string user_id;
    std::vector<std::string> deck;  // the player's deck as card ids
    std::vector<std::string> opponent_deck;
    std::int32_t deck_id = 0;
    std::int32_t opponent_deck_id = 0;
    bool use_customization = false;
    bool opponent_use_customization = false;
    PlayerInfoData player;
    PlayerInfoData opponent_player;  // its nickname becomes the opponent's name
    DeckCusomizationData deck_customization;
    DeckCusomizationData opponent_deck_customization;
};
BOOST_DESCRIBE_STRUCT(MatchInfoData, (),
                      (token, opponent_id, date_start, server, state, date_state, type, is_rating, user_id, deck,
                       opponent_deck, deck_id, opponent_deck_id, use_customization, opponent_use_customization,
                       player, opponent_player, deck_customization, opponent_deck_customization))

// The reply to {"method": "match.info", "match_token": token}: the backend client's common
// reply keys and the match. Queue it with ResponseType::Of<MatchInfoResponse>() so it is read,
// retried and failed as every other call.
struct MatchInfoResponse : BaseResponse {
    MatchInfoData match;
};
BOOST_DESCRIBE_STRUCT(MatchInfoResponse, (BaseResponse), (match))

// An emote sent in a battle, as the JSON text {"emote": id} in the message of "usermessage".
struct UserMessage {
    std::string emote;  // emote item id
};
BOOST_DESCRIBE_STRUCT(UserMessage, (), (emote))

}  // namespace qel
