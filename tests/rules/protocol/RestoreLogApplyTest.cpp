/*
 * Runs single moves through RestoreLog's Apply functions and whole logs through Reapply, then
 * compares the board with one that had the same start. Boards built from the same seed and deck
 * deal the same hands under the same network ids, so an id read from one board names the matching
 * card on another. Refused moves are checked against a twin that never saw them, and replays
 * against the board or hands they should reproduce. The fixture's world supplies the environment
 * and card descriptions, and each test disposes its boards before the fixture goes away.
 */
#include "rules/protocol/RestoreLog.h"

#include "rules/CoreTestSupport.h"
#include "foundation/core/GameErrors.h"
#include "rules/board/BoardHelper.h"
#include "rules/board/DebugCmpBoards.h"
#include "rules/cards/HandCardList.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Two players with decks of one-mana spells ("spark") and pricier plain cards, on boards built
// the way a mirror builds them (seat 0's ids, player 1 first, shuffling on).
class RestoreLogApplyTest : public ::testing::Test {
protected:
    // The spark's ability heals its own side's target area (Self), so it can be played with an
    // empty target id, as the tests do.
    RestoreLogApplyTest() {
        CardDescription& spark = world.MakeDescription("spark", 1, 0, 0);
        CardAbility slot;
        slot.SetAbility(std::make_shared<Heal>());
        slot.AreaOfEffect = AreaOfEffect::Self;
        spark.applyOnCast.push_back(slot);
        world.InstallCatalogue();
        for (int i = 0; i < 6; ++i) deck.push_back(&spark);
        // Entries 4 to 7 of the ten stock cards join the six sparks, which makes a deck of ten.
        for (int i = 4; i < 8; ++i) deck.push_back(world.TenCards()[static_cast<std::size_t>(i)]);
    }

    // Both players get the same deck, and the default seed makes two calls without an argument
    // return matching boards. The twin comparison depends on that.
    std::unique_ptr<Board> NewBoard(int seed = 1234) {
        const PlayerData p1 = world.MakePlayer("p1", deck);
        const PlayerData p2 = world.MakePlayer("p2", deck);
        return BoardHelper::InitializeBoard("Test", world.Env(), p1, p2, seed, 0, true);
    }

    // The ids are joined in hand order, so comparing two results checks the order of the cards as
    // well as which cards are held. An empty hand gives an empty string.
    static std::string HandIds(const Hero& hero) {
        std::string ids;
        for (const auto& card : hero.AttachedHand().Cards()) ids += card->NetworkId() + " ";
        return ids;
    }

    // Returns the first match in hand order, or null if the hand has no card of that kind, so
    // callers test the result before using it.
    static const Card* CardInHand(const Hero& hero, const std::string& kind) {
        for (const auto& card : hero.AttachedHand().Cards()) {
            if (card->Description()->UniqueKind() == kind) return card.get();
        }
        return nullptr;
    }

    // Both players finish their mulligan, then turn 1 (p1) and turn 2 (p2) end: turn 3 runs.
    static void PlayToTurnThree(Board& board) {
        // A GameError converts to true when it carries an error, so ASSERT_FALSE means the move
        // was accepted. A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_FALSE(RestoreLog::ApplyMulligan(board, "1_Hero_0", ""));
        ASSERT_FALSE(RestoreLog::ApplyMulligan(board, "2_Hero_0", ""));
        // The number passed is that of the turn being ended, not the next one: player 1 ends 1,
        // player 2 ends 2, and player 1 is to move again in turn 3.
        ASSERT_FALSE(RestoreLog::ApplyEndTurn(board, "1_Hero_0", 1));
        ASSERT_FALSE(RestoreLog::ApplyEndTurn(board, "2_Hero_0", 2));
        ASSERT_EQ(board.GetTurn().TurnNumber(), 3);
    }

    test::CoreWorld world;
    std::vector<const CardDescription*> deck;
};

