/*
 * Turns a catalogue card's ability lists into what other code asks of them: the numbers for its
 * localized text, whether it counts as a defender, and the data references it holds. The text can
 * be filled from the card's base values or from values a battle card passes in. References are
 * handled in two separate walks over the same four lists, one resolving them and one reporting
 * each with its path.
 */
#include "rules/cards/CardDescription.h"

#include "foundation/localization/LocalizationUtility.h"
#include "rules/abilities/Ability.h"
#include "rules/presentation/ShopController.h"

#include <array>

namespace qel {

std::string CardDescription::CardName() const { return LocalizationUtility::LocalizeKey(cardName); }

std::string CardDescription::FormatDescription(const std::vector<int>* values) const
{
    // Only null asks for the base values; an empty vector is used as it is and gives no arguments.
    // The local vector has to outlive the reference bound to it below.
    const std::vector<int> found = values == nullptr ? FindAllAbilityValues() : std::vector<int>();
    const std::vector<int>& use = values == nullptr ? found : *values;
    std::vector<FormatArg> args;
    args.reserve(use.size());
    for (int value : use)
        args.emplace_back(value);
    return LocalizationUtility::LocalizeKeyWith(description, args);
}

// An ability adds a second number only when it hardens, so positions depend on the abilities
// before it: values 3 (no hardening) and 2 (hardening 1) give 3, 2, 1.
std::vector<int> CardDescription::FindAllAbilityValues() const
{
    std::vector<int> values;
    for (const auto* list : {&applyOnCast, &applyOnDeath, &applyOnAttackTarget})
        for (const CardAbility& ability : *list) {
            values.push_back(ability.Value);
            if (ability.HardeningValue != 0)
                values.push_back(ability.HardeningValue);
        }
    return values;
}

// The three abilities may sit in different cast slots, in any order, but all must be present.
// Abilities run on death, on attack or on battle events do not count.
bool CardDescription::IsDefender() const
{
    bool taunt = false;
    bool cantAttackPlayer = false;
    bool cantAttackMinion = false;
    for (const CardAbility& slot : applyOnCast) {
        const Ability* ability = slot.GetAbility();
        if (ability == nullptr)
            continue;
        const std::string kind = ability->KindName();
        taunt = taunt || kind == "Tount";
        cantAttackPlayer = cantAttackPlayer || kind == "CantAttackPlayer";
        cantAttackMinion = cantAttackMinion || kind == "CantAttackMinion";
    }
    return taunt && cantAttackPlayer && cantAttackMinion;
}

std::vector<std::shared_ptr<const CurrentShopOffer>> CardDescription::GetOffers() const
{
    return ShopController::GetCardOffers(*this);
}

namespace {

// Empty names are skipped but the index still advances, so a path names the real position: the
// second condition of the first cast slot is
// applyOnCast[0].ConditionFilter._abilityConditions[1]._abilityCondition.
void CollectSlots(const std::string& field, const std::vector<CardAbility>& slots, std::vector<DataReference>& out)
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string path = field + "[" + std::to_string(i) + "]";
        if (!slots[i].Ability.empty())
            out.push_back({path + ".Ability", slots[i].Ability, "Ability"});
        const auto& conditions = slots[i].ConditionFilter.AbilityConditions();
        for (std::size_t c = 0; c < conditions.size(); ++c)
            if (!conditions[c]._abilityCondition.empty())
                out.push_back({path + ".ConditionFilter._abilityConditions[" + std::to_string(c) + "]._abilityCondition",
                               conditions[c]._abilityCondition, "AbilityCondition"});
    }
}

}  // namespace

// Covers the same lists as CollectReferences; a new ability list has to be added to both.
void CardDescription::ResolveReferences() const
{
    for (const auto* list : {&applyOnCast, &applyOnDeath, &applyOnAttackTarget})
        for (const CardAbility& slot : *list)
            slot.ResolveReferences();
    for (const BattleEventAbilities& trigger : applyOnBattleEvent)
        for (const CardAbility& slot : trigger.Abilities)
            slot.ResolveReferences();
}

// Appends to whatever `out` already holds, the base class's references first.
void CardDescription::CollectReferences(std::vector<DataReference>& out) const
{
    GameItemBase::CollectReferences(out);
    CollectSlots("applyOnCast", applyOnCast, out);
    CollectSlots("applyOnDeath", applyOnDeath, out);
    CollectSlots("applyOnAttackTarget", applyOnAttackTarget, out);
    for (std::size_t i = 0; i < applyOnBattleEvent.size(); ++i)
        CollectSlots("applyOnBattleEvent[" + std::to_string(i) + "].Abilities", applyOnBattleEvent[i].Abilities, out);
}

}  // namespace qel
