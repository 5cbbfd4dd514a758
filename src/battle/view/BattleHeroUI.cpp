/*
 * Turns the attached hero's state into animator flags and passes looks and messages on to
 * components collected on waking. A refresh looks at health first: at zero or below it goes to the
 * death animation, and only otherwise does it handle selection.
 */
#include "battle/view/BattleHeroUI.h"

#include "engine/animation/Animator.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "rules/board/Hero.h"
#include "ui/sound/SoundBehaviour.h"
#include "ui/sound/SoundConfig.h"

namespace qel {

void BattleHeroUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("healthPoints", healthPoints);
    visitor.Field("attackPoints", attackPoints);
}

Hero* BattleHeroUI::AttachedHero() const
{
    return EntityAs<Hero>(GameEntity());
}

int BattleHeroUI::CurrentAttack() const
{
    const Hero* hero = AttachedHero();
    // Without an attached hero, attack and health both read 0.
    return hero ? hero->Attack : 0;
}

int BattleHeroUI::CurrentHealth() const
{
    const Hero* hero = AttachedHero();
    return hero ? hero->Health : 0;
}

void BattleHeroUI::OnWake()
{
    GameEntityUI::OnWake();
    // Both lists are filled once, so a component added to the object later gets no messages or
    // looks. The entries are tested before each use because a component may be gone by then.
    std::vector<UserMessageComponent*> messages;
    Owner().GetAll(messages);
    for (UserMessageComponent* c : messages)
        _messageComponents.emplace_back(*c);
    std::vector<BattleCustomizationComponent*> looks;
    Owner().GetAll(looks);
    for (BattleCustomizationComponent* c : looks)
        _customizationComponents.emplace_back(*c);
}

SceneObject* BattleHeroUI::GetElement(UI::Elements element)
{
    return BadgeElement(element, attackPoints.Get(), healthPoints.Get());
}

glm::vec3 BattleHeroUI::GetElementPosition(UI::Elements element) const
{
    return BadgeElementPosition(element, attackPoints.Get(), healthPoints.Get());
}

void BattleHeroUI::ShowUserMessage(const UserMessage& message)
{
    for (const auto& component : _messageComponents)
        if (component)
            component->Show(message);
}

void BattleHeroUI::ApplyCustomization(const BattleCustomization& customization)
{
    for (const auto& component : _customizationComponents)
        if (component)
            component->Apply(customization);
}

void BattleHeroUI::PlayDeathAnimation()
{
    // The animator's own flag is what makes this happen once: OnRefresh calls here on each refresh
    // at zero health, and the sound would otherwise repeat. Without an animator there is nowhere
    // to record it, so no sound plays either.
    if (!_animator || _animator->GetBool(IsDestroyedProp))
        return;
    if (auto config = SoundConfig::Current(GetEngine()))
        SoundBehaviour::PlayBattleSound(AssetPath{config->faceDeath});
    _animator->SetBool(IsDestroyedProp, true);
}

void BattleHeroUI::OnGameEntityAttached()
{
    // Attaching the same hero again keeps the death flag, so a fallen castle doesn't rise and fall
    // a second time. A null entity leaves _shownHero as it is, so detaching and reattaching one
    // hero also counts as the same.
    if (GameEntity() != _shownHero && GameEntity() != nullptr) {
        _shownHero = GameEntity();
        if (_animator)
            _animator->SetBool(IsDestroyedProp, false);
    }
    GameEntityUI::OnGameEntityAttached();
}

void BattleHeroUI::OnRefresh()
{
    if (!_animator)
        return;
    if (CurrentHealth() <= 0) {
        PlayDeathAnimation();
        return;
    }
    if (HasRefreshFlag(REFRESH_FLAG_SELECTION)) {
        // Both flags are cleared before one is set, so a possible target ends with only "isTarget"
        // on and any other hero with only "isIdle".
        _animator->SetBool(IsIdleProp, false);
        _animator->SetBool(IsTargetProp, false);
        _animator->SetBool(IsPossibleTarget() ? IsTargetProp : IsIdleProp, true);
    }
}

} // namespace qel
