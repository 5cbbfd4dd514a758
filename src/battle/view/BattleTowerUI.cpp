#include "battle/view/BattleTowerUI.h"

#include "engine/animation/Animator.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/sound/SoundConfig.h"

namespace qel {

void BattleTowerUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("attackPoints", attackPoints);
    visitor.Field("healthPoints", healthPoints);
}

Tower* BattleTowerUI::AttachedTower() const
{
    return EntityAs<Tower>(GameEntity());
}

int BattleTowerUI::CurrentAttack() const
{
    const Tower* tower = AttachedTower();
    return tower ? tower->Attack : 0;
}

int BattleTowerUI::CurrentHealth() const
{
    const Tower* tower = AttachedTower();
    return tower ? tower->Health : 0;
}

SceneObject* BattleTowerUI::GetElement(UI::Elements element)
{
    switch (element) {
    case UI::Elements::attack:
        return attackPoints.Get();
    case UI::Elements::health:
        return healthPoints.Get();
    case UI::Elements::center:
        return &Owner();
    default:
        return nullptr;
    }
}

glm::vec3 BattleTowerUI::GetElementPosition(UI::Elements element) const
{
    switch (element) {
    case UI::Elements::center:
        return GameEntityUI::GetElementPosition(element);
    case UI::Elements::attack:
        return attackPoints ? attackPoints->GetTransform().Position() : glm::vec3(0.0f);
    case UI::Elements::health:
        return healthPoints ? healthPoints->GetTransform().Position() : glm::vec3(0.0f);
    default:
        return glm::vec3(0.0f);
    }
}

void BattleTowerUI::PlayDeathAnimation()
{
    if (_animator)
        _animator->SetBool(IsDestroyedProp, true);
    if (auto config = SoundConfig::Current(GetEngine()))
        SoundBehaviour::PlayBattleSound(AssetPath{config->towerDeath});
}

void BattleTowerUI::OnRefresh()
{
    if (CurrentHealth() <= 0) {
        PlayDeathAnimation();
        return;
    }
    if (!_animator)
        return;
    _animator->SetBool(IsDestroyedProp, false);
    if (HasRefreshFlag(REFRESH_FLAG_SELECTION)) {
        const Tower* tower = AttachedTower();
        const Board* board = tower ? tower->GetBoard() : nullptr;
        _animator->SetBool(IsTargetProp, IsPossibleTarget());
        _animator->SetBool(IsAllyProp, board != nullptr && tower->GetHero() == board->Player1Hero());
        _animator->SetBool(IsIdleProp, !_animator->GetBool(IsTargetProp) && !_animator->GetBool(IsDestroyedProp));
    }
}

} // namespace qel
