#pragma once

#include "app/messages/IGameMessages.h"

#include <boost/describe/class.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace qel {

// Keeps the player's rating ("rating" messages) and the rating result of each battle
// ("match_result" messages, by battle token) for the battle-complete panel. Messages the inbox
// held before `Start` are not handled. A message whose content is not its record is logged and
// left unacknowledged. The inbox must outlive the listener. Main thread only.
class RatingMessageListener {
public:
    static constexpr const char* RatingMessageType = "rating";
    static constexpr const char* BattleMessageType = "match_result";
    // Battle results kept at most; the oldest goes first beyond it.
    static constexpr std::size_t MAX_RESULTS = 256;

    struct RatingData {
        std::int32_t delta = 0;
        std::int32_t rating = 0;
        std::int32_t league = 0;
    };
    struct BattleRatingData : RatingData {
        std::string battle_token;
        std::int32_t games_count = 0;
        std::int32_t enemy_delta = 0;
        std::int32_t enemy_rating = 0;
        std::int32_t enemy_league = 0;
        RatingData GetEnemyData() const { return RatingData{enemy_delta, enemy_rating, enemy_league}; }
    };

    RatingMessageListener() = default;
    ~RatingMessageListener();
    RatingMessageListener(const RatingMessageListener&) = delete;
    RatingMessageListener& operator=(const RatingMessageListener&) = delete;

    // Subscribes to the inbox.
    void Start(IGameMessages& messages);

    int Rating() const { return _rating; }
    // False with both outputs empty when no result is kept for the token; else the kept
    // result, and the local player's games count is set from it. Asking again gives it again.
    bool GetBattleResults(const std::string& battleToken, std::optional<RatingData>& myData,
                          std::optional<RatingData>& enemyData) const;

private:
    void OnNewMessage(IGameMessage& message);

    int _rating = -1;
    IGameMessages* _messages = nullptr; // not owned
    EventToken _listener = 0;
    std::map<std::string, BattleRatingData> _id2BattleRatings;
    std::vector<std::string> _order; // tokens, oldest first
};

BOOST_DESCRIBE_STRUCT(RatingMessageListener::RatingData, (), (delta, rating, league))
BOOST_DESCRIBE_STRUCT(RatingMessageListener::BattleRatingData, (RatingMessageListener::RatingData),
                      (battle_token, games_count, enemy_delta, enemy_rating, enemy_league))

} // namespace qel
