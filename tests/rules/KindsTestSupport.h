#pragma once

#include "CoreTestSupport.h"

#include "rules/abilities/Ability.h"
#include "rules/abilities/CardAbility.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// A server-style board (no shuffles) for ability-kind tests, with helpers that make plain
// minions on the table, kind objects and slots, and apply a slot the way an execution does.
class KindsWorld : public CoreWorld {
public:
    KindsWorld();
    ~KindsWorld();

    Hero& P1() const { return *board->Player1Hero(); }
    Hero& P2() const { return *board->Player2Hero(); }

    // A fresh description (cost 1) owned by the world.
    CardDescription& Describe(int attack, int health, int cost = 1);
    // A plain minion appended to `hero`'s line.
    Card& Minion(Hero& hero, CardPosition line, int attack, int health);
    Card& Minion(Hero& hero, CardPosition line, const CardDescription& description);
    // A card of `description` added to `hero`'s hand.
    Card& InHand(Hero& hero, const CardDescription& description);

    template <class Kind>
    std::shared_ptr<Kind> Make()
    {
        auto kind = std::make_shared<Kind>();
        kind->uniqueKind = "test_kind_" + std::to_string(++_kinds);
        return kind;
    }

    static CardAbility Slot(std::shared_ptr<const Ability> ability, int value = 0,
                            int hardening = 0, AreaOfEffect area = AreaOfEffect::Self);

    // ApplyTo on the targets (which a kind may reorder), then the queue drained.
    std::shared_ptr<Ability::Result> Apply(const CardAbility& slot, Card& source,
                                           std::vector<GameEntity*> targets);
    std::shared_ptr<Ability::Result> Apply(const CardAbility& slot, Card& source,
                                           GameEntity& target)
    {
        return Apply(slot, source, std::vector<GameEntity*>{&target});
    }

    void Drain() { CoreWorld::Drain(*board); }

    std::unique_ptr<Board> board;

private:
    int _kinds = 0;
    int _descriptions = 0;
};

} // namespace qel::test
