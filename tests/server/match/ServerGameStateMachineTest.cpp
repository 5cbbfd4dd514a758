#include "server/match/ServerGame.h"

#include "bots/TestCardWorld.h"
#include "server/support/RecordingMatchListener.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "foundation/core/Log.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/ManaPool.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Hero.h"
#include "rules/protocol/SerializationUtils.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

using namespace GameDataSerialization;

// One match driven by hand on the test thread, on a fake clock.
class ServerGameMatch : public ::testing::Test {
protected:
    ServerGameMatch()
    {
        listener.game = &game;
        game.SetBoardName("Board-1");
    }

    void Pump()
    {
        for (int i = 0; i < 1000 && game.QueueLength() > 0; ++i)
            game.ProcessQueue();
    }
    template <class Record>
    Record From(const std::string& player, Record record)
    {
        record.playerId = player;
        record.id = ++requestId;
        return record;
    }
    PlayerReadyData Deck(const std::string& player)
    {
        std::vector<const CardDescription*> cards;
        for (const auto& card : world.Cards())
            cards.push_back(card.get());
        return From(player, PlayerReadyData(DeckCardList(cards)));
    }
    void Join(const std::string& player) { game.JoinPlayer(From(player, PlayerJoinData("token", player))); }
    void StartBoth()
    {
        Join("a");
        Join("b");
        game.PlayerReady(Deck("a"));
        game.PlayerReady(Deck("b"));
        Pump();
    }
    // Both keep their hands: turn 1 begins.
    void MulliganBoth()
    {
        Board& board = *game.GetBoard();
        game.Mulligan(From("a", MulliganData(board.SeatHero(0)->NetworkId(), "")));
        game.Mulligan(From("b", MulliganData(board.SeatHero(1)->NetworkId(), "")));
        Pump();
    }
    Hero& Current() { return *game.GetBoard()->GetTurn().CurrentHero(); }
    std::string Seat(const Hero& hero) { return &hero == game.GetBoard()->SeatHero(0) ? "a" : "b"; }
    static int SeatIndex(const std::string& player) { return player == "a" ? 0 : 1; }
    void Advance(int seconds)
    {
        clock.AdvanceSeconds(seconds);
        clockService.RunPass();
        Pump();
    }

    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    test::RecordingMatchListener listener;
    ServerGame game{listener, clockService};
    std::vector<std::string>& events = listener.events;
    std::vector<std::string>& warnings = listener.warnings;
    std::vector<test::RecordingMatchListener::Heard<TurnEndData>>& turnEnds = listener.turnEnds;
    std::vector<test::RecordingMatchListener::Heard<CardPlayData>>& plays = listener.plays;
    std::vector<test::RecordingMatchListener::Heard<MulliganData>>& mulligans = listener.mulligans;
    int requestId = 0;
};

TEST_F(ServerGameMatch, JoinReadyAndStartBuildTheBoardAndTheStartRecords)
{
    Join("a");
    Join("b");
    Pump();
    EXPECT_TRUE(game.IsReady());
    game.PlayerReady(Deck("a"));
    game.PlayerReady(Deck("a"));  // twice: ready once
    Pump();
    EXPECT_EQ(game.GetBoard(), nullptr);
    game.PlayerReady(Deck("b"));
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"matchready", "playersready", "started"}));
    ASSERT_NE(game.GetBoard(), nullptr);
    EXPECT_TRUE(game.Started());
    EXPECT_EQ(game.GetBoard()->GetTurn().Status(), Turn::TurnStatus::Mulligan);
    EXPECT_TRUE(game.FirstPlayerId() == "a" || game.FirstPlayerId() == "b");
    EXPECT_EQ(game.GetBoard()->GetTurn().FirstHero()->GetPlayerData().Id(), game.FirstPlayerId());

    const auto a = SerializationUtils::Deserialize<GameStateData>(game.GetGameStateData("a").value());
    const auto b = SerializationUtils::Deserialize<GameStateData>(game.GetGameStateData("b").value());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->startData.index, 0);
    EXPECT_EQ(b->startData.index, 1);
    EXPECT_EQ(a->startData.firstPlayer, game.FirstPlayerId() == "a" ? 0 : 1);
    EXPECT_EQ(a->startData.firstPlayer, b->startData.firstPlayer);
    EXPECT_EQ(a->startData.seed, b->startData.seed);
    EXPECT_GE(a->startData.seed, 1);
    EXPECT_LE(a->startData.seed, 1000000);
    EXPECT_EQ(a->startData.myDeck.size(), 10u);
    EXPECT_EQ(a->turnNum, 0);
    EXPECT_EQ(a->timeLeft, 15);
    EXPECT_TRUE(a->restoreLog.empty());
    // A state request for nobody is refused as a value, with a warning.
    EXPECT_FALSE(game.GetGameStateData("nobody"));
    EXPECT_FALSE(warnings.empty());
}

