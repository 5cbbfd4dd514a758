/*
 * Runs the client's mirror of a battle against an authority that can start it again at will. A
 * test starts a battle, then calls StartMirror a second time: with equal move logs the mirror
 * keeps its board, and after an echo withheld by SkipNextEchoTo it has to rebuild. The remaining
 * tests pass in input the mirror must survive, such as unreadable user messages, incomplete start
 * data or an end with no board. They check the board pointer, the attached views, the captured
 * warnings and the counters of scene loads, starts and ends.
 */
#include "battle/support/BattleSceneFixture.h"

#include "battle/view/BattleHeroUI.h"
#include "battle/view/CardUI.h"
#include "battle/view/GameEntityUI.h"
#include "foundation/core/Statistics.h"
#include "rules/board/BoardComparison.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/protocol/RestoreLog.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class GameClientUITest : public BattleSceneFixture {
protected:
    int SceneLoads()
    {
        return loads;
    }
    // Only loads after this call are counted, so it has to run before StartBattle.
    void CountLoads()
    {
        engine->Scenes().SceneLoaded().Subscribe([this](Scene&, LoadSceneMode) { ++loads; });
    }
    int loads = 0;
};

// Keeps each small event as its name and first argument joined by a colon, so "Debug" with
// "GameEndNoBoard" becomes "Debug:GameEndNoBoard". Further arguments are dropped, and big events
// are ignored.
class StatisticsProbe final : public Statistics::IStatLogger {
public:
    void Send(const std::string& data, const std::vector<std::string>& args) override
    {
        events.push_back(data + (args.empty() ? "" : ":" + args.front()));
    }
    void SendBig(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    std::vector<std::string> events;
};

TEST_F(GameClientUITest, TheFirstStartLoadsTheBattleSceneOnceAndStartsOnceForTheWholeBattle)
{
    CountLoads();
    StartBattle(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(client->Started());
    // Restarts (the same log, then a different one) neither load the scene nor start again.
    authority->StartMirror(*client, 0);
    Frame(3);
    // Without the skipped echo the mirror would learn of the mulligan, the two logs would stay
    // equal and the second restart would not cover the rebuild.
    authority->SkipNextEchoTo(*client);
    ASSERT_FALSE(authority->Mulligan(0, ""));
    authority->StartMirror(*client, 0);
    Frame(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(GameClientUITest, ARestartWithTheSameLogKeepsTheBoardAndItsViewsAndADifferentLogReplacesBoth)
{
    StartBattle(5);
    Settle();
    Board* board = client->GetClientBoard();
    const std::vector<CardUI*> views = View()->ActiveCardUIs();
    ASSERT_FALSE(views.empty());
    authority->StartMirror(*client, 0);
    Settle();
    EXPECT_EQ(client->GetClientBoard(), board);
    EXPECT_EQ(View()->AttachedBoard(), board);
    // Compares the view pointers and their order, so recreating equal views would fail here too.
    EXPECT_EQ(View()->ActiveCardUIs(), views);

    // A move the mirror missed: the logs differ, the board is rebuilt and every card view bound again.
    authority->SkipNextEchoTo(*client);
    ASSERT_FALSE(authority->Mulligan(0, ""));
    authority->StartMirror(*client, 0);
    Settle();
    Board* rebuilt = client->GetClientBoard();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(View()->AttachedBoard(), rebuilt);
    EXPECT_TRUE(ClientBoard().Player1Hero()->AttachedHand().IsMulliganCompleted());
    std::size_t cards = 0;
    for (GameEntity* entity : rebuilt->Entities())
        if (EntityAs<Card>(entity)) {
            ++cards;
            EXPECT_NE(GameEntityUI::ViewOf(entity), nullptr) << entity->ToString();
        }
    // With a view proved for each card above, equal totals also rule out views left over from the
    // replaced board.
    EXPECT_EQ(View()->ActiveCardUIs().size(), cards);
    EXPECT_NE(GameEntityUI::ViewOf(rebuilt->Player1Hero()->TowerLeft()), nullptr);
}

TEST_F(GameClientUITest, UserMessagesThatCannotBeShownAreDroppedWithAWarning)
{
    StartBattle(7);
    const std::string enemy = ClientBoard().Player2Hero()->NetworkId();
    // An id that does exist on the board but names a card, so the lookup has to check the kind of
    // entity as well.
    const std::string aCard = ClientBoard().Player1Hero()->AttachedHand().Cards().front()->NetworkId();
    struct Case {
        const char* name;
        std::string heroId;
        std::string message;
        const char* warning;
    };
    const Case cases[] = {
        {"an unknown hero", "9_Hero_77", R"({"emote":"emote_hello"})", "hero 9_Hero_77 is not found"},
        {"a card, not a hero", aCard, R"({"emote":"emote_hello"})", "is not found"},
        {"not JSON", enemy, "{emote: hello", "malformed message"},
        {"the wrong shape", enemy, R"({"emote": 12})", "malformed message"},
        {"not an object", enemy, R"([1, 2, 3])", "malformed message"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's warning out of the next case's count.
        GameLogCapture warnings;
        client->UserMessage(c.heroId, c.message);
        EXPECT_EQ(warnings.Count(c.warning), 1u) << c.name;
    }
    GameLogCapture warnings;
    client->UserMessage(enemy, R"({"emote":"emote_hello"})");
    // The message is streamed only when the expectation fails, that is when there are lines, so
    // front() is not reached on an empty list.
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST_F(GameClientUITest, StartDataTheMirrorCannotBuildFromAreDroppedWithAWarningAndTheNextStartWorks)
{
    StartBattle(9);
    // Turns a seat's card ids from the authority into the deck list that GameStart takes, in the
    // same order.
    auto deckOf = [this](int seat) {
        std::vector<const CardDescription*> cards;
        for (const std::string& id : authority->Deck(seat))
            cards.push_back(AvailableCards::GetCard(id));
        return std::make_shared<DeckCardList>(cards);
    };
    ASSERT_FALSE(authority->Mulligan(0, ""));
    Settle();
    // Start data without the opponent's deck (and another log): no board can be built.
    {
        GameLogCapture warnings;
        client->GameStart(0, 0, deckOf(0), nullptr, 9, 3, 60, nullptr);
        Frame(3);
        EXPECT_EQ(warnings.Count("GameClientUI.GameStart: start data dropped"), 1u);
        // The battle shown before is gone as well: dropped start data leave no board, rather than
        // the old one.
        EXPECT_EQ(client->GetClientBoard(), nullptr);
        EXPECT_EQ(View()->AttachedBoard(), nullptr);
    }
    // A log whose moves name cards that do not exist: the rules refuse those moves, the battle
    // starts from the rest.
    RestoreLog bad;
    bad.LogPlayCard("1_Card_999", "");
    bad.LogMulligan("9_Hero_9", "");
    client->GameStart(0, 0, deckOf(0), deckOf(1), 9, 0, 60, &bad);
    Settle();
    ASSERT_NE(client->GetClientBoard(), nullptr);
    EXPECT_EQ(View()->AttachedBoard(), client->GetClientBoard());
    // And the authority's own start data rebuild the battle as it stands.
    authority->StartMirror(*client, 0);
    Settle();
    ASSERT_NE(client->GetClientBoard(), nullptr);
    EXPECT_EQ(View()->AttachedBoard(), client->GetClientBoard());
    std::vector<std::string> differences;
    // Compare runs before the message is built, so the list is already filled when its first
    // difference is printed.
    EXPECT_EQ(BoardComparison::Compare(ClientBoard(), authority->GetBoard(), {}, &differences), 0)
        << (differences.empty() ? "" : differences.front());
}

TEST_F(GameClientUITest, AnEndWithoutABoardIsReportedAndStillTellsTheStarter)
{
    StatisticsProbe probe;
    Statistics::RegisterLogger(&probe);
    // This mirror never gets a GameStart, so it has no board when GameEnd arrives; the last
    // callback is the one that must still run.
    GameClientUI mirror(*engine, {}, {}, {}, nullptr, [this] { ++ends; });
    mirror.GameEnd("seat1", "Surrender");
    // The registered logger is a local of this test, so the statistics are disposed of before it
    // goes out of scope.
    Statistics::Dispose();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(std::count(probe.events.begin(), probe.events.end(), "Debug:GameEndNoBoard"), 1);
}

TEST_F(GameClientUITest, MatchReadyAnswersWithTheDeck)
{
    StartBattle(2);
    client->MatchReady("token");
    EXPECT_EQ(line0->readies, 1);
}

} // namespace
} // namespace qel::test
