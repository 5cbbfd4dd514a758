#include "battle/animation/AnimUtils.h"

#include "battle/animation/AnimationManager.h"
#include "battle/animation/WaitForUtilityAnimation.h"
#include "battle/view/IBoardUI.h"
#include "engine/scene/SceneObject.h"
#include "rules/board/Board.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/sound/SoundConfig.h"

namespace qel::AnimUtils {

IAnimationManager& AttachedRunner()
{
    if (UI::IBoardUI* view = UI::BoardUI())
        if (Board* board = view->AttachedBoard())
            return board->Animations();
    return AnimationManager::NoAnim();
}

void OnAnimationComplete(std::shared_ptr<ITableAnimation> animation, std::function<void()> completed)
{
    AttachedRunner().PlayAnimation(std::make_shared<WaitForUtilityAnimation>(std::move(animation), std::move(completed)),
                                   nullptr, {}, {});
}

void OnDelayComplete(float delay, std::function<void()> completed)
{
    AttachedRunner().PlayAnimation(std::make_shared<WaitForUtilityAnimation>(delay, std::move(completed)), nullptr,
                                   {}, {});
}

void PlayConfiguredSound(std::string SoundConfig::*clip)
{
    UIGameInfo* info = UIGameInfo::current.Get();
    if (info == nullptr)
        return;
    const std::optional<SoundConfig> config = SoundConfig::Current(info->GetEngine());
    if (!config || (*config.*clip).empty())
        return;
    SoundBehaviour::PlayBattleSound(AssetPath{*config.*clip});
}

} // namespace qel::AnimUtils
