/*
 * The battle-complete panel's calls are passed on to the inbox, the rating listener and the game
 * flow. EnsureRegistered settles the inbox first, because the constructor subscribes the ratings
 * to it at once and results arriving earlier would not be kept. Without an inbox, pulls do nothing
 * and no battle has results.
 */
#include "app/messages/BattleCompleteServices.h"

#include "app/flow/GameController.h"
#include "app/messages/IGameMessages.h"
#include "app/messages/ServerGameMessages.h"
#include "foundation/core/GameContext.h"
#include "net/holder/Player.h"

namespace qel {

BattleCompleteServices::BattleCompleteServices(std::shared_ptr<IGameMessages> messages) : _messages(std::move(messages))
{
    if (_messages)
        _ratings.Start(*_messages);
}

BattleCompleteServices& BattleCompleteServices::EnsureRegistered()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<IBattleCompleteServices>())
        if (auto* held = dynamic_cast<BattleCompleteServices*>(context.Get<IBattleCompleteServices>()))
            return *held;
    // The server inbox throws when built without a backend client, so it is made only when there
    // is one.
    if ((!context.Has<IGameMessages>() || context.Get<IGameMessages>() == nullptr) && Player::MainServer())
        ServerGameMessages::EnsureRegistered();
    std::shared_ptr<IGameMessages> inbox =
        context.Has<IGameMessages>() ? context.GetShared<IGameMessages>() : std::shared_ptr<IGameMessages>();
    auto services = std::make_shared<BattleCompleteServices>(inbox);
    context.Add<IBattleCompleteServices>(services);
    return *services;
}

void BattleCompleteServices::PullMessages()
{
    if (_messages)
        _messages->Pull();
}

// False leaves both outputs untouched. A successful lookup also updates the local player's games
// count, through the listener.
bool BattleCompleteServices::GetBattleResults(const std::string& battleId, Rating& mine, Rating& enemy)
{
    std::optional<RatingMessageListener::RatingData> my;
    std::optional<RatingMessageListener::RatingData> theirs;
    if (!_ratings.GetBattleResults(battleId, my, theirs) || !my || !theirs)
        return false;
    mine = Rating{my->rating, my->delta};
    enemy = Rating{theirs->rating, theirs->delta};
    return true;
}

void BattleCompleteServices::CompleteBattle()
{
    // Without a running flow the call does nothing.
    if (GameController* flow = GameController::Instance())
        flow->CompleteBattle();
}

} // namespace qel
