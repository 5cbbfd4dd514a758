// A turn's length is the authority's verdict: an idle turn that ran below five seconds shortens
// that player's next turn, and a mirror that heard of the turn's start late would judge the
// same turn on its own clock differently. The echo of an end of turn and the rejoin state carry
// the length; a mirror keeps its own rule when they do not.

#include "rules/CardSetTestSupport.h"
#include "rules/board/Hero.h"
#include "rules/board/Turn.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/protocol/SerializationUtils.h"
#include "rules/support/BattleHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace qel::test {
namespace {

using GameDataSerialization::TurnEndData;

class AuthorityTurnTimeTest : public ::testing::Test {
protected:
    AuthorityTurnTimeTest() {
        std::vector<std::string> pool;
        const auto playable = AvailableCards::GetPlayableCards();
        for (const auto& card : playable->Cards())
            pool.push_back(card->Description()->UniqueKind());
        std::mt19937 random(3);
        authority = std::make_unique<Authority>(host, RandomDeck(random, pool), RandomDeck(random, pool), 17, 0);
        for (int seat = 0; seat < 2; ++seat) {
            mirrors[seat] = std::make_unique<TestMirror>(host, "Mirror" + std::to_string(seat),
                                                         authority->PlayerId(seat), authority->PlayerId(1 - seat));
            authority->StartMirror(mirrors[seat]->Client(), seat);
            authority->Attach(mirrors[seat]->Client());
        }
        EXPECT_TRUE(authority->RunOutTimer());  // the mulligan ends: turn 1
        Settle();
    }

    void Settle() {
        for (auto& mirror : mirrors) mirror->Settle();
    }
    Turn& AuthorityTurn() { return authority->GetBoard().GetTurn(); }
    Turn& MirrorTurn(int seat) { return mirrors[seat]->GetBoard()->GetTurn(); }

    // Ends turn 1 at once; seat 1's mirror hears of it (so of turn 2's start) three seconds late.
    // Turn 2 then idles until four seconds are left on the authority (seven on that mirror) and
    // ends; turn 3 ends at once. Turn 4 is seat 1's next: shortened by the authority.
    void PlayToTheShortenedTurn() {
        const Hero& seat0 = authority->SeatHero(0);
        ASSERT_TRUE(AuthorityTurn().IsCurrentTurnFor(&seat0));
        authority->SkipNextEchoTo(mirrors[1]->Client());
        ASSERT_FALSE(authority->EndTurn(0, 1));
        TurnEndData late(1);
        late.nextTurnTime = authority->SendsTurnTimes() ? GameDataSerialization::RunningTurnTime(authority->GetBoard()) : 0;
        host.clock.AdvanceSeconds(3);
        GameDataSerialization::DeliverTurnEnd(mirrors[1]->Client(), late);
        Settle();
        host.clock.AdvanceSeconds(53);
        ASSERT_NEAR(AuthorityTurn().GetRemainingTime(), 4.0f, 0.01f);
        ASSERT_NEAR(MirrorTurn(1).GetRemainingTime(), 7.0f, 0.01f);
        ASSERT_FALSE(authority->EndTurn(1, 2));
        Settle();
        ASSERT_FALSE(authority->EndTurn(0, 3));
        Settle();
        ASSERT_EQ(AuthorityTurn().TurnNumber(), 4);
        ASSERT_EQ(AuthorityTurn().CurrentHeroTurnTime(), Turn::TURN_TIME_STEPS[1]);
    }