// The twin gets the same opening but none of the refused moves, so anything a refused move altered
// shows up as a difference between the two boards.
TEST_F(RestoreLogApplyTest, RefusedMovesAnswerTheirErrorAndChangeNothing) {
    auto board = NewBoard();
    auto twin = NewBoard();
    PlayToTurnThree(*board);
    PlayToTurnThree(*twin);
    const Hero& p1 = *board->Player1Hero();
    const Hero& p2 = *board->Player2Hero();
    const Card* own = p1.AttachedHand().Cards()[0].get();
    const Card* foreign = p2.AttachedHand().Cards()[0].get();
    // Ends as the last card in hand that costs more than player 1's current mana, or stays null if
    // every card is affordable.
    const Card* pricey = nullptr;
    for (const auto& card : p1.AttachedHand().Cards()) {
        if (card->ManaCost() > p1.GetManaPool().CurrentMana()) pricey = card.get();
    }

    struct Case {
        const char* name;
        std::function<GameError()> move;
        std::string_view code;
    };
    // Turn 3 belongs to player 1, so ending it needs both the right hero and the right number:
    // 1_Hero_0 with 2 fails, and so does 2_Hero_0 with 3. Hero and tower ids name real entities,
    // yet a play of them answers as if nothing was found, because the id must name a card.
    const Case cases[] = {
        {"end turn with the previous number", [&] { return RestoreLog::ApplyEndTurn(*board, "1_Hero_0", 2); },
         WrongTurnError::ID},
        {"end turn of the waiting player", [&] { return RestoreLog::ApplyEndTurn(*board, "2_Hero_0", 3); },
         WrongTurnError::ID},
        {"end turn of a tower", [&] { return RestoreLog::ApplyEndTurn(*board, "1_Tower_1", 3); },
         EntityNotFoundError::ID},
        {"mulligan after turn 1 began", [&] { return RestoreLog::ApplyMulligan(*board, "1_Hero_0", own->NetworkId()); },
         WrongTurnError::ID},
        {"play of a hero id", [&] { return RestoreLog::ApplyPlayCard(*board, "1_Hero_0", ""); },
         EntityNotFoundError::ID},
        {"play of a tower id", [&] { return RestoreLog::ApplyPlayCard(*board, "2_Tower_2", ""); },
         EntityNotFoundError::ID},
        {"play of an unknown id", [&] { return RestoreLog::ApplyPlayCard(*board, "1_Card_99", ""); },
         EntityNotFoundError::ID},
        {"play of the opponent's card", [&] { return RestoreLog::ApplyPlayCard(*board, foreign->NetworkId(), ""); },
         WrongTurnError::ID},
        {"play without the mana", [&] { return RestoreLog::ApplyPlayCard(*board, pricey->NetworkId(), ""); },
         NotEnoughManaError::ID},
    };
    // The lambdas capture by reference and run only in the loop below, so this check still comes
    // before the first use of pricey.
    ASSERT_NE(pricey, nullptr);
    for (const auto& c : cases) {
        // The moves run one after another on the same board, so each comparison also covers what
        // earlier refusals might have left behind.
        const GameError error = c.move();
        EXPECT_EQ(error.Code(), c.code) << c.name;
        std::vector<std::string> differences;
        // gtest evaluates the streamed message only when the check fails, so differences[0] is not
        // read after an equal comparison.
        EXPECT_EQ(DebugCmpBoards::CmpBoards(*board, *twin, &differences), 0) << c.name << ": " << differences[0];
        EXPECT_EQ(HandIds(p1), HandIds(*twin->Player1Hero())) << c.name;
        EXPECT_EQ(HandIds(p2), HandIds(*twin->Player2Hero())) << c.name;
        EXPECT_EQ(p1.GetManaPool().CurrentMana(), twin->Player1Hero()->GetManaPool().CurrentMana()) << c.name;
        EXPECT_EQ(board->Entities().size(), twin->Entities().size()) << c.name;
    }
    // Once turns are running, the timer's mulligan end is accepted without an error and does
    // nothing, whereas a player's mulligan move in the same state answers WrongTurnError.
    EXPECT_FALSE(RestoreLog::ApplyTimerMulliganEnd(*board));
    EXPECT_EQ(board->GetTurn().Status(), Turn::TurnStatus::InProgress);
    EXPECT_EQ(DebugCmpBoards::CmpBoards(*board, *twin), 0);
    board->Dispose();
    twin->Dispose();
}

