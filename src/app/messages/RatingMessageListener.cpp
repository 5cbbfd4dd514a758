/*
 * Inbox messages of two types are turned into the current rating and a bounded store of battle
 * results, which the panel reads by token. Start subscribes OnNewMessage, and GetBattleResults
 * later answers from what it stored. Both also write to the local player's data.
 */
#include "app/messages/RatingMessageListener.h"

#include "foundation/core/Log.h"
#include "net/holder/Player.h"

#include <algorithm>

namespace qel {

RatingMessageListener::~RatingMessageListener()
{
    if (_messages)
        _messages->RemoveOnNewMessage(_listener);
}

void RatingMessageListener::Start(IGameMessages& messages)
{
    // Starting again first leaves the earlier inbox, so one listener never holds two
    // subscriptions.
    if (_messages)
        _messages->RemoveOnNewMessage(_listener);
    _messages = &messages;
    _listener = messages.AddOnNewMessage([this](IGameMessage& message) { OnNewMessage(message); });
}

void RatingMessageListener::OnNewMessage(IGameMessage& message)
{
    if (message.Type() == RatingMessageType) {
        auto data = message.GetContent<RatingData>();
        if (!data) {
            Log::Warning("RatingMessageListener: a rating message that does not read");
            // Returning before Ack leaves the unreadable message held by the inbox.
            return;
        }
        _rating = data->rating;
        Player::MyData().SetRating(data->rating);
        message.Ack();
    } else if (message.Type() == BattleMessageType) {
        auto data = message.GetContent<BattleRatingData>();
        if (!data) {
            Log::Warning("RatingMessageListener: a match result that does not read");
            return;
        }
        // A result without a token could not be looked up, so it is acknowledged but not stored.
        if (!data->battle_token.empty()) {
            // A second result of the same battle replaces the first.
            if (!_id2BattleRatings.contains(data->battle_token)) {
                _order.push_back(data->battle_token);
                // The 257th distinct token pushes out the first. A repeated token keeps its old
                // place in the order, so a replacement does not make a result younger.
                if (_order.size() > MAX_RESULTS) {
                    _id2BattleRatings.erase(_order.front());
                    _order.erase(_order.begin());
                }
            }
            _id2BattleRatings.insert_or_assign(data->battle_token, *data);
        }
        message.Ack();
    }
}

bool RatingMessageListener::GetBattleResults(const std::string& battleToken, std::optional<RatingData>& myData,
                                             std::optional<RatingData>& enemyData) const
{
    myData.reset();
    enemyData.reset();
    auto found = _id2BattleRatings.find(battleToken);
    if (found == _id2BattleRatings.end())
        return false;
    // The cast copies just the player's own delta, rating and league out of the larger record.
    myData = static_cast<const RatingData&>(found->second);
    enemyData = found->second.GetEnemyData();
    Player::MyData().SetGamesCount(found->second.games_count);
    return true;
}

} // namespace qel
