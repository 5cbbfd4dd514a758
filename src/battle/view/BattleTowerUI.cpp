/*
 * Drives a tower's animator and death sound from the attached rules tower, and feeds its attack
 * and health to the badges. No number is cached: the tower is looked up from the attached entity
 * on each request, and without one both numbers are 0. A refresh first decides between dead and
 * alive, and sets the targeting flags for a living tower only.
 */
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
    return BadgeElement(element, attackPoints.Get(), healthPoints.Get());
}

glm::vec3 BattleTowerUI::GetElementPosition(UI::Elements element) const
{
    return BadgeElementPosition(element, attackPoints.Get(), healthPoints.Get());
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
    // Health of 0 or less ends the refresh here, leaving the other flags as they were. A view with
    // no tower also reads 0 and takes this path.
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
        // A non-null board implies a non-null tower, so this check also guards tower->GetHero().
        _animator->SetBool(IsAllyProp, board != nullptr && tower->GetHero() == board->Player1Hero());
        // Reads isTarget back from the animator, so it must be set first. isDestroyed was cleared
        // above, which makes idle the opposite of targeted.
        _animator->SetBool(IsIdleProp, !_animator->GetBool(IsTargetProp) && !_animator->GetBool(IsDestroyedProp));
    }
}

} // namespace qel
