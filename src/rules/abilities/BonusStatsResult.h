#pragma once

#include "rules/abilities/Ability.h"

#include <vector>

namespace qel {

class GameEntity;

// Attack and health bonuses of one application, one entry per target; values are replaced,
// not added.
class BonusStatsResult final : public Ability::Result {
public:
    struct SingleData {
        GameEntity* target = nullptr; // owned by the board
        int attack = 0;
        int health = 0;
    };

    void RegisterBonusDamage(GameEntity* target, int bonus);
    void RegisterBonusHealth(GameEntity* target, int bonus);
    // 0 for a target without an entry.
    int GetBonusDamage(const GameEntity* target) const;
    int GetBonusHealth(const GameEntity* target) const;
    const std::vector<SingleData>& Data() const { return _data; }

private:
    SingleData& EntryFor(GameEntity* target);
    const SingleData* Find(const GameEntity* target) const;

    std::vector<SingleData> _data;
};

} // namespace qel
