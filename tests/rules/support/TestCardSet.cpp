/*
 * Builds a small catalogue of cards from real ability kinds and installs it globally, together
 * with a mana table as the current game configuration. The constructor first names the shared
 * ability objects, then builds creatures and spells whose slots point at them, and publishes
 * everything last, when it is complete. The destructor takes both globals away again, so cards and
 * boards that rely on them must be used within the object's lifetime.
 */
#include "rules/support/TestCardSet.h"

#include "foundation/DataObjectDatabase.h"
#include "rules/AbilityAttack.h"
#include "rules/Attack.h"
#include "rules/CardAbility.h"
#include "rules/DrawXCards.h"
#include "rules/Heal.h"
#include "rules/Invoke.h"
#include "rules/StatusAbility.h"
#include "rules/Summon.h"

namespace qel::test {
namespace {

// Fills one ability slot. The amount, area and target filter belong to the slot and not to the
// ability, so one ability object can serve many cards.
CardAbility Slot(std::shared_ptr<const Ability> ability, AreaOfEffect area, int value, std::vector<TargetSide> sides,
                 std::vector<TargetType> types, int hardening = 0) {
    CardAbility slot;
    slot.SetAbility(std::move(ability));
    slot.AreaOfEffect = area;
    slot.Value = value;
    slot.HardeningValue = hardening;
    slot.TargetFilter.Sides = std::move(sides);
    slot.TargetFilter.Types = std::move(types);
    return slot;
}

}  // namespace

TestCardSet::TestCardSet() {
    auto invoke = std::make_shared<Invoke>();
    auto attack = std::make_shared<Attack>();
    auto hit = std::make_shared<AbilityAttack>();
    auto heal = std::make_shared<Heal>();
    auto taunt = std::make_shared<Tount>();
    auto shield = std::make_shared<DivineShield>();
    auto enrage = std::make_shared<Enrage>();
    auto silence = std::make_shared<Silence>();
    auto draw = std::make_shared<DrawXCards>();
    auto summon = std::make_shared<Summon>();
    const std::vector<std::shared_ptr<Ability>> kinds = {invoke, attack, hit,     heal, taunt,
                                                         shield, enrage, silence, draw, summon};
    int n = 0;
    for (const auto& kind : kinds) {
        // The catalogue is keyed by this name, so the kinds need distinct ones: invoke becomes
        // kind_1 and summon, last in the list, kind_10. Reordering the list renames them.
        kind->uniqueKind = "kind_" + std::to_string(++n);
        _objects.push_back(kind);
    }
    const std::vector<TargetType> anything = {TargetType::Minion, TargetType::Tower, TargetType::Hero};

    // Registers a description and returns it, so that the caller can add slots. The numbers are
    // stored in eight bits, so they have to stay within 0 to 255.
    auto card = [&](const std::string& id, int cost, int attackValue, int health, bool obtainable) {
        auto description = std::make_shared<CardDescription>();
        description->uniqueKind = id;
        description->manaCost = static_cast<std::uint8_t>(cost);
        description->attack = static_cast<std::uint8_t>(attackValue);
        description->health = static_cast<std::uint8_t>(health);
        description->obtainableInGame = obtainable;
        _objects.push_back(description);
        // Decks are drawn from this list, so a card that cannot be obtained, such as t_imp, exists
        // in the catalogue but stays out of them.
        if (obtainable && cost > 0) _playable.push_back(id);
        return description;
    };
    // Gives a creature its two common slots: being put on its own side of the table, and
    // attacking. Slots added by the callers come after the invoke slot in applyOnCast.
    auto creature = [&](const std::string& id, int cost, int attackValue, int health, bool obtainable = true) {
        auto description = card(id, cost, attackValue, health, obtainable);
        description->applyOnCast.push_back(
            Slot(invoke, AreaOfEffect::Single, 0, {TargetSide::Own}, {TargetType::Table}));
        description->applyOnAttackTarget.push_back(
            Slot(attack, AreaOfEffect::Auto, 0, {TargetSide::Opposing}, anything));
        return description;
    };

    auto imp = creature("t_imp", 1, 1, 1, false);
    creature("c_grunt", 2, 2, 3);
    creature("c_guard", 3, 1, 5)->applyOnCast.push_back(Slot(taunt, AreaOfEffect::Self, 0, {}, {}));
    creature("c_shield", 2, 2, 2)->applyOnCast.push_back(Slot(shield, AreaOfEffect::Self, 0, {}, {}));
    creature("c_brute", 4, 3, 4)->applyOnCast.push_back(Slot(enrage, AreaOfEffect::Self, 0, {}, {}));
    creature("c_ogre", 6, 5, 6);
    auto caller = creature("c_caller", 3, 1, 2);
    // The ids and the resolved descriptions must name the same cards. They sit on the ability
    // itself, so a card summoning something else needs its own Summon object.
    summon->summonDescriptions = {imp->uniqueKind};
    summon->SetSummonDescriptions({imp});
    caller->applyOnCast.push_back(Slot(summon, AreaOfEffect::Single, 0, {TargetSide::Own}, {TargetType::Table}));
    // The bolt, storm and nova share the hit object and differ only in their slots, with values 3,
    // 2 and 1.
    card("s_bolt", 2, 0, 0, true)
        ->applyOnCast.push_back(Slot(hit, AreaOfEffect::Single, 3, {TargetSide::Opposing}, anything, 1));
    card("s_storm", 4, 0, 0, true)
        ->applyOnCast.push_back(Slot(hit, AreaOfEffect::Quarter, 2, {TargetSide::Opposing}, anything));
    card("s_mend", 1, 0, 0, true)
        ->applyOnCast.push_back(Slot(heal, AreaOfEffect::Single, 4, {TargetSide::Own}, anything));
    card("s_nova", 5, 0, 0, true)->applyOnCast.push_back(Slot(hit, AreaOfEffect::Global, 1, {}, {TargetType::Minion}));
    card("s_hush", 2, 0, 0, true)
        ->applyOnCast.push_back(Slot(silence, AreaOfEffect::Single, 0, {TargetSide::Opposing}, {TargetType::Minion}));
    card("s_draw", 3, 0, 0, true)->applyOnCast.push_back(Slot(draw, AreaOfEffect::Self, 2, {}, {}));

    _mana = std::make_shared<ManaPoolData>();
    _mana->uniqueKind = "mana_pool";
    // Round 1 gets {10, 1, 1, 1}, rounds 2 to 10 get {10, 1, 0, 0}, and rounds 11 to 16 get {10,
    // 0, 0, 0}.
    for (int round = 1; round <= 16; ++round) {
        _mana->roundGainTable.push_back(ManaGainRound{10, round <= 10 ? 1 : 0, round == 1 ? 1 : 0, round == 1 ? 1 : 0});
    }
    _objects.push_back(_mana);

    DataObjectDatabase::Map map;
    for (const auto& object : _objects) map.emplace_back(object->UniqueKind(), object);
    DataObjectDatabase::Setup(std::move(map));
    _info.manaPoolData = _mana;
    // The global points at a member, which is why the object must not be copied and has to clear
    // the pointer before it goes.
    GameInfo::SetCurrent(&_info);
}

// Leaves an empty catalogue instead of restoring an earlier one, so two sets must not be alive at
// the same time.
TestCardSet::~TestCardSet() {
    GameInfo::SetCurrent(nullptr);
    DataObjectDatabase::Setup({});
}

}  // namespace qel::test