// Takes player 1 through refused ids, two swaps and a refused third, then lets player 2 finish.
// The order matters, because each step relies on the mulligan state left by the one before.
TEST_F(RestoreLogApplyTest, MulliganRulesAndTheStartOfTurnOne) {
    auto board = NewBoard();
    const Hero& p1 = *board->Player1Hero();
    const Hero& p2 = *board->Player2Hero();
    const std::string own0 = p1.AttachedHand().Cards()[0]->NetworkId();
    const std::string foreign = p2.AttachedHand().Cards()[0]->NetworkId();

    EXPECT_EQ(RestoreLog::ApplyMulligan(*board, "1_Hero_9", "").Code(), EntityNotFoundError::ID);
    EXPECT_EQ(RestoreLog::ApplyMulligan(*board, "1_Tower_1", "").Code(), EntityNotFoundError::ID);
    // An id that names no card is refused, not taken as the end of the player's mulligan.
    EXPECT_EQ(RestoreLog::ApplyMulligan(*board, "1_Hero_0", "1_Card_99").Code(), EntityNotFoundError::ID);
    EXPECT_FALSE(p1.AttachedHand().IsMulliganCompleted());
    // The opponent's card does exist, so this is not a lookup failure: the refusal is the default
    // error, without a specific code.
    EXPECT_TRUE(RestoreLog::ApplyMulligan(*board, "1_Hero_0", foreign).IsDefaultError());

    // The out parameter receives the card that was given back, while slot 0 of the hand now holds
    // a different one.
    Card* swapped = nullptr;
    EXPECT_FALSE(RestoreLog::ApplyMulligan(*board, "1_Hero_0", own0, swapped));
    EXPECT_EQ(swapped->NetworkId(), own0);
    EXPECT_NE(p1.AttachedHand().Cards()[0]->NetworkId(), own0);
    // Two swaps are allowed and the third is refused. Player 1 never sends the empty id that ends
    // a mulligan, yet turn 1 starts as soon as player 2 does, so the second swap must have
    // completed player 1's mulligan.
    const std::string own1 = p1.AttachedHand().Cards()[1]->NetworkId();
    EXPECT_FALSE(RestoreLog::ApplyMulligan(*board, "1_Hero_0", own1));
    EXPECT_TRUE(RestoreLog::ApplyMulligan(*board, "1_Hero_0", p1.AttachedHand().Cards()[2]->NetworkId()).IsDefaultError());
    EXPECT_EQ(board->GetTurn().Status(), Turn::TurnStatus::Mulligan);

    EXPECT_FALSE(RestoreLog::ApplyMulligan(*board, "2_Hero_0", ""));
    EXPECT_EQ(board->GetTurn().Status(), Turn::TurnStatus::InProgress);
    EXPECT_EQ(board->GetTurn().TurnNumber(), 1);
    EXPECT_EQ(board->GetTurn().CurrentHero(), &p1);
    // With turn 1 running, even an empty finish is too late.
    EXPECT_EQ(RestoreLog::ApplyMulligan(*board, "2_Hero_0", "").Code(), WrongTurnError::ID);
    board->Dispose();
}

// The log holds a play but no mulligan entries, so Reapply has to end the mulligan itself before
// the play can be legal. The reference board stays unplayed and only supplies the ids and hands to
// expect.
TEST_F(RestoreLogApplyTest, ReplayOfAPlayFirstClosesTheMulliganKeepingBothHands) {
    auto reference = NewBoard(77);
    const std::string p1Hand = HandIds(*reference->Player1Hero());
    const std::string p2Hand = HandIds(*reference->Player2Hero());
    const Card* spark = CardInHand(*reference->Player1Hero(), "spark");
    ASSERT_NE(spark, nullptr);

    RestoreLog log;
    log.LogPlayCard(spark->NetworkId(), "");
    auto board = NewBoard(77);
    // The 1 is the turn the board should be in afterwards and the 42 becomes its remaining time,
    // as the checks below show.
    const auto history = log.Reapply(*board, 0, 1, 42);

    EXPECT_EQ(board->GetTurn().TurnNumber(), 1);
    EXPECT_EQ(board->GetTurn().Status(), Turn::TurnStatus::InProgress);
    EXPECT_TRUE(board->Player1Hero()->AttachedHand().IsMulliganCompleted());
    // A count of 0 shows that the mulligan was closed without swapping anything.
    EXPECT_EQ(board->Player1Hero()->AttachedHand().MulliganCount(), 0);
    EXPECT_EQ(HandIds(*board->Player2Hero()), p2Hand);
    EXPECT_EQ(board->FindByNetId(spark->NetworkId())->Location().Position, CardPosition::Graveyard);
    EXPECT_NE(HandIds(*board->Player1Hero()), p1Hand);
    EXPECT_NEAR(board->GetTurn().GetRemainingTime(), 42.0F, 0.01F);
    ASSERT_EQ(history.events.size(), 1u);
    const auto* played = std::get_if<RestoreLog::PlayHistory::PlayCard>(&history.events[0]);
    ASSERT_NE(played, nullptr);
    // The event points at the card on the replayed board, not at the reference board's card with
    // the same id.
    EXPECT_EQ(played->card, board->FindByNetId(spark->NetworkId()));
    board->Dispose();
    reference->Dispose();
}