// A deck sent before the opponent joined must not keep the match from becoming ready: the
// late player would never be told, and the early one would win when the late one times out.
TEST_F(ServerGameMatch, AReadyBeforeTheOpponentJoinedStillLetsTheMatchStart)
{
    Join("a");
    game.PlayerReady(Deck("a"));
    Join("b");
    Pump();
    EXPECT_TRUE(game.IsReady());
    EXPECT_EQ(events, (std::vector<std::string>{"matchready"}));
    game.PlayerReady(Deck("a"));  // the early player answers the match-ready again: ignored
    game.PlayerReady(Deck("b"));
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"matchready", "playersready", "started"}));
    ASSERT_NE(game.GetBoard(), nullptr);
}

// The third player gets no seat, and the owner is told so it can close that connection.
TEST_F(ServerGameMatch, AThirdPlayerIsDroppedWithAWarning)
{
    Join("a");
    Join("b");
    Join("c");
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"matchready", "refused c"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ProcessQueue:JoinPlayer finds no free seat; refused"), std::string::npos);
}

TEST_F(ServerGameMatch, BothMulligansStartTurnOneAndAreLogged)
{
    StartBoth();
    MulliganBoth();
    ASSERT_EQ(mulligans.size(), 2u);
    EXPECT_TRUE(mulligans[0].record.error.empty());
    EXPECT_EQ(events.back(), "mulliganend");
    EXPECT_EQ(game.GetBoard()->GetTurn().Status(), Turn::TurnStatus::InProgress);
    EXPECT_EQ(game.GetBoard()->GetTurn().TurnNumber(), 1);
    EXPECT_EQ(game.RestoreLog.LogLength(), 2);
    // A mulligan after turn 1 began is refused and not logged.
    game.Mulligan(From("a", MulliganData(game.GetBoard()->SeatHero(0)->NetworkId(), "")));
    Pump();
    EXPECT_EQ(mulligans.back().record.error, "PlayError::WrongTurnError");
    EXPECT_EQ(game.RestoreLog.LogLength(), 2);
}

TEST_F(ServerGameMatch, EndOfTurnChecksTheSenderAndTheTurnNumber)
{
    StartBoth();
    MulliganBoth();
    const std::string mover = Seat(Current());
    const std::string other = mover == "a" ? "b" : "a";
    struct Case { std::string player; int turn; std::string error; int turnAfter; };
    const Case cases[] = {
        {other, 1, "PlayError::WrongTurnError", 1},  // not the sender's turn
        {mover, 2, "PlayError::WrongTurnError", 1},  // wrong turn number
        {mover, 1, "", 2},
        {mover, 1, "PlayError::WrongTurnError", 2},  // the same end again
    };
    for (const auto& c : cases) {
        game.TurnEnd(From(c.player, TurnEndData(c.turn)));
        Pump();
        ASSERT_FALSE(turnEnds.empty());
        // Refused or not, the sender learns the outcome with its own request id.
        EXPECT_EQ(turnEnds.back().record.error, c.error) << c.player << " " << c.turn;
        EXPECT_EQ(turnEnds.back().record.id, requestId);
        EXPECT_EQ(turnEnds.back().answeredSeat, SeatIndex(c.player));
        EXPECT_EQ(game.GetBoard()->GetTurn().TurnNumber(), c.turnAfter);
    }
    EXPECT_EQ(game.RestoreLog.TurnEnds(), 1);
}

