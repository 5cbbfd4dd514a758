/*
 * Gives the battle effects their way to the engine, views, sounds, texts and runner. Lookups are
 * made at the moment of the call and nothing is cached, so after a board switch the next call
 * already sees the new board view. A missing object is answered with null, false, an empty path or
 * no action rather than an error, so callers have to test the result where they need one.
 */
#include "battle/effects/EffectUtils.h"

#include "battle/animation/AnimationManager.h"
#include "battle/view/GameEntityUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "foundation/localization/LocalizationService.h"
#include "rules/board/Board.h"
#include "rules/board/GameEntity.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/sound/SoundConfig.h"

namespace qel::EffectUtils {

Engine* CurrentEngine()
{
    // The cast gives null both when there is no board view and when the view is not a Component;
    // either way the game-info object is tried next.
    if (auto* view = dynamic_cast<Component*>(UI::BoardUI()))
        return &view->GetEngine();
    if (UIGameInfo* info = UIGameInfo::current.Get())
        return &info->GetEngine();
    return nullptr;
}

AssetPath ConfiguredSound(std::string SoundConfig::*clip)
{
    Engine* engine = CurrentEngine();
    if (engine == nullptr)
        return {};
    const std::optional<SoundConfig> config = SoundConfig::Current(*engine);
    return config ? AssetPath{*config.*clip} : AssetPath{};
}

std::string Localized(const std::string& key)
{
    std::string text = LocalizationService::Instance().GetValue(key);
    return text.empty() ? key : text;
}

void ShowBattleNumber(const std::string& text, Colour colour, glm::vec3 position)
{
    FloatingText::LaunchBattleStat(text, colour, position, 0.0f);
}

bool ElementPosition(const GameEntity* entity, UI::Elements element, glm::vec3& position)
{
    const GameEntityUI* view = GameEntityUI::ViewOf(entity);
    if (view == nullptr)
        return false;
    // Written only on success; on false the caller's value stays as it was.
    position = view->GetElementPosition(element);
    return true;
}

void RefreshView(const GameEntity* entity)
{
    if (GameEntityUI* view = GameEntityUI::ViewOf(entity))
        view->Refresh(true, Widget::REFRESH_FLAG_ALL);
}

void DestroyAll(std::vector<Ref<SceneObject>>& copies)
{
    // A copy may have been destroyed elsewhere in the meantime, so each reference is resolved
    // first. Clearing the list makes a repeated call harmless.
    for (const Ref<SceneObject>& copy : copies)
        if (SceneObject* object = copy.Get())
            object->Destroy();
    copies.clear();
}

IAnimationManager& RunnerOf(const GameEntity* entity)
{
    if (entity != nullptr)
        if (Board* board = entity->GetBoard())
            return board->Animations();
    return AnimationManager::NoAnim();
}

} // namespace qel::EffectUtils
