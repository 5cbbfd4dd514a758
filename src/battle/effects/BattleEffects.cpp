/*
 * Fills the runner's tables with factories for the battle's effects. Nothing is played here: the
 * runner keeps the functions and calls them when an event, ability or authored asset needs an
 * animation. Apart from the asset loader, each factory makes a new object without checking its
 * input further, and the animation reads its own data in Apply.
 */
#include "battle/effects/BattleEffects.h"

#include "battle/animation/AnimationManager.h"
#include "battle/effects/AbilityAnimationAsset.h"
#include "battle/effects/AttackCardAnimation.h"
#include "battle/effects/AuraAnimations.h"
#include "battle/effects/BattleNumberAnimations.h"
#include "battle/effects/DeathCardAnimation.h"
#include "battle/effects/EffectUtils.h"
#include "battle/effects/HoverCardAnimation.h"
#include "battle/effects/StartTurnAnimation.h"
#include "engine/core/Engine.h"
#include "rules/cards/Aura.h"
#include "rules/cards/Card.h"

namespace qel {

void RegisterBattleEffects(AnimationManager& runner)
{
    // A new object per call matters because the animations keep state of one run, such as start
    // times, flags and target lists; a shared one would be reset by the next play.
    runner.SetGameAnimation(GameAnimationEnum::StartTurn,
                            [](const std::any&) { return std::make_shared<StartTurnAnimation>(); });
    runner.SetGameAnimation(GameAnimationEnum::Death,
                            [](const std::any&) { return std::make_shared<DeathCardAnimation>(); });
    runner.SetGameAnimation(GameAnimationEnum::Mulligan, [](const std::any& data) {
        const Card* card = nullptr;
        // std::any_cast matches the exact type, so Card* and const Card* have to be tried
        // separately. Data of another type leaves the card null.
        if (const auto* held = std::any_cast<Card*>(&data))
            card = *held;
        else if (const auto* constHeld = std::any_cast<const Card*>(&data))
            card = *constHeld;
        return std::make_shared<MulliganCardAnimation>(card);
    });
    runner.SetGameAnimation(GameAnimationEnum::RemoveAura, [](const std::any& data) {
        // The data must hold an Aura by value. Anything else becomes an empty optional, with which
        // RemoveAuraAnimation shows no numbers.
        const auto* aura = std::any_cast<Aura>(&data);
        return std::make_shared<RemoveAuraAnimation>(aura ? std::optional<Aura>(*aura) : std::nullopt);
    });

    runner.SetAbilityAnimation(AbilityKind::Attack, [] { return std::make_shared<AttackCardAnimation>(); });
    runner.SetAbilityAnimation(AbilityKind::Hex, [] { return std::make_shared<HexCardAnimation>(); });
    // One class serves all three kinds, since it takes colour, element and sign from the aura in
    // the ability's result.
    for (const AbilityKind aura : {AbilityKind::BonusAttackAura, AbilityKind::BonusHealthAura,
                                   AbilityKind::ReduceManaCostAura})
        runner.SetAbilityAnimation(aura, [] { return std::make_shared<AddAuraAnimation>(); });

    runner.SetSpellLeadIn([](bool nearHero) { return std::make_shared<PlaySpellAnimation>(nearHero); });
    runner.SetDeathRattle([] { return std::make_shared<DeathRattleAnimation>(); });
    // The whole list can follow any ability because the members look for their own kind of result
    // in the data and show nothing when it is another. The two true flags ask for both the damage
    // dealt to the targets and the damage the source receives.
    runner.SetFollowUps({
        [] { return std::make_shared<ShowStatusesAnimation>(); },
        [] { return std::make_shared<ShowStatBoostAnimation>(); },
        [] { return std::make_shared<ShowDamageAnimation>(true, true); },
        [] { return std::make_shared<ShowHealAnimation>(); },
        [] { return std::make_shared<ShowHealthUpdateAnimation>(); },
    });
    runner.SetAssetLoader([](const std::string& asset) -> std::shared_ptr<ITableAnimation> {
        // Looked up on each load instead of captured once, so the loader follows the current board
        // view. Without an engine, or when Load rejects the asset, the runner gets null.
        const Engine* engine = EffectUtils::CurrentEngine();
        if (engine == nullptr)
            return nullptr;
        const auto loaded = AbilityAnimationAsset::Load(*engine, asset);
        return loaded ? loaded->GetAnimation() : nullptr;
    });
}

} // namespace qel