// The length of each new turn is this board's verdict, sent with the echo and in the rejoin
// state; what a client puts in its request counts for nothing.
TEST_F(ServerGameMatch, EachEndOfTurnEchoCarriesTheNextTurnsLength)
{
    StartBoth();
    MulliganBoth();
    const std::string mover = Seat(Current());
    const std::string other = mover == "a" ? "b" : "a";
    TurnEndData claim(1);
    claim.nextTurnTime = 10;
    game.TurnEnd(From(mover, claim));
    Pump();
    EXPECT_EQ(turnEnds.back().record.nextTurnTime, 60);
    Advance(56); // turn 2 idles until four seconds are left
    game.TurnEnd(From(other, TurnEndData(2)));
    Pump();
    EXPECT_EQ(turnEnds.back().record.nextTurnTime, 60);
    game.TurnEnd(From(mover, TurnEndData(3)));
    Pump();
    EXPECT_EQ(turnEnds.back().record.nextTurnTime, 45) << "the idle player's next turn is shorter";
    EXPECT_EQ(game.GetGameState(mover)->turnTime, 45);
    game.TurnEnd(From(mover, TurnEndData(4)));
    Pump();
    EXPECT_FALSE(turnEnds.back().record.error.empty());
    EXPECT_EQ(turnEnds.back().record.nextTurnTime, 0) << "a refusal names no length";
}

TEST_F(ServerGameMatch, TheTurnTimerEndsTheTurnOnceAndALateTimerIsRefused)
{
    StartBoth();
    MulliganBoth();
    Advance(61);
    ASSERT_EQ(turnEnds.size(), 1u);
    EXPECT_TRUE(turnEnds[0].record.error.empty());
    EXPECT_EQ(game.GetBoard()->GetTurn().TurnNumber(), 2);
    // The player's own end of the turn the timer already ended: refused, nothing changes.
    game.TurnEnd(From(Seat(*game.GetBoard()->GetTurn().FirstHero()), TurnEndData(1)));
    Pump();
    EXPECT_EQ(turnEnds.back().record.error, "PlayError::WrongTurnError");
    EXPECT_EQ(game.GetBoard()->GetTurn().TurnNumber(), 2);
}

// Either player naming the other's card is refused. The player on turn naming the waiting
// player's card is refused by the rules' turn check too; the waiting player naming the on-turn
// player's card passes that check (it is that card's turn), so only the server's own check that
// the card belongs to the sender stops one player from playing the other's card.
TEST_F(ServerGameMatch, PlayingTheOpponentsCardIsAWrongTurn)
{
    StartBoth();
    MulliganBoth();
    const std::string mover = Seat(Current());
    const std::string other = mover == "a" ? "b" : "a";
    Hero& moving = *game.GetBoard()->SeatHero(SeatIndex(mover));
    Hero& waiting = *game.GetBoard()->SeatHero(SeatIndex(other));
    struct Case {
        std::string sender;
        Hero* owner;
    };
    const Case cases[] = {{mover, &waiting}, {other, &moving}};
    for (const auto& c : cases) {
        const Card& theirs = *c.owner->AttachedHand().Cards().front();
        const int handBefore = c.owner->AttachedHand().Count();
        plays.clear();
        game.PlayCard(From(c.sender, CardPlayData(theirs.NetworkId(), c.owner->TableLeft()->NetworkId())));
        Pump();
        ASSERT_EQ(plays.size(), 1u) << c.sender;
        EXPECT_EQ(plays[0].record.error, "PlayError::WrongTurnError") << c.sender;
        EXPECT_EQ(c.owner->AttachedHand().Count(), handBefore) << c.sender;
        EXPECT_EQ(game.RestoreLog.LogLength(), 2) << c.sender;
    }
}

TEST_F(ServerGameMatch, MovesBeforeTheBoardAndBadDecksAreRefusedAndTheMatchGoesOn)
{
    Join("a");
    Join("b");
    game.PlayCard(From("a", CardPlayData("1_Card_5", "")));
    game.Mulligan(From("a", MulliganData("1_Hero_0", "")));
    game.TurnEnd(From("a", TurnEndData(1)));
    PlayerReadyData unknown = Deck("a");
    unknown.cards[3].cardId = "no_such_card";
    game.PlayerReady(unknown);
    PlayerReadyData tooMany = Deck("a");
    tooMany.cards.push_back(tooMany.cards.front());
    game.PlayerReady(tooMany);
    EXPECT_NO_THROW(Pump());
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].record.error.empty());
    ASSERT_EQ(mulligans.size(), 1u);
    EXPECT_FALSE(mulligans[0].record.error.empty());
    ASSERT_EQ(turnEnds.size(), 1u);
    EXPECT_FALSE(turnEnds[0].record.error.empty());
    EXPECT_EQ(warnings.size(), 5u);
    EXPECT_EQ(game.GetPlayerState(0).State, ServerGame::PlayerStateEnum::Join);
    // The match still starts with good decks.
    game.PlayerReady(Deck("a"));
    game.PlayerReady(Deck("b"));
    Pump();
    EXPECT_TRUE(game.Started());
}

