/*
 * Holds integer settings with their defaults and describes them to Boost.Describe, so generic code
 * can walk them by name.
 */
#pragma once

#include <boost/describe/class.hpp>

namespace qel {

// Tuning integers carried as authored data only.
struct GameConstants {
    int bot_enabled = 1;
    int bot_find_time_max = 13;
    int bot_find_time_min = 8;
    int bot_lose_streak = 0;
    int cards_random_rarity_Common = 8;
    int cards_random_rarity_Epic = 5;
    int cards_random_rarity_Legendary = 5;
    int cards_random_rarity_Rare = 5;
    int cards_random_rarity_Uncommon = 10;
    int match_history_len = 20;
    int tutorial_is_on = 1;
};
// A new member must be listed here as well: one added only to the struct still compiles but stays
// invisible to reflection.
BOOST_DESCRIBE_STRUCT(GameConstants, (),
                      (bot_enabled, bot_find_time_max, bot_find_time_min, bot_lose_streak,
                       cards_random_rarity_Common, cards_random_rarity_Epic, cards_random_rarity_Legendary,
                       cards_random_rarity_Rare, cards_random_rarity_Uncommon, match_history_len, tutorial_is_on))

} // namespace qel
