#pragma once

#include <memory>
#include <string>

namespace qel {

class Board;
class GameEnvironment;
class PlayerData;

class BoardHelper {
public:
    // A client mirror's or offline check board: ids from the local player's seat `index`, the
    // given seed, and the mulligan phase started for Player1Hero when isFirst, else Player2Hero.
    static std::unique_ptr<Board> InitializeBoard(std::string name, GameEnvironment env,
                                                  const PlayerData& p1Data, const PlayerData& p2Data,
                                                  int seed, int index, bool isFirst);
};

}  // namespace qel