TEST_F(ServerGameMatch, SurrenderGivesTheOtherPlayerTheWinAndTheCompleteRecord)
{
    StartBoth();
    MulliganBoth();
    game.Surrender(From("a", SurrenderData()));
    game.TurnEnd(From("a", TurnEndData(1)));  // dropped with the queue once the board completes
    Pump();
    EXPECT_TRUE(game.Completed());
    EXPECT_TRUE(turnEnds.empty());
    const auto complete = game.BuildGameCompleteData("token");
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->winner, "b");
    EXPECT_EQ(complete->reason, "Surrender");
    EXPECT_EQ(complete->token, "token");
    EXPECT_EQ(complete->p1, game.FirstPlayerId());
    EXPECT_EQ(complete->p2, game.FirstPlayerId() == "a" ? "b" : "a");
    EXPECT_EQ(complete->p1 == "b" ? complete->p1Score : complete->p2Score, 3);
    EXPECT_EQ(complete->p1 == "a" ? complete->p1Score : complete->p2Score, 0);
    EXPECT_EQ(complete->turnNum, 1);
}

TEST_F(ServerGameMatch, NoCompleteRecordBeforeTheEnd)
{
    StartBoth();
    EXPECT_FALSE(game.BuildGameCompleteData("token"));
}

TEST_F(ServerGameMatch, APlayerAwayForMoreThanTwoMinutesLosesByDisconnect)
{
    StartBoth();
    MulliganBoth();
    game.Disconnect(From("a", NetRequestData()));
    Pump();
    Advance(60);
    EXPECT_FALSE(game.Completed());
    // Back in time: the check that follows does not end the match.
    Join("a");
    Pump();
    EXPECT_EQ(events.back(), "continue 0");
    Advance(70);
    EXPECT_FALSE(game.Completed());
    // Away again, for good.
    game.Disconnect(From("a", NetRequestData()));
    Pump();
    Advance(122);
    ASSERT_TRUE(game.Completed());
    const auto complete = game.BuildGameCompleteData("token");
    EXPECT_EQ(complete->winner, "b");
    EXPECT_EQ(complete->reason, "Disconnect");
}

TEST_F(ServerGameMatch, NoSecondPlayerWithinTheTimeEndsTheMatchWithoutABoard)
{
    Join("a");
    Pump();
    Advance(121);
    ASSERT_TRUE(game.Completed());
    const auto complete = game.BuildGameCompleteData("token");
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->reason, "Disconnect");
    EXPECT_EQ(complete->winner, "");
    EXPECT_EQ(complete->turnNum, 0);
}

TEST_F(ServerGameMatch, ACardThatDestroysTheCastleIsEchoedThenTheMatchCompletes)
{
    StartBoth();
    MulliganBoth();
    Hero& mover = Current();
    Hero& enemy = &mover == game.GetBoard()->SeatHero(0) ? *game.GetBoard()->SeatHero(1) : *game.GetBoard()->SeatHero(0);
    enemy.Health = 2;
    // A 2-damage spell in the mover's hand in place of its last card.
    HandCardList& hand = mover.AttachedHand();
    hand.Remove(hand.Cards().back().get());
    const CardDescription* spell = nullptr;
    for (const auto& card : world.Cards())
        if (card->uniqueKind == "s1")
            spell = card.get();
    ASSERT_TRUE(hand.Add(std::make_shared<Card>(*spell)).IsNull());
    const Card* zap = hand.Cards().back().get();
    mover.GetManaPool().SetMaximumMana(10);
    mover.GetManaPool().SetCurrentMana(10);
    game.PlayCard(From(Seat(mover), CardPlayData(zap->NetworkId(), "")));
    game.TurnEnd(From(Seat(mover), TurnEndData(1)));
    Pump();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].record.error.empty());
    EXPECT_TRUE(turnEnds.empty());
    EXPECT_TRUE(game.Completed());
    EXPECT_EQ(game.BuildGameCompleteData("t")->winner, Seat(mover));
    EXPECT_EQ(game.BuildGameCompleteData("t")->reason, "Default");
}

