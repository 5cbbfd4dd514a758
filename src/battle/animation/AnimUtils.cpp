/*
 * Finds the animation runner of the board on screen for callers that have no board at hand, and
 * adjusts spawned effects. The two completion helpers wrap their callback in a
 * WaitForUtilityAnimation and queue it on AttachedRunner, so the wait is stepped with the other
 * battle animations. The sound and effect helpers work at once, without the runner.
 */
#include "battle/animation/AnimUtils.h"

#include "battle/animation/AnimationManager.h"
#include "battle/animation/WaitForUtilityAnimation.h"
#include "battle/view/IBoardUI.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/views/ISpriteView.h"
#include "rules/board/Board.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/sound/SoundConfig.h"

namespace qel::AnimUtils {

IAnimationManager& AttachedRunner()
{
    // Looked up again on each call, so a caller that keeps the reference across a board switch
    // would hold the old board's runner.
    if (UI::IBoardUI* view = UI::BoardUI())
        if (Board* board = view->AttachedBoard())
            return board->Animations();
    return AnimationManager::NoAnim();
}

void OnAnimationComplete(std::shared_ptr<ITableAnimation> animation, std::function<void()> completed)
{
    // Queued with no source and no targets: the wait belongs to no entity. It is still dropped
    // with the rest of the queue when AnimationManager::Clear runs.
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
    // Unary * binds tighter than .*, so this reads, from the loaded configuration, the string
    // member that clip points to.
    if (!config || (*config.*clip).empty())
        return;
    SoundBehaviour::PlayBattleSound(AssetPath{*config.*clip});
}

namespace {

// Visits the parent before its children, depth first, and reads the child count again at each
// step.
template <class Visit>
void ForEachInTree(SceneObject& object, const Visit& visit)
{
    visit(object);
    Transform& transform = object.GetTransform();
    for (std::int32_t i = 0; i < transform.ChildCount(); ++i)
        ForEachInTree(transform.GetChild(i)->Owner(), visit);
}

} // namespace

void UpdatePSParameters(SceneObject& obj, float scale, float speed, const std::string& sortLayer,
                        bool updateSpriteRenderers)
{
    ForEachInTree(obj, [&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* renderer = dynamic_cast<Renderer*>(component.get());
            if (renderer == nullptr)
                continue;
            auto* system = dynamic_cast<ParticleSystem*>(renderer);
            // A particle system is itself a Renderer here, so it is tested first; a renderer
            // counts as a sprite only when it is not one.
            const bool sprite = system == nullptr && dynamic_cast<ISpriteView*>(renderer) != nullptr;
            if (system == nullptr && !(updateSpriteRenderers && sprite))
                continue;
            // A scale of 0 or below keeps the authored scale, while speed and layer are still set.
            if (scale > 0)
                object.GetTransform().SetLocalScale({scale, scale, 1.0f});
            if (system != nullptr)
                system->simulationSpeed = speed;
            renderer->SetSortingLayerName(sortLayer);
        }
    });
}

} // namespace qel::AnimUtils
