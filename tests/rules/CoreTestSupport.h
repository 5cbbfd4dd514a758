#pragma once

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/GameInfo.h"
#include "rules/board/ManaPoolData.h"
#include "rules/board/PlayerData.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// A small catalogue of plain cards ("c_a" ... "c_j": cost = 1 + index, attack 1, health 2),
// a mana table of three rows, and the host pieces a board needs: a fake clock driving a
// manual clock service and an executor provider. Installs itself as the game configuration.
class CoreWorld {
public:
    CoreWorld();
    ~CoreWorld();

    // A card description owned by the world (not in the catalogue unless AddToCatalogue).
    CardDescription& MakeDescription(const std::string& id, int cost, int attack, int health);
    void InstallCatalogue();

    // Player data with a fresh deck of the given descriptions (default: c_a .. c_j).
    PlayerData MakePlayer(const std::string& id, std::vector<const CardDescription*> deck = {});
    std::vector<const CardDescription*> TenCards() const;

    GameEnvironment Env(NetworkIdProvider ids = NetworkIdProvider());
    // A server-style board (ids from seat 0) with shuffling off unless asked.
    std::unique_ptr<Board> MakeBoard(bool shuffle = false);

    // A card of `description` put on `hero`'s table line at `index` (registered, on the table).
    Card& PutOnTable(Board& board, Hero& hero, const CardDescription& description, CardPosition line, int index);

    static void Drain(Board& board);

    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    AbilityExecutorProvider provider;
    GameInfo info;
    std::vector<std::shared_ptr<CardDescription>> descriptions;
    std::shared_ptr<ManaPoolData> manaTable;
};

}  // namespace qel::test
