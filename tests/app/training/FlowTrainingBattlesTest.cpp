// The training battle the flow starts from the menu (GameController's training service): it is
// played on the deck and in the look the menu chose, against the bot configuration it chose.

#include "battle/scene/HudTestSupport.h"

#include "app/flow/FlowTrainingBattles.h"
#include "battle/offline/BotGame.h"
#include "battle/training/TrainingBattle.h"
#include "bots/AIBotConfig.h"
#include "bots/AIBotRandom.h"
#include "rules/cards/DeckCardList.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class FlowTrainingBattlesTest : public HudFixture {
protected:
    // The flow is built on the fixture's engine, so it is destroyed here, before the base fixture
    // takes that engine down.
    ~FlowTrainingBattlesTest() override { training.reset(); }

    std::unique_ptr<FlowTrainingBattles> training = std::make_unique<FlowTrainingBattles>(*engine, false);
};

TEST_F(FlowTrainingBattlesTest, TheBattleIsPlayedOnTheChosenDeckAndLookAgainstTheChosenBot)
{
    // Takes the first ten playable cards in list order; with fewer than ten the assert below stops
    // the test.
    GameController::Deck deck;
    for (const CardDescription* card : AvailableCards::GetPlayableDescriptions())
        if (deck.size() < 10)
            deck.push_back(card);
    ASSERT_EQ(deck.size(), 10u);
    // Each field holds its own text, so two fields swapped on the way to the client would show in
    // the checks below.
    const BattleCustomization look{"Deck Look", "avatar-chosen", "battleground-chosen", {"emote-chosen"}};
    AIBotConfig bot;
    bot.killCardBonus = 77;
    bot.minManaForDraw = 2;

    training->Start(deck, look, bot);
    ASSERT_NE(training->Current(), nullptr);
    GameClientUI& mirror = training->Current()->Client();
    EXPECT_EQ(mirror.Customization(0).name, "Deck Look");
    EXPECT_EQ(mirror.Customization(0).avatar, "avatar-chosen");
    EXPECT_EQ(mirror.Customization(0).battlegroundSkin, "battleground-chosen");
    EXPECT_EQ(mirror.Customization(0).emotes, std::vector<std::string>{"emote-chosen"});
    // Vector equality: the order of the cards must survive as well as the set.
    ASSERT_EQ(mirror.Deck().CardDescriptions(), deck);

    // The running battle is reached through the static server that Start put in place. Both casts
    // give null on another type, so each is asserted before use.
    const auto authority = std::dynamic_pointer_cast<BotGame>(Player::BattleServer());
    ASSERT_NE(authority, nullptr);
    const auto* opponent = dynamic_cast<const AIBotRandom*>(&authority->Bot());
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->Config().killCardBonus, 77);
    EXPECT_EQ(opponent->Config().minManaForDraw, 2);
}

} // namespace
} // namespace qel::test
