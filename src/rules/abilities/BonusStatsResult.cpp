/*
 * Keeps the bonuses in a flat list searched by target pointer, where registering a value creates
 * the missing entry and the getters only read.
 */
#include "rules/abilities/BonusStatsResult.h"

namespace qel {

BonusStatsResult::SingleData& BonusStatsResult::EntryFor(GameEntity* target)
{
    for (auto& entry : _data)
        if (entry.target == target)
            return entry;
    // The returned reference points into the vector, and a later append may move its storage, so
    // callers write through it at once and do not keep it.
    return _data.emplace_back(SingleData{target, 0, 0});
}

const BonusStatsResult::SingleData* BonusStatsResult::Find(const GameEntity* target) const
{
    for (const auto& entry : _data)
        if (entry.target == target)
            return &entry;
    return nullptr;
}

void BonusStatsResult::RegisterBonusDamage(GameEntity* target, int bonus)
{
    EntryFor(target).attack = bonus;
}

void BonusStatsResult::RegisterBonusHealth(GameEntity* target, int bonus)
{
    EntryFor(target).health = bonus;
}

int BonusStatsResult::GetBonusDamage(const GameEntity* target) const
{
    const SingleData* entry = Find(target);
    return entry != nullptr ? entry->attack : 0;
}

int BonusStatsResult::GetBonusHealth(const GameEntity* target) const
{
    const SingleData* entry = Find(target);
    return entry != nullptr ? entry->health : 0;
}

} // namespace qel
