/*
 * Checks the history panel by reducing it and the authority's move log to the same short codes and
 * comparing the two lists. Shown reads the entries the panel holds, while Expected replays the log
 * and works out where rounds begin. One test lets the panel grow as cards are played, and the
 * other joins a battle already in turn six, so the panel has to build its list from the log alone.
 */
#include "battle/scene/HudTestSupport.h"

#include "battle/history/HistoryPanelUI.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"
#include "rules/protocol/RestoreLog.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class HistoryPanelTest : public HudFixture {
protected:
    // Dereferences the lookup, so the battle scene must be loaded before this is called.
    HistoryPanelUI& Panel() const { return *Find("History/List")->Get<HistoryPanelUI>(); }
    // The list as "R<n>" headers, "P" own and "O" opponent tiles.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> entries;
        for (const Ref<SceneObject>& entry : Panel().History()) {
            if (!entry)
                continue;
            if (entry->Name() == "HistoryRound") {
                const std::string text = entry->GetInChildren<ITextComponent>(true)->Text();
                // Cuts the six characters of "Round ", so "Round 3" gives "R3". This relies on the
                // English texts the fixture selects.
                entries.push_back("R" + text.substr(std::string("Round ").size()));
            } else {
                entries.push_back(entry->Name() == "HistoryPlayerCard" ? "P" : "O");
            }
        }
        return entries;
    }
    // What the list must hold for the authority's move log.
    std::vector<std::string> Expected() const
    {
        // Round one has no EndTurn before it in the log, so its header is put in by hand.
        std::vector<std::string> entries{"R1"};
        int turn = 1;
        for (const RestoreLog::Entry& entry : authority->Log().Entries()) {
            if (const auto* play = std::get_if<RestoreLog::PlayCard>(&entry)) {
                auto* card = EntityAs<Card>(authority->GetBoard().FindByNetId(play->card));
                // A card id the board cannot find counts as the opponent's.
                entries.push_back(card && card->GetHero() == authority->GetBoard().Player1Hero() ? "P" : "O");
            } else if (std::holds_alternative<RestoreLog::EndTurn>(entry)) {
                ++turn;
                // A round is two turns, so a header is due when an odd turn begins: turn 2 adds
                // nothing, turn 3 gives 3 / 2 + 1 = R2 and turn 5 gives R3.
                if (turn % 2 == 1)
                    entries.push_back("R" + std::to_string(turn / 2 + 1));
            }
        }
        return entries;
    }
};

TEST_F(HistoryPanelTest, AFreshBattleOpensRoundOneAtTheFirstTurnAndAddsEachPlayedCard)
{
    StartBattle(31);
    // The panel stays empty until both seats have finished their mulligan, which opens the first
    // turn.
    EXPECT_TRUE(Shown().empty());
    line0->Mulligan(*ClientBoard().Player1Hero(), nullptr, nullptr);
    line1->Mulligan(*authority->GetBoard().Player2Hero(), nullptr, nullptr);
    Settle();
    EXPECT_EQ(Shown(), std::vector<std::string>{"R1"});
    RandomMoveDriver::Options options;
    options.timerShare = 0;
    options.refusedShare = 0;
    RandomMoveDriver driver(*authority, 31, options);
    // Settling after each move lets the mirror catch up before the next one. The loop also ends
    // when the driver has no move left.
    while (authority->GetBoard().GetTurn().TurnNumber() < 6 && driver.Step())
        Settle();
    Settle();
    EXPECT_EQ(Shown(), Expected());
}

TEST_F(HistoryPanelTest, AStartIntoTurnSixRebuildsTheListFromTheMoveLog)
{
    // The authority plays five turns before the mirror joins (a reconnect into turn 6).
    authority = std::make_unique<LocalAuthority>(host, Deck(32, 0), Deck(32, 1), 32, 0);
    RandomMoveDriver::Options options;
    options.timerShare = 0;
    options.refusedShare = 0;
    RandomMoveDriver driver(*authority, 32, options);
    // No client is attached yet, so these moves reach only the authority's board and log.
    while (authority->GetBoard().GetTurn().TurnNumber() < 6 && driver.Step()) {
    }
    ASSERT_EQ(authority->GetBoard().GetTurn().TurnNumber(), 6);
    // Player's settings are static and shared by the process, so they are pointed at this test's
    // host and authority before the client is made.
    Player::Environment().clockService = &host.clockService;
    Player::Environment().abilityExecutorProvider = &host.provider;
    Player::MyData().SetId(authority->PlayerId(0));
    Player::EnemyData().SetId(authority->PlayerId(1));
    line0 = std::make_shared<SeatLine>(*authority, 0);
    Player::SetBattleServer(line0);
    std::vector<const CardDescription*> deck;
    for (const std::string& id : authority->Deck(0))
        deck.push_back(AvailableCards::GetCard(id));
    client = std::make_unique<GameClientUI>(*engine, deck, BattleCustomization{"Me", "", "", {}},
                                            BattleCustomization{"AI", "", "", {}}, [] {}, [] {});
    authority->Attach(*client);
    authority->StartMirror(*client, 0);
    // The view may not exist during the first frames, so it is tested before its board.
    for (int i = 0; i < 10 && !(View() && View()->AttachedBoard()); ++i)
        Frame();
    Settle();
    const std::vector<std::string> expected = Expected();
    // Turn 5 opened round three, so R3 must be there. With the check for at least one card below,
    // this keeps the comparison from passing on a log too thin to prove anything.
    ASSERT_GE(std::count(expected.begin(), expected.end(), "R3"), 1);
    ASSERT_GT(std::count(expected.begin(), expected.end(), "P") + std::count(expected.begin(), expected.end(), "O"), 0);
    EXPECT_EQ(Shown(), expected);
}

} // namespace
} // namespace qel::test
