/*
 * Plays short scenes on a named board and compares the texts and severities that the rules write
 * to the log. The fixture captures log lines, and Texts keeps those of one severity that carry the
 * board's name, so lines from elsewhere do not disturb a comparison. Some texts contain a card's
 * own description, which changes during play, so the tests read that description at the moment
 * that fits the expected line.
 */
#include "rules/CoreTestSupport.h"

#include "foundation/support/LogCapture.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

using S = Card::Status;

class CoreLogTextsTest : public ::testing::Test {
protected:
    void SetUp() override { board->SetName("B"); }
    // The level is shared by the whole process. The last test raises it, and without this reset
    // later tests would miss their debug texts.
    void TearDown() override { Log::SetLogLevel(0); }

    // The board's lines without the "B: " prefix.
    std::vector<std::string> Texts(Log::Severity severity) const
    {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines())
            if (line.severity == severity && line.text.starts_with("B: "))
                texts.push_back(line.text.substr(3));
        return texts;
    }
    // Matches the whole text, not a part of it. Severity defaults to Debug, so a warning has to be
    // asked for by name.
    bool HasText(const std::string& text, Log::Severity severity = Log::Severity::Debug) const
    {
        for (const std::string& t : Texts(severity))
            if (t == text)
                return true;
        return false;
    }

    // Members are built from top to bottom and destroyed in reverse: the capture comes first and
    // outlives the board, the world exists before it makes the board, and hero refers into that
    // board. Keep this order.
    test::LogLinesCapture log;
    test::CoreWorld world;
    std::unique_ptr<Board> board = world.MakeBoard();
    Hero& hero = *board->Player1Hero();
    CardDescription& minion = world.MakeDescription("m_1_5", 1, 1, 5);
};

TEST_F(CoreLogTextsTest, EntitiesAndTurnsWriteTheirTexts)
{
    board->GetTurn().Init(hero);
    HandCardList& hand = hero.AttachedHand();
    // Read before the swap, because afterwards slot 1 holds another card and the old description
    // can no longer be reached through the hand.
    const std::string swapped = hand.Cards()[1]->ToString();
    ASSERT_TRUE(hand.Mulligan(hero, hand.Cards()[1].get()));
    const std::string mulligan = "Mulligan " + swapped + "->" + hand.Cards()[1]->ToString();
    board->GetTurn().Start();
    board->GetTurn().SetTurnNumber(5, 20);
    Tower& tower = *board->Player2Hero()->TowerLeft();
    // The first hit uses up the tower's 15 health and logs its death. The second must follow it,
    // since only a destroyed tower answers with the warning.
    tower.ReceiveDamage(15, DamageType::Minion);
    tower.ReceiveDamage(1, DamageType::Minion);
    board->Player2Hero()->ReceiveDamage(30, DamageType::Minion);

    for (const char* text : {"Turn:Init start Player1", "Turn:Init beforeRegisterCallDelta", "Turn: 1:",
                             "Turn:Start beforeRegisterCallDelta", "SetTurnNumber 5 20", "Tower died.", "Hero died."})
        EXPECT_TRUE(HasText(text)) << text;
    EXPECT_TRUE(HasText(mulligan)) << mulligan;
    EXPECT_TRUE(HasText("Can not attack tower, because tower destroyed!", Log::Severity::Warning));
    int fills = 0;
    for (const std::string& text : Texts(Log::Severity::Debug))
        if (text.starts_with("FillHand ") && text.find("(DeckCardList Cards=") != std::string::npos)
            ++fills;
    EXPECT_EQ(fills, 3);  // both hands at the mulligan, then the first turn
}

TEST_F(CoreLogTextsTest, CardHitsNameTheCardAndTheDamage)
{
    Card& armoured = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0);
    armoured.AddStatus(S::HeavyArmor);
    armoured.SetReceivedDamageIncrease(50);
    Card& shielded = world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 1);
    shielded.AddStatus(S::DivineShield);
    // Drops what was logged while the cards were set up, because the comparison below covers the
    // complete list of debug texts.
    log.Clear();
    const std::string a = armoured.ToString();
    const std::string withShield = shielded.ToString();

    // Heavy Armor stops the Tower hit entirely. The Minion hit gets through and grows by 50
    // percent, 2 + 1 = 3, which gives two texts. The shield then takes the whole 3 and is gone, so
    // the 9 that follows reaches the card and kills it.
    armoured.ReceiveDamage(2, DamageType::Tower);
    armoured.ReceiveDamage(2, DamageType::Minion);
    shielded.ReceiveDamage(3, DamageType::Ability);
    shielded.ReceiveDamage(9, DamageType::Ability);

    // Read again because the description follows the card's state: the absorbed hit is expected
    // with the earlier string, the deadly one with this.
    const std::string s = shielded.ToString();
    EXPECT_EQ(Texts(Log::Severity::Debug),
              (std::vector<std::string>{a + " has Heavy Armor and dont receive damage.",
                                        a + " has Heavy Armor and receive damage increased by 50 percents",
                                        a + " get 3 damage.", withShield + " absorb 3 damage to divine shield.",
                                        s + " get 9 damage. Dead"}));
}

TEST_F(CoreLogTextsTest, TheLogLevelDropsDebugTextsButNotWarnings)
{
    Log::SetLogLevel(static_cast<std::int32_t>(Log::Severity::Info));
    board->GetTurn().Init(hero);
    hero.AttachedHand().Mulligan(hero, hero.AttachedHand().Cards()[0].get());
    world.PutOnTable(*board, hero, minion, CardPosition::TableLeft, 0).ReceiveDamage(1, DamageType::Minion);
    Tower& tower = *board->Player2Hero()->TowerLeft();
    tower.ReceiveDamage(15, DamageType::Minion);
    tower.ReceiveDamage(1, DamageType::Minion);

    EXPECT_TRUE(Texts(Log::Severity::Debug).empty());
    // The exact list also shows that the swap, the card hit and the first tower hit raise no
    // warnings.
    EXPECT_EQ(Texts(Log::Severity::Warning),
              (std::vector<std::string>{"Can not attack tower, because tower destroyed!"}));
}

}  // namespace
}  // namespace qel
