/*
 * Builds the mana settings, the ability kinds and the cards in its constructor, then publishes
 * them through two process-wide places, GameInfo and DataObjectDatabase. The destructor clears
 * both again. Since that state is shared, two of these objects must not live at once: the later
 * one replaces the catalogue of the earlier, and whichever dies first empties it for both.
 */
#pragma once

// A small catalogue for whole matches: six creatures that take a line of their own side and
// strike the enemy line, four spells, and a mana table that lets the bots play from round 3.
// It is the process's catalogue and game configuration while the object lives.

#include "foundation/data/DataObjectDatabase.h"
#include "rules/abilities/kinds/AbilityAttack.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/board/GameInfo.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/abilities/kinds/Invoke.h"
#include "rules/board/ManaPoolData.h"
#include "rules/targeting/TargetFilter.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

class TestCardWorld {
public:
    TestCardWorld()
    {
        auto mana = std::make_shared<ManaPoolData>();
        mana->uniqueKind = "mana_pool";
        mana->roundGainTable = {ManaGainRound{10, 3, 0, 0}, ManaGainRound{10, 1, 0, 1}};
        _info.manaPoolData = mana;
        // The global keeps the address of a member, so this object must not move while it is
        // current, which is why copying is deleted below.
        GameInfo::SetCurrent(&_info);

        // One object per kind is shared by all cards that use it; what differs between cards sits
        // in their CardAbility slots.
        auto invoke = Kind<Invoke>("Invoke");
        auto attack = Kind<Attack>("Attack");
        auto hit = Kind<AbilityAttack>("AbilityAttack");
        auto heal = Kind<Heal>("Heal");

        struct Stats { int cost, attack, health; };
        int n = 0;
        // The rows read cost, attack, health, and n numbers them from c1 to c6.
        for (const Stats s : {Stats{1, 1, 2}, Stats{2, 2, 2}, Stats{3, 3, 3}, Stats{4, 3, 5}, Stats{5, 5, 4}, Stats{6, 6, 6}}) {
            auto card = Card("c" + std::to_string(++n), s.cost, s.attack, s.health);
            CardAbility place;
            place.SetAbility(invoke);
            place.AreaOfEffect = AreaOfEffect::Single;
            place.TargetFilter.Types = {TargetType::Table};
            place.TargetFilter.Sides = {TargetSide::Own};
            card->applyOnCast.push_back(place);
            // This slot goes on the attack list, not the cast list: the first slot acts when the
            // card is played, this one when it strikes.
            CardAbility strike;
            strike.SetAbility(attack);
            strike.AreaOfEffect = AreaOfEffect::Auto;
            strike.TargetFilter.Sides = {TargetSide::Opposing};
            card->applyOnAttackTarget.push_back(strike);
        }
        Spell("s1", 2, hit, 2, TargetType::Hero, TargetSide::Opposing);
        Spell("s2", 3, hit, 2, TargetType::Minion, TargetSide::Opposing);
        Spell("s3", 4, heal, 5, TargetType::Hero, TargetSide::Own);
        Spell("s4", 5, hit, 4, TargetType::Hero, TargetSide::Opposing);

        // The map is filled only now because Card() appends to _cards. A card made after this
        // point would be in Cards() but not in the database.
        DataObjectDatabase::Map map;
        for (const auto& card : _cards)
            map.emplace_back(card->uniqueKind, card);
        map.emplace_back(mana->uniqueKind, mana);
        DataObjectDatabase::Setup(std::move(map));
    }
    ~TestCardWorld()
    {
        // The destructor body runs before the members are destroyed, so the globals let go of
        // _info and the cards while these still exist.
        DataObjectDatabase::Setup({});
        GameInfo::SetCurrent(nullptr);
    }
    TestCardWorld(const TestCardWorld&) = delete;
    TestCardWorld& operator=(const TestCardWorld&) = delete;

    const std::vector<std::shared_ptr<CardDescription>>& Cards() const { return _cards; }

private:
    template <class K>
    static std::shared_ptr<K> Kind(const std::string& id)
    {
        auto kind = std::make_shared<K>();
        kind->uniqueKind = id;
        return kind;
    }
    // Every card passes through here, so Cards() lists c1 to c6 and then s1 to s4. Stats are
    // narrowed to eight bits and must stay within 0 to 255.
    std::shared_ptr<CardDescription> Card(const std::string& id, int cost, int attack, int health)
    {
        auto card = std::make_shared<CardDescription>();
        card->uniqueKind = id;
        card->obtainableInGame = true;
        card->manaCost = static_cast<std::uint8_t>(cost);
        card->attack = static_cast<std::uint8_t>(attack);
        card->health = static_cast<std::uint8_t>(health);
        _cards.push_back(card);
        return card;
    }
    // A spell is a card with no attack and no health whose single cast slot acts globally on one
    // target type of one side. Value is the damage or the healing, depending on the kind.
    void Spell(const std::string& id, int cost, std::shared_ptr<const Ability> kind, int value, TargetType type,
               TargetSide side)
    {
        auto card = Card(id, cost, 0, 0);
        CardAbility slot;
        slot.SetAbility(std::move(kind));
        slot.AreaOfEffect = AreaOfEffect::Global;
        slot.Value = value;
        slot.TargetFilter.Types = {type};
        slot.TargetFilter.Sides = {side};
        card->applyOnCast.push_back(slot);
    }

    GameInfo _info;
    std::vector<std::shared_ptr<CardDescription>> _cards;
};

} // namespace qel::test
