/*
 * Shows or hides a hint object by polling: enabling starts a delay, and after it each frame
 * applies the conditions of CanShow again.
 */
#include "app/menu/arena/BattleHandGuide.h"

#include "app/flow/GameController.h"
#include "app/state/ITutorialControl.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "net/holder/Player.h"
#include "rules/board/PlayerData.h"
#include "ui/loading/Loading.h"

namespace qel {

void BattleHandGuide::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("firstGame", firstGame);
    visitor.Field("lastGame", lastGame);
    visitor.Field("timeout", timeout);
    visitor.Field("hand", hand);
}

bool BattleHandGuide::CanShow() const
{
    GameContext& context = GameContext::Instance();
    if (context.Has<ITutorialControl>() && context.Get<ITutorialControl>()->IsRunning())
        return false;
    if (Loading::IsActive())
        return false;
    const int games = Player::MyData().GamesCount();
    const GameController* flow = GameController::Instance();
    // Both ends are inclusive: with 0 and 2, games counts 0, 1 and 2 pass.
    return firstGame <= games && games <= lastGame && flow &&
           flow->CurrentState() == GameController::State::MainMenu;
}

void BattleHandGuide::OnEnabled()
{
    // Each enabling restarts the delay: enabled at 12.0 with a timeout of 1, the hand can appear
    // from 13.0.
    _shownFrom = GetEngine().Time().Time() + timeout;
    if (hand)
        hand->SetActive(false);
}

void BattleHandGuide::OnFrame()
{
    // The time is tested first, so CanShow is not evaluated during the delay. Once that has
    // passed, the hand returns without a new delay when the conditions hold again.
    if (hand)
        hand->SetActive(GetEngine().Time().Time() >= _shownFrom && CanShow());
}

} // namespace qel