    AuthoredCardSet cards;
    BattleHost host;
    std::unique_ptr<Authority> authority;
    std::unique_ptr<TestMirror> mirrors[2];
};

TEST_F(AuthorityTurnTimeTest, AShortenedTurnShowsTheSameTimeOnTheAuthorityAndBothMirrors) {
    PlayToTheShortenedTurn();
    host.clock.AdvanceSeconds(10);
    const float left = AuthorityTurn().GetRemainingTime();
    EXPECT_NEAR(left, 35.0f, 0.01f);
    for (int seat = 0; seat < 2; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_EQ(MirrorTurn(seat).TurnNumber(), 4);
        EXPECT_EQ(MirrorTurn(seat).CurrentHeroTurnTime(), Turn::TURN_TIME_STEPS[1]);
        EXPECT_NEAR(MirrorTurn(seat).GetRemainingTime(), left, 0.01f);
    }
}

TEST_F(AuthorityTurnTimeTest, AnEchoWithoutTheLengthKeepsTheMirrorsOwnRuleAndTheBattleGoesOn) {
    authority->SendTurnTimes(false);
    PlayToTheShortenedTurn();
    EXPECT_EQ(MirrorTurn(0).CurrentHeroTurnTime(), Turn::TURN_TIME_STEPS[1]) << "judged in time";
    EXPECT_EQ(MirrorTurn(1).CurrentHeroTurnTime(), Turn::MAX_TURN_TIME) << "its own clock said seven seconds";
    ASSERT_FALSE(authority->EndTurn(1, 4));
    Settle();
    for (int seat = 0; seat < 2; ++seat)
        EXPECT_EQ(MirrorTurn(seat).TurnNumber(), 5);
}

TEST_F(AuthorityTurnTimeTest, ARejoiningMirrorTakesTheRunningTurnsLengthFromTheState) {
    PlayToTheShortenedTurn();
    host.clock.AdvanceSeconds(10);
    const auto state = authority->State(1);
    EXPECT_EQ(state.turnTime, Turn::TURN_TIME_STEPS[1]);
    TestMirror rejoined(host, "Rejoined", authority->PlayerId(1), authority->PlayerId(0));
    authority->StartMirror(rejoined.Client(), 1);
    rejoined.Settle();
    const Turn& turn = rejoined.GetBoard()->GetTurn();
    EXPECT_EQ(turn.TurnNumber(), 4);
    EXPECT_EQ(turn.CurrentHeroTurnTime(), Turn::TURN_TIME_STEPS[1]);
    EXPECT_NEAR(turn.GetRemainingTime(), AuthorityTurn().GetRemainingTime(), 1.0f);
}

TEST(AuthorityTurnTimeRecords, OldFormRecordsReadWithoutTheLengthAndNewOnesKeepIt) {
    using GameDataSerialization::GameStateData;
    // An older authority's records have no length keys.
    const auto oldEcho = SerializationUtils::Deserialize<TurnEndData>(
        SerializationUtils::Serialize(GameDataSerialization::NetRequestData()));
    ASSERT_TRUE(oldEcho);
    EXPECT_EQ(oldEcho->nextTurnTime, 0);
    TurnEndData echo(7);
    echo.nextTurnTime = 45;
    const auto read = SerializationUtils::Deserialize<TurnEndData>(SerializationUtils::Serialize(echo));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->turnNum, 7);
    EXPECT_EQ(read->nextTurnTime, 45);
    const auto oldState = SerializationUtils::Deserialize<GameStateData>(
        SerializationUtils::Serialize(GameDataSerialization::NetRequestData()));
    ASSERT_TRUE(oldState);
    EXPECT_EQ(oldState->turnTime, 0);
}

TEST(AuthorityTurnTimeRecords, ALengthThatIsNoTurnStepChangesNothing) {
    AuthoredCardSet cards;
    BattleHost host;
    std::vector<std::string> pool;
    const auto playable = AvailableCards::GetPlayableCards();
    for (const auto& card : playable->Cards())
        pool.push_back(card->Description()->UniqueKind());
    std::mt19937 random(4);
    Authority authority(host, RandomDeck(random, pool), RandomDeck(random, pool), 5, 0);
    ASSERT_TRUE(authority.RunOutTimer());
    Turn& turn = authority.GetBoard().GetTurn();
    for (const std::int64_t seconds : {0, 44, -45, 1'000'000}) {
        EXPECT_FALSE(turn.SetTurnTime(seconds)) << seconds;
        EXPECT_EQ(turn.CurrentHeroTurnTime(), Turn::MAX_TURN_TIME);
    }
    EXPECT_TRUE(turn.SetTurnTime(25));
    EXPECT_EQ(turn.CurrentHeroTurnTime(), 25);
}

}  // namespace
}  // namespace qel::test
