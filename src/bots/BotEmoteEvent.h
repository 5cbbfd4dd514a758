/*
 * Numbers the battle moments that a bot's emote reactions are keyed by, and describes them to
 * Boost so they can be listed and named at run time.
 */
#pragma once

#include <boost/describe/enum.hpp>

namespace qel {

// Battle moments a bot may answer with an emote.
enum class BotEmoteEvent : int {
    TowerDestroyed = 0,
    EnemyTowerDestroyed = 1,
    MultipleCardsDestroyed = 2,
    EnemyMultipleCardsDestroyed = 3,
    UseExpensiveCard = 4,
    EnemyUseExpensiveCard = 5,
    GameStart = 6,
    MultipleMovesByTurn = 7,
    EnemyMultipleMovesByTurn = 8,
};
// Boost.Describe knows just the enumerators listed here, so a new one must be added to both lists.
BOOST_DESCRIBE_ENUM(BotEmoteEvent, TowerDestroyed, EnemyTowerDestroyed, MultipleCardsDestroyed,
                    EnemyMultipleCardsDestroyed, UseExpensiveCard, EnemyUseExpensiveCard, GameStart,
                    MultipleMovesByTurn, EnemyMultipleMovesByTurn)

} // namespace qel
