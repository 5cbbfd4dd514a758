/*
 * Builds a board and brings it to its first turn, setting the name and seed before Turn::Init
 * runs.
 */
#include "rules/board/BoardHelper.h"

#include "rules/board/Board.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/Turn.h"

namespace qel {

std::unique_ptr<Board> BoardHelper::InitializeBoard(std::string name, GameEnvironment env, const PlayerData& p1Data,
                                                    const PlayerData& p2Data, int seed, int index, bool isFirst)
{
    // Replaces the provider the caller's environment came with; it must happen before env is moved
    // into the board.
    env.networkIdProvider = NetworkIdProvider(index);
    auto board = std::make_unique<Board>(std::move(env), p1Data, p2Data);
    board->SetName(std::move(name));
    board->Random.SetSeed(seed);
    board->GetTurn().Init(isFirst ? *board->Player1Hero() : *board->Player2Hero());
    return board;
}

}  // namespace qel
