/*
 * Casts each listed kind once and checks the text it writes to the log, or that it writes no cast
 * line. A table gives the kind, its slot value, its target and the fragments to look for. For each
 * row a new world is built, a collector takes over the log method, the slot is applied and the
 * collected lines are searched. The log method is shared by the whole process, so only one
 * collector can be listening at a time.
 */
#include "rules/KindsTestSupport.h"

#include "foundation/core/Log.h"
#include "rules/abilities/kinds/AbilityAttack.h"
#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/cards/CombatHardening.h"
#include "rules/abilities/kinds/DrawXCards.h"
#include "rules/abilities/kinds/Equality.h"
#include "rules/abilities/Execution.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/abilities/kinds/HeavyArmor.h"
#include "rules/abilities/kinds/Rage.h"
#include "rules/RulesDataTypes.h"
#include "rules/abilities/kinds/UpdateAttack.h"
#include "rules/abilities/kinds/UpdateMaxHealth.h"
#include "rules/abilities/kinds/WeakenAttack.h"
#include "rules/abilities/kinds/WeakenMaxHealth.h"
#include "rules/abilities/kinds/Windfury.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::test {
namespace {

// Keeps the log lines written while it lives (the board's thread only).
class KindLogLines {
public:
    KindLogLines()
    {
        // The lines are copied into strings because a string view need not outlive the call. The
        // callback holds a pointer to this object, so it must not be called after the object is
        // gone.
        Log::SetLogMethod([this](std::string_view message, Log::Severity) {
            _lines.emplace_back(message);
        });
    }
    // Setting an empty method drops the callback before the lines it writes to are destroyed.
    ~KindLogLines() { Log::SetLogMethod({}); }
    bool Contains(std::string_view part) const
    {
        // The fragment may stand anywhere in a line, but it must lie within one line; text split
        // over two lines is not found.
        for (const std::string& line : _lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    std::vector<std::string> _lines;
};

TEST(KindLogMessages, EachKindWritesItsOwnTextOrNone)
{
    RegisterRulesDataTypes(); // kinds are named by their registered class names
    // The factories return the common base type, so kinds of different classes fit in one table.
    // Each is called with the world of its own row, because the kind is made by that world.
    struct Case {
        const char* kind;
        std::function<std::shared_ptr<const Ability>(KindsWorld&)> make;
        int value;
        bool heroTarget;
        std::vector<std::string> expected; // empty: the kind writes no line
    };
    // When a row lists several fragments, each is searched for separately. An aura row can
    // therefore match the cast text in one line and the added aura in another.
    const Case cases[] = {
        {"Rage", [](KindsWorld& w) { return w.Make<Rage>(); }, 3, false, {"rageAttack = 3"}},
        {"HeavyArmor", [](KindsWorld& w) { return w.Make<HeavyArmor>(); }, 25, false, {"increase = 25%"}},
        {"Heal", [](KindsWorld& w) { return w.Make<Heal>(); }, 3, false, {"healAmount=3"}},
        {"AbilityAttack", [](KindsWorld& w) { return w.Make<AbilityAttack>(); }, 4, false, {"4 damage."}},
        {"UpdateAttack", [](KindsWorld& w) { return w.Make<UpdateAttack>(); }, 2, false, {"bonusAttack = 2"}},
        {"UpdateMaxHealth", [](KindsWorld& w) { return w.Make<UpdateMaxHealth>(); }, 2, false,
         {"bonusMaxHealth = 2"}},
        {"Equality", [](KindsWorld& w) { return w.Make<Equality>(); }, 0, false,
         {"equality update hp by 0"}},
        {"BonusAttackAura", [](KindsWorld& w) { return w.Make<BonusAttackAura>(); }, 2, false,
         {"bonus attack = 2", "ADD AURA attack_bonus 2"}},
        {"BonusHealthAura", [](KindsWorld& w) { return w.Make<BonusHealthAura>(); }, 2, false,
         {"bonus health = 2", "ADD AURA health_bonus 2"}},
        {"ReduceManaCostAura", [](KindsWorld& w) { return w.Make<ReduceManaCostAura>(); }, 1, false,
         {"reduceManaCost = 1", "ADD AURA mana_cost_reduce 1"}},
        {"DelayedAttacksAura", [](KindsWorld& w) { return w.Make<DelayedAttacksAura>(); }, 0, false,
         {"attacks only on turn end"}},
        {"DrawXCards", [](KindsWorld& w) { return w.Make<DrawXCards>(); }, 1, true,
         {" draw  to name_p1"}}, // the test cards have no localized name
        {"Windfury", [](KindsWorld& w) { return w.Make<Windfury>(); }, 2, false, {}},
        {"WeakenAttack", [](KindsWorld& w) { return w.Make<WeakenAttack>(); }, 1, false, {}},
        {"WeakenMaxHealth", [](KindsWorld& w) { return w.Make<WeakenMaxHealth>(); }, 1, false, {}},
        {"Execution", [](KindsWorld& w) { return w.Make<Execution>(); }, 1, false, {}},
        {"CombatHardening", [](KindsWorld& w) { return w.Make<CombatHardening>(); }, 1, false, {}},
    };
    for (const Case& c : cases) {
        KindsWorld w;
        w.board->SetName("Board-7");
        Card& card = w.Minion(w.P1(), CardPosition::TableLeft, 1, 5);
        GameEntity& target = c.heroTarget ? static_cast<GameEntity&>(w.P1()) : card;
        auto kind = c.make(w);
        // Created after the card and the kind, so lines written while setting up are not
        // collected. It is also destroyed before them at the end of the row.
        KindLogLines log;
        w.Apply(KindsWorld::Slot(kind, c.value), card, target);
        const std::string cast = "Board-7: Cast: " + std::string(c.kind) + " of " + card.ToString();
        // Works in both directions: a kind with expected text must write this cast line, and a
        // silent kind must not.
        EXPECT_EQ(log.Contains(cast), !c.expected.empty()) << c.kind;
        for (const std::string& part : c.expected)
            EXPECT_TRUE(log.Contains(part)) << c.kind << ": " << part;
        if (c.expected.empty()) {
            // Wider than the check above: a silent kind may not write a cast line under another
            // kind name or for another card either.
            EXPECT_FALSE(log.Contains(": Cast: ")) << c.kind;
        }
    }
}

} // namespace
} // namespace qel::test
