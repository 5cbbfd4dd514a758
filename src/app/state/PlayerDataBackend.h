#pragma once

#include "foundation/core/GameError.h"
#include "net/mainserver/BaseResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The two remote calls of a player's public data, on the current backend client
// (`Player::MainServer()`). Main thread only; callbacks run in the client's pump.
class PlayerDataBackend {
public:
    static constexpr const char* INCORRECT_NICK = "SetupError::IncorrectNick";
    static constexpr const char* ERR_INCORRECT_NICKNAME = "ERR::IncorrectNickname";

    struct Response : BaseResponse {
        std::string nickname;
        std::string avatar;
        std::string battleground;
        std::int32_t rating = 0;
        std::int32_t games_count = 0;
        std::int32_t wins = 0;
        std::int32_t lifetime_max_rating = 0;
        std::int32_t cards_count = 0;
        std::optional<std::vector<std::string>> show_cards;
    };

    // "getPlayer"; the empty id asks for the signed-in player. Without a backend client the
    // error handler gets "ERR::TransportError" at once.
    static void GetPlayerData(const std::string& playerId, std::function<void(const Response&)> onComplete,
                              std::function<void(const GameError&)> onError);
    // "player.setData" with the name in the form encoding; `onComplete` gets the name the
    // backend stored. The codes 2108, 2110 and 2111 read as "ERR::IncorrectNickname".
    static void UpdateNickname(const std::string& nickname, std::function<void(const std::string&)> onComplete);

    // The standard form encoding: UTF-8 bytes, a space as "+", letters, digits and - _ . ! * ( )
    // as they are, every other byte as "%" and two upper-case hexadecimal digits.
    static std::string FormEncode(const std::string& text);
};

BOOST_DESCRIBE_STRUCT(PlayerDataBackend::Response, (BaseResponse),
                      (nickname, avatar, battleground, rating, games_count, wins, lifetime_max_rating, cards_count,
                       show_cards))

} // namespace qel
