#pragma once

// The battle scene host (BattleSceneHost.h) as a GoogleTest fixture, with a battle whose moves
// the test makes: an in-process authority (LocalAuthority) behind the client mirror.

#include "battle/support/BattleSceneHost.h"

#include <gtest/gtest.h>

namespace qel::test {

class BattleSceneFixture : public ::testing::Test, protected BattleSceneHost {
protected:
    BattleSceneFixture() = default;
    explicit BattleSceneFixture(glm::ivec2 screen) : BattleSceneHost(screen) {}

    // A battle of `seed` with seat 0's mirror shown: the scene loaded and the board attached.
    void StartBattle(int seed, int firstPlayer = 0)
    {
        authority = std::make_unique<LocalAuthority>(host, Deck(seed, 0), Deck(seed, 1), seed, firstPlayer);
        Player::Environment().clockService = &host.clockService;
        Player::Environment().abilityExecutorProvider = &host.provider;
        Player::MyData().SetId(authority->PlayerId(0));
        Player::EnemyData().SetId(authority->PlayerId(1));
        line0 = std::make_shared<SeatLine>(*authority, 0);
        line1 = std::make_unique<SeatLine>(*authority, 1);
        Player::SetBattleServer(line0);
        std::vector<const CardDescription*> deck;
        for (const std::string& id : authority->Deck(0))
            deck.push_back(AvailableCards::GetCard(id));
        client = std::make_unique<GameClientUI>(*engine, deck, myLook, theirLook, [this] { ++starts; }, [this] { ++ends; });
        authority->Attach(*client);
        authority->StartMirror(*client, 0);
        for (int i = 0; i < 10 && !(View() && View()->AttachedBoard()); ++i)
            Frame();
        ASSERT_NE(View(), nullptr) << "the battle scene did not load";
        ASSERT_EQ(View()->AttachedBoard(), client->GetClientBoard());
    }

    // The players' looks of the next StartBattle.
    BattleCustomization myLook{"Me", "", "", {}};
    BattleCustomization theirLook{"AI", "", "", {}};
};

} // namespace qel::test