// A target turn of 0 keeps the mulligan open: player 1 is still undecided after the replay, and
// the 9 seconds go to the mulligan timer instead of the turn timer.
TEST_F(RestoreLogApplyTest, ReplayWithTurnZeroStaysInTheMulligan) {
    auto board = NewBoard();
    RestoreLog log;
    log.LogMulligan("2_Hero_0", board->Player2Hero()->AttachedHand().Cards()[3]->NetworkId());
    log.LogMulligan("2_Hero_0", "");
    const auto history = log.Reapply(*board, 0, 0, 9);
    EXPECT_EQ(board->GetTurn().Status(), Turn::TurnStatus::Mulligan);
    EXPECT_EQ(board->GetTurn().TurnNumber(), 0);
    EXPECT_TRUE(board->Player2Hero()->AttachedHand().IsMulliganCompleted());
    // Only the swap counts. The finishing entry with the empty id leaves the count at 1.
    EXPECT_EQ(board->Player2Hero()->AttachedHand().MulliganCount(), 1);
    EXPECT_FALSE(board->Player1Hero()->AttachedHand().IsMulliganCompleted());
    EXPECT_NEAR(board->GetTurn().GetMulliganRemainingTime(), 9.0F, 0.01F);
    // Mulligan entries are applied but produce no events in the history.
    EXPECT_TRUE(history.events.empty());
    board->Dispose();
}

TEST_F(RestoreLogApplyTest, ReplayRebuildsTheAuthoritysBoardAndSkipsRefusedEntries) {
    auto authority = NewBoard(99);
    RestoreLog log;
    // The move runs first and is recorded only if it was accepted, so the log holds nothing the
    // board refused.
    auto apply = [&](const std::function<GameError()>& move, const std::function<void()>& record) {
        if (!move()) record();
    };
    const std::string m1 = authority->Player1Hero()->AttachedHand().Cards()[1]->NetworkId();
    apply([&] { return RestoreLog::ApplyMulligan(*authority, "1_Hero_0", m1); }, [&] { log.LogMulligan("1_Hero_0", m1); });
    apply([&] { return RestoreLog::ApplyMulligan(*authority, "1_Hero_0", ""); }, [&] { log.LogMulligan("1_Hero_0", ""); });
    apply([&] { return RestoreLog::ApplyMulligan(*authority, "2_Hero_0", ""); }, [&] { log.LogMulligan("2_Hero_0", ""); });
    for (int turn = 1; turn <= 6; ++turn) {
        Hero& current = *authority->GetTurn().CurrentHero();
        if (const Card* spark = CardInHand(current, "spark")) {
            // The id is copied before the play, so both the move and the log entry use the same
            // string whatever happens to the card.
            const std::string id = spark->NetworkId();
            apply([&] { return RestoreLog::ApplyPlayCard(*authority, id, ""); }, [&] { log.LogPlayCard(id, ""); });
        }
        apply([&] { return RestoreLog::ApplyEndTurn(*authority, current.NetworkId(), turn); }, [&] { log.LogEndTurn(); });
    }
    ASSERT_EQ(authority->GetTurn().TurnNumber(), 7);
    // Three mulligan entries and six turn ends make nine, and each spark played adds one more.
    ASSERT_GE(log.LogLength(), 9);

    // A refused entry in the middle (a play of an unknown card) is skipped.
    RestoreLog withNoise;
    const auto strings = log.BuildSerializedData();
    // Index 4 lies behind the three mulligan entries and the first entry of turn 1, so the bad
    // play lands among real moves and the entries after it must still apply.
    std::vector<std::string> noisy(strings.begin(), strings.begin() + 4);
    noisy.push_back("card,1_Card_99,");
    noisy.insert(noisy.end(), strings.begin() + 4, strings.end());
    withNoise.FillFromSerializedData(noisy);

    auto replayed = NewBoard(99);
    const auto history = withNoise.Reapply(*replayed, 0, 7, 60);
    std::vector<std::string> differences;
    EXPECT_EQ(DebugCmpBoards::CmpBoards(*replayed, *authority, &differences), 0) << differences[0];
    EXPECT_EQ(HandIds(*replayed->Player1Hero()), HandIds(*authority->Player1Hero()));
    EXPECT_EQ(HandIds(*replayed->Player2Hero()), HandIds(*authority->Player2Hero()));
    EXPECT_EQ(replayed->Player2Hero()->GetManaPool().CurrentMana(), authority->Player2Hero()->GetManaPool().CurrentMana());

    std::vector<int> turnEnds;
    int unresolved = 0;
    for (const auto& event : history.events) {
        if (const auto* end = std::get_if<RestoreLog::PlayHistory::TurnEnd>(&event)) turnEnds.push_back(end->turnNum);
        if (const auto* play = std::get_if<RestoreLog::PlayHistory::PlayCard>(&event)) unresolved += play->card == nullptr;
    }
    // A "turn" string carries no number, so the replay works out the numbers 1 to 6 itself.
    EXPECT_EQ(turnEnds, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The refused play leaves the board alone but still appears in the history, as a PlayCard
    // event with a null card.
    EXPECT_EQ(unresolved, 1);

    authority->Dispose();
    replayed->Dispose();
}

}  // namespace
}  // namespace qel