// The mirrors change the hero the echo names: a mulligan naming another hero than the
// sender's own (or none, which a mirror reads as "the mulligan phase is over") must be refused
// before it is applied or echoed.
TEST_F(ServerGameMatch, AMulliganMustNameTheSendersOwnHero)
{
    StartBoth();
    Board& board = *game.GetBoard();
    const std::string own = board.SeatHero(0)->NetworkId();
    const std::string other = board.SeatHero(1)->NetworkId();
    const std::string othersCard = board.SeatHero(1)->AttachedHand().Cards().front()->NetworkId();
    struct Case { std::string heroId; std::string cardId; std::string error; };
    const Case cases[] = {
        {other, "", "PlayError::WrongTurnError"},          // ends the other's mulligan
        {other, othersCard, "PlayError::WrongTurnError"},  // changes the other's hand
        {"", "", "PlayError::WrongTurnError"},              // "the phase is over" on every mirror
        {own, "", ""},
    };
    for (const auto& c : cases) {
        listener.sent.clear();
        const std::string handBefore = board.SeatHero(1)->AttachedHand().ToString();
        game.Mulligan(From("a", MulliganData(c.heroId, c.cardId)));
        Pump();
        ASSERT_FALSE(mulligans.empty());
        EXPECT_EQ(mulligans.back().record.error, c.error) << "hero '" << c.heroId << "' card '" << c.cardId << "'";
        EXPECT_EQ(board.SeatHero(1)->AttachedHand().ToString(), handBefore);
        EXPECT_FALSE(board.SeatHero(1)->AttachedHand().IsMulliganCompleted());
        // A refusal reaches its sender only; an accepted mulligan both seats, naming the hero.
        ASSERT_EQ(listener.sent.size(), c.error.empty() ? 2u : 1u);
        EXPECT_EQ(listener.sent[0].seat, 0);
        if (c.error.empty()) {
            EXPECT_EQ(std::get<MulliganData>(listener.sent[1].message.record).heroId, own);
        }
    }
    EXPECT_EQ(game.RestoreLog.LogLength(), 1);
    EXPECT_EQ(board.GetTurn().Status(), Turn::TurnStatus::Mulligan);
}

TEST_F(ServerGameMatch, ADeckOfAnyOtherSizeThanTenIsRefusedToItsSender)
{
    Join("a");
    Join("b");
    Pump();
    for (const std::size_t size : {0u, 1u, 9u, 11u}) {
        listener.sent.clear();
        PlayerReadyData deck = Deck("a");
        deck.cards.resize(size, deck.cards.front());
        game.PlayerReady(deck);
        Pump();
        ASSERT_EQ(listener.sent.size(), 1u) << size;
        EXPECT_EQ(listener.sent[0].seat, 0);
        EXPECT_EQ(listener.sent[0].message.kind, ServerGameMessage::Kind::Ready);
        EXPECT_EQ(listener.sent[0].message.Base().error, "SetupError::MaxCardsError") << size;
        EXPECT_EQ(listener.sent[0].message.Base().id, requestId);
        EXPECT_EQ(game.GetPlayerState(0).State, ServerGame::PlayerStateEnum::Join) << size;
    }
    game.PlayerReady(Deck("a"));
    game.PlayerReady(Deck("b"));
    Pump();
    EXPECT_TRUE(game.Started());
}

TEST_F(ServerGameMatch, ASurrenderOrAStateRequestBeforeTheBoardIsRefusedNotThrown)
{
    Join("a");
    Join("b");
    Pump();
    game.Surrender(From("a", SurrenderData()));
    EXPECT_NO_THROW(Pump());
    ASSERT_EQ(listener.sent.size(), 1u);
    EXPECT_EQ(listener.sent[0].seat, 0);
    EXPECT_EQ(listener.sent[0].message.kind, ServerGameMessage::Kind::Surrender);
    EXPECT_EQ(listener.sent[0].message.Base().error, "PlayError::WrongTurnError");
    EXPECT_FALSE(game.GetGameStateData("a"));
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FALSE(game.Completed());
}

TEST_F(ServerGameMatch, AnAcceptedMoveReachesBothSeatsWithTheRequestIdOnlyOnTheSendersCopy)
{
    StartBoth();
    MulliganBoth();
    listener.sent.clear();
    const std::string mover = Seat(Current());
    game.TurnEnd(From(mover, TurnEndData(1)));
    Pump();
    ASSERT_EQ(listener.sent.size(), 2u);
    for (const auto& sent : listener.sent) {
        const auto& base = sent.message.Base();
        EXPECT_EQ(base.id, sent.seat == SeatIndex(mover) ? requestId : -1);
        EXPECT_TRUE(base.playerId.empty());
        EXPECT_TRUE(base.error.empty());
    }
}

} // namespace
} // namespace qel
