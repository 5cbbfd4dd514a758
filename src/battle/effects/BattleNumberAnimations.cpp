/*
 * Shows the numbers and sounds that follow an ability's result. Each Apply picks its own record
 * type out of the shared data and does nothing visible when the data holds another, so several of
 * these animations can be given the same result. Damage, heals and statuses are shown at once
 * within Apply. Health changes and stat bonuses also keep their targets and a shared completed
 * flag, because they redraw the views after a delay.
 */
#include "battle/effects/BattleNumberAnimations.h"

#include "battle/animation/AnimUtils.h"
#include "battle/effects/EffectUtils.h"
#include "rules/abilities/Ability.h"
#include "rules/abilities/BonusStatsResult.h"
#include "rules/abilities/HealthUpdateResult.h"
#include "rules/abilities/StatusAbilityResult.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/cards/Card.h"
#include "ui/sound/SoundConfig.h"

#include <algorithm>
#include <memory>
#include <string>

namespace qel {
namespace {

// The record of the given kind the data holds, or null.
template <class Record>
const Record* RecordOf(const std::any& data)
{
    // The data must hold exactly a std::shared_ptr<Ability::Result>; the pointer form of any_cast
    // gives null for other data instead of throwing. The dynamic_cast then sorts out the kind of
    // result.
    const auto* record = std::any_cast<std::shared_ptr<Ability::Result>>(&data);
    return record ? dynamic_cast<const Record*>(record->get()) : nullptr;
}

// A record made by a starting-bonus ability: its changes are already on the card.
bool FromStartingBonus(const Ability::Result& record)
{
    // A record without a source ability counts as an ordinary one, so its numbers are shown.
    const Ability* ability = record.SourceAbility();
    return ability != nullptr && ability->StartingBonuses() != nullptr;
}

void Show(const GameEntity* entity, UI::Elements element, const std::string& text, Colour colour)
{
    glm::vec3 position(0.0f);
    // An entity for which no position is found gets no number, and the caller is not told.
    if (EffectUtils::ElementPosition(entity, element, position))
        EffectUtils::ShowBattleNumber(text, colour, position);
}

// The shared end of the health-change and stat-bonus numbers: with a number shown, the targets
// redraw 0.4 s later and the animation ends then; otherwise it ends at once.
void FinishAfterRedraw(bool shown, const std::vector<const GameEntity*>& targets,
                       const std::shared_ptr<bool>& completed)
{
    if (!shown) {
        *completed = true;
        return;
    }
    // The callback holds its own copy of the target list and a share of the flag, so it does not
    // depend on the animation object still existing when the delay ends.
    AnimUtils::OnDelayComplete(0.4f, [targets, completed] {
        for (const GameEntity* target : targets)
            EffectUtils::RefreshView(target);
        *completed = true;
    });
}

} // namespace

void ShowDamageAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                                const std::any& data)
{
    const auto* attack = RecordOf<Attack::AttackResult>(data);
    if (attack == nullptr)
        return;
    for (const GameEntity* target : targets) {
        if (_doneDamage)
            Show(target, UI::Elements::center, "-" + std::to_string(attack->GetDamageForTarget(target)),
                 Colour::Red());
        // Damage received is asked for per target, so a source hit back by two targets for 2 and 3
        // shows "-2" and "-3", not one "-5". A target that deals nothing back adds no number.
        const int received = attack->GetReceivedDamageForTarget(target);
        if (_receivedDamage && received > 0)
            Show(source, UI::Elements::center, "-" + std::to_string(received), Colour::Red());
    }
}

void ShowHealAnimation::Apply(const GameEntity*, std::span<const GameEntity* const> targets, const std::any& data)
{
    const auto* heal = RecordOf<Heal::HealResult>(data);
    if (heal == nullptr)
        return;
    for (const GameEntity* target : targets)
        Show(target, UI::Elements::center, "+" + std::to_string(heal->GetHealForTarget(target)),
             EffectUtils::Green());
}

void ShowHealthUpdateAnimation::Apply(const GameEntity*, std::span<const GameEntity* const> targets,
                                      const std::any& data)
{
    // Copied because the span only refers to the caller's storage, while the redraw needs the
    // targets later.
    _targets.assign(targets.begin(), targets.end());
    *_completed = false;
    const auto* update = RecordOf<HealthUpdateResult>(data);
    // Ends at once for a starting bonus: the card already shows those changes, so a number would
    // announce them a second time.
    if (update == nullptr || FromStartingBonus(*update)) {
        *_completed = true;
        return;
    }
    bool shown = false;
    for (const GameEntity* target : _targets) {
        const int change = update->GetHealthUpdate(target);
        if (change > 0)
            Show(target, UI::Elements::health, "+" + std::to_string(change), EffectUtils::Green());
        else if (change < 0)
            Show(target, UI::Elements::health, std::to_string(change), Colour::Red());
        // One changed target is enough to start the delayed redraw, which then covers the whole
        // list, including targets whose change is 0.
        shown = shown || change != 0;
    }
    FinishAfterRedraw(shown, _targets, _completed);
}

void ShowStatBoostAnimation::Apply(const GameEntity*, std::span<const GameEntity* const> targets,
                                   const std::any& data)
{
    _targets.assign(targets.begin(), targets.end());
    *_completed = false;
    const auto* bonus = RecordOf<BonusStatsResult>(data);
    if (bonus == nullptr || FromStartingBonus(*bonus)) {
        *_completed = true;
        return;
    }
    bool shown = false;
    for (const GameEntity* target : _targets) {
        const int attack = bonus->GetBonusDamage(target);
        const int health = bonus->GetBonusHealth(target);
        // Only gains get a number: a bonus of 2 attack and 0 health shows a single "+2" at the
        // attack element. If no target gains anything, the animation ends without a redraw.
        if (attack > 0)
            Show(target, UI::Elements::attack, "+" + std::to_string(attack), Colour::Red());
        if (health > 0)
            Show(target, UI::Elements::health, "+" + std::to_string(health), EffectUtils::Green());
        shown = shown || attack > 0 || health > 0;
    }
    FinishAfterRedraw(shown, _targets, _completed);
}

void ShowStatusesAnimation::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any& data)
{
    const auto* statuses = RecordOf<StatusAbilityResult>(data);
    if (statuses == nullptr)
        return;
    // Asks whether the status occurs anywhere in the result, so its sound plays once however many
    // entries or targets there are.
    const auto gives = [&](Card::Status status) {
        return std::any_of(statuses->Statuses().begin(), statuses->Statuses().end(),
                           [status](const auto& entry) { return entry.status == status; });
    };
    if (gives(Card::Status::DivineShield))
        AnimUtils::PlayConfiguredSound(&SoundConfig::divineShield);
    // Tested separately from the shield, so a result giving both statuses plays both sounds; one
    // giving neither is silent.
    if (gives(Card::Status::MagicImmune))
        AnimUtils::PlayConfiguredSound(&SoundConfig::magicImmune);
}

} // namespace qel
