/*
 * Implements the small animations that do their work in Apply and end in the same pass, along with
 * static helpers that refresh or remove entity views directly. AnimationContainer uses the refresh
 * helper when it completes.
 */
#include "battle/animation/BasicAnimations.h"

#include "battle/view/GameEntityUI.h"
#include "ui/sound/SoundBehaviour.h"

namespace qel {

// One shared object is enough, as the class has no state of its own to carry between plays.
const std::shared_ptr<NoAnimation> NoAnimation::instance = std::make_shared<NoAnimation>();
const std::shared_ptr<DefaultUpdateAnim> DefaultUpdateAnim::instance = std::make_shared<DefaultUpdateAnim>();

void PlaySoundAnimation::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&)
{
    // The animation ends without waiting for the clip, so a group member set to play after it does
    // not wait for the sound's length.
    SoundBehaviour::PlayBattleSound(_clip);
}

void RefreshEntityAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                                   const std::any&)
{
    if (_refreshSource)
        SafeRefresh(source, {});
    if (_refreshTargets)
        SafeRefresh(targets);
}

void RefreshEntityAnimation::SafeRefresh(const GameEntity* source, std::span<const GameEntity* const> targets)
{
    // Entities without a view are skipped. A source that is also among the targets is refreshed
    // twice.
    if (GameEntityUI* view = GameEntityUI::ViewOf(source))
        view->Refresh(true, Widget::REFRESH_FLAG_ALL);
    SafeRefresh(targets);
}

void RefreshEntityAnimation::SafeRefresh(std::span<const GameEntity* const> entities)
{
    for (const GameEntity* entity : entities)
        if (GameEntityUI* view = GameEntityUI::ViewOf(entity))
            view->Refresh(true, Widget::REFRESH_FLAG_ALL);
}

void RefreshEntityAnimation::SafeRemoveFromBoard(std::span<const GameEntity* const> entities)
{
    for (const GameEntity* entity : entities)
        if (GameEntityUI* view = GameEntityUI::ViewOf(entity))
            view->RemoveFromGame();
}

} // namespace qel
