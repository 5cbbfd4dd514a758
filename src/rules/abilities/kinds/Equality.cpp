/*
 * Levels the health of a whole group of targets, which is why it overrides ApplyTo for the list
 * and not ApplyAbility for one target. It sums the current healths, sorts the targets from weakest
 * to strongest, and gives each a rounded-up share of what is still left. Health is changed through
 * signed differences, and the non-zero ones are registered in the result.
 */
#include "rules/abilities/kinds/Equality.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/HealthUpdateResult.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"

#include <algorithm>
#include <string>

namespace qel {
namespace {

// Entities without health (table quarters) count as 0 and are never changed.
bool HasHealth(const GameEntity* entity)
{
    return EntityIs<Card>(entity) ||
           EntityIs<Hero>(entity) ||
           EntityIs<Tower>(entity);
}

int CurrentHealthOf(const GameEntity* entity)
{
    if (const auto* card = EntityAs<Card>(entity))
        return card->health;
    if (const auto* hero = EntityAs<Hero>(entity))
        return hero->Health;
    if (const auto* tower = EntityAs<Tower>(entity))
        return tower->Health;
    return 0;
}

// Ceiling of a / b for b > 0, also for a negative total.
int CeilDiv(int a, int b)
{
    // Integer division drops the fraction towards zero, which already is the ceiling for a
    // negative total: 7 / 2 gives 3 and is raised to 4, while -7 / 2 stays at -3.
    const int quotient = a / b;
    return (a % b != 0 && a > 0) ? quotient + 1 : quotient;
}

} // namespace

std::shared_ptr<Ability::Result> Equality::ApplyTo(std::vector<GameEntity*>& targets,
                                                   Card& abilitySource,
                                                   const CardAbility&) const
{
    const Board* board = abilitySource.GetBoard();
    std::shared_ptr<HealthUpdateResult> result;
    // On a board that keeps no records the result stays null and is returned so.
    if (board == nullptr || board->KeepsRecords()) {
        result = std::make_shared<HealthUpdateResult>();
        result->AssignAbility(this);
    }

    int total = 0;
    for (const GameEntity* target : targets)
        total += CurrentHealthOf(target);
    // An empty list gives 0 here, but the loop below then does not run, so nothing is divided by
    // it.
    int count = static_cast<int>(targets.size());

    // Stable: equal healths keep the gathered order, which every host gathers alike.
    std::stable_sort(targets.begin(), targets.end(), [](const GameEntity* a, const GameEntity* b) {
        return CurrentHealthOf(a) < CurrentHealthOf(b);
    });

    for (GameEntity* target : targets) {
        // Recomputed from the remainder for each target: healths 1, 4 and 5 total 10, so the
        // shares are 4, then 3 of the remaining 6, then 3, and the total is kept.
        int share = CeilDiv(total, count);
        if (const auto* tower = EntityAs<Tower>(target))
            share = std::min(share, tower->MaxHealth);
        const int diff = share - CurrentHealthOf(target);
        if (diff != 0 && HasHealth(target)) {
            target->ForceUpdateHealth(diff);
            if (result != nullptr)
                result->RegisterHealthUpdate(target, diff);
        }
        if (Board::IsLogged(qel::Log::Severity::Debug))
            Log(target, abilitySource, "equality update hp by " + std::to_string(diff));
        --count;
        // Takes off the share after the tower's cap, so what a tower cannot hold goes to the
        // targets after it: of 12 for three, a tower with maximum 2 takes 2 and the others get 5
        // each.
        total -= share;
    }
    return result;
}

bool Equality::CanApplyTo(const GameEntity& target, const Card&) const
{
    const auto* tower = EntityAs<Tower>(&target);
    return tower == nullptr || !tower->Destroyed;
}

} // namespace qel
