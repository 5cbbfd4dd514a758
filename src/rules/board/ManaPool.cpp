/*
 * Caps current mana at the maximum whenever it is stored, and raises both at a turn's start from
 * the table row of the running round. Changes made here to current mana pass through
 * SetCurrentMana, which announces them on the board if there is one.
 */
#include "rules/board/ManaPool.h"

#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPoolData.h"
#include "rules/board/Turn.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

ManaPool::ManaPool(std::shared_ptr<const ManaPoolData> manaPoolData, Hero& hero)
    : data(std::move(manaPoolData)), _hero(&hero)
{
}

void ManaPool::SetCurrentMana(int value)
{
    const int stored = std::min(value, maximumMana);
    if (stored == currentMana)
        return;
    currentMana = stored;
    if (Board* board = _hero->PlayerBoard())
        board->Events.ManaChanged.Dispatch(_hero);
}

void ManaPool::AddManaForNewTurn(const Turn& turn)
{
    if (data == nullptr)
        throw std::out_of_range("ManaPool: no mana table");
    const ManaGainRound& row = data->GetGainsForRound(turn.CurrentRound());
    // The maximum grows first because the store clamps to it: at 3 of 3 with gains of 1 and 1, the
    // other order would leave 3 instead of 4.
    maximumMana += row.maxMana;
    SetCurrentMana(currentMana + row.mana);
    if (turn.FirstHero() != _hero) {
        maximumMana += row.secondPlayerBonusMaxMana;
        SetCurrentMana(currentMana + row.secondPlayerBonusMana);
    }
}

}  // namespace qel
