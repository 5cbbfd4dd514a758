#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace qel {

class Engine;

// The authored sound asset: default volumes, the two track lists and the clip (a resource path)
// of every game sound. A JSON record; the game-info object names its asset.
struct SoundConfig {
    float MusicVolume = 1;
    float SoundVolume = 1;
    std::vector<std::string> BattleMusic;
    std::vector<std::string> MainMusic;
    std::string drawCard;
    std::string cardDamage;
    std::string towerDamage;
    std::string faceDamage;
    std::string putCardOnTable;
    std::string openCardWindow;
    std::string cardDeath;
    std::string towerDeath;
    std::string faceDeath;
    std::string endTurnButton;
    std::string myTurn;
    std::string remainingTime;
    std::string deathRattle;
    std::string divineShield;
    std::string magicImmune;

    // The asset named by the current game-info object, read through the engine's assets; none
    // (with an engine warning for a bad asset) when there is no game-info object, no asset or
    // the asset does not parse.
    static std::optional<SoundConfig> Current(const Engine& engine);
};
BOOST_DESCRIBE_STRUCT(SoundConfig, (), (MusicVolume, SoundVolume, BattleMusic, MainMusic, drawCard, cardDamage,
                                        towerDamage, faceDamage, putCardOnTable, openCardWindow, cardDeath, towerDeath,
                                        faceDeath, endTurnButton, myTurn, remainingTime, deathRattle, divineShield,
                                        magicImmune))

} // namespace qel
