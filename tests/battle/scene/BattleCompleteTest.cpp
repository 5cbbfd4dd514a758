/*
 * Plays training battles to their end and checks the result panel the player then sees: when it
 * appears, its banner, stars and ratings, and when it pulls messages. The fixture puts a fake
 * services object into the GameContext, from which the panel's calls can be read back, and starts
 * battles in the HUD scene. A bus subscription notes the engine time at which the shown board
 * ends. Tests follow one order: subscribe, start the battle, bring about an end, run frames until
 * it is seen, then read the scene objects by path.
 */
#include "battle/scene/HudTestSupport.h"

#include "battle/board/BoardUIEvents.h"
#include "battle/complete/BattleCompleteUI.h"
#include "engine/text/ITextLayout.h"
#include "battle/complete/IBattleCompleteServices.h"
#include "battle/training/TrainingBattle.h"
#include "engine/animation/Animator.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "rules/board/Board.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {

// The application's side of the panel: when it pulled (engine seconds), the rating result it
// holds, and how often the battle was completed.
class FakeCompleteServices final : public IBattleCompleteServices {
public:
    explicit FakeCompleteServices(Engine& engine) : _engine(engine) {}
    // Records engine time rather than a call count alone, so a test can check the gaps between
    // pulls.
    void PullMessages() override { pulls.push_back(_engine.Time().Time()); }
    // The id is noted even when no result is held; in that case `my` and `enemy` are left
    // untouched.
    bool GetBattleResults(const std::string& battleId, Rating& my, Rating& enemy) override
    {
        askedIds.push_back(battleId);
        if (!result)
            return false;
        my = mine;
        enemy = theirs;
        return true;
    }
    void CompleteBattle() override { ++completes; }

    std::vector<double> pulls;
    std::vector<std::string> askedIds;
    bool result = false;
    Rating mine{1520, 14};
    Rating theirs{1490, -14};
    int completes = 0;

private:
    Engine& _engine;
};

class BattleCompleteTest : public HudFixture {
protected:
    BattleCompleteTest()
    {
        services = std::make_shared<FakeCompleteServices>(*engine);
        GameContext::Instance().Add<IBattleCompleteServices>(services);
    }
    // Ends the battle while the services, the `ended` flag and the base fixture still exist.
    ~BattleCompleteTest() override { battle.reset(); }

    // Runs up to 20 frames until the view has a board attached. The function must return void,
    // because ASSERT_NE leaves it with a plain return.
    void StartTraining(int seed, bool bots)
    {
        TrainingBattle::Options options;
        options.seed = seed;
        options.botPlaysLocalSeat = bots;
        battle = TrainingBattle::Start(*engine, options);
        for (int i = 0; i < 20 && !(View() && View()->AttachedBoard()); ++i)
            Frame();
        ASSERT_NE(View(), nullptr);
    }
    // Frames until the shown board reports its end (bounded).
    void PlayToTheEnd()
    {
        // Depends on WatchTheEnd having been called, since only its handler sets `ended`. The
        // bound is 108000 frames, which is 30 minutes at 60 frames a second.
        for (int frame = 0; frame < 60 * 60 * 30 && !ended; ++frame)
            Frame();
        ASSERT_TRUE(ended) << "the battle did not end";
    }
    // A missing object, or one without an Animator, counts as not destroyed.
    bool Destroyed(const std::string& path) const
    {
        SceneObject* object = Find(path);
        Animator* animator = object ? object->Get<Animator>() : nullptr;
        return animator != nullptr && animator->GetBool("isDestroyed");
    }
    std::string SpriteOf(const std::string& path) const
    {
        SceneObject* object = Find(path);
        auto* sprite = object ? object->GetInChildren<SpriteRenderer>(true) : nullptr;
        // The placeholder makes a missing sprite show up as a readable mismatch in the
        // expectation.
        return sprite ? sprite->SpritePath().path : std::string("<none>");
    }
    int FilledStars(const std::string& pad) const
    {
        int filled = 0;
        // Each comparison adds 0 or 1, so two filled star sprites out of three give 2.
        for (int i = 0; i < 3; ++i)
            filled += SpriteOf("BattleComplete/" + pad + "/Star" + std::to_string(i)) == "Battle/Hud/score_star";
        return filled;
    }
    // Must run before the battle ends, as the end is learned only from this event. The time is
    // kept so that the panel's delay can be measured from it.
    void WatchTheEnd()
    {
        bus->Subscribe<BoardGameCompletedEvent>(MessageHandler<BoardGameCompletedEvent>::Keyed(
            this, "test", [this](const BoardGameCompletedEvent&) {
                ended = true;
                endTime = engine->Time().Time();
            }));
    }

    std::shared_ptr<FakeCompleteServices> services;
    std::unique_ptr<TrainingBattle> battle;
    bool ended = false;
    double endTime = 0;
};

TEST_F(BattleCompleteTest, AWonOrLostBattleDestroysTheLosersBuildingsAndShowsThePanelFiveSecondsLater)
{
    WatchTheEnd();
    StartTraining(3, /*bots=*/true);
    PlayToTheEnd();
    Board& board = *battle->Client().GetClientBoard();
    ASSERT_NE(board.Winner(), nullptr);
    const bool won = board.Winner() == board.Player1Hero();
    const std::string loser = won ? "BoardUI/OpponentUI/" : "BoardUI/PlayerUI/";
    Frame(2);
    EXPECT_TRUE(Destroyed(loser + "Hero"));
    EXPECT_TRUE(Destroyed(loser + "Tower Left"));
    EXPECT_TRUE(Destroyed(loser + "Tower Right"));
    EXPECT_FALSE(Shown("BattleComplete"));
    // Stops just short of the five seconds, then 12 more frames (0.2 s at 60 a second) carry the
    // clock from about 4.9 to 5.1 s, past the moment the panel is due.
    while (engine->Time().Time() < endTime + 4.9)
        Frame();
    EXPECT_FALSE(Shown("BattleComplete"));
    Frame(12);
    ASSERT_TRUE(Shown("BattleComplete"));
    EXPECT_EQ(SpriteOf("BattleComplete/Banner"), won ? "Battle/Hud/banner_victory" : "Battle/Hud/banner_defeat");
    EXPECT_EQ(FilledStars("MyScore"), board.GetPlayerScore(*board.Player1Hero()));
    EXPECT_EQ(FilledStars("EnemyScore"), board.GetPlayerScore(*board.Player2Hero()));
    // Holds whichever seat won: the winner's pad has strictly more stars.
    EXPECT_GT(FilledStars(won ? "MyScore" : "EnemyScore"), FilledStars(won ? "EnemyScore" : "MyScore"));
}

TEST_F(BattleCompleteTest, ThePanelPullsAtOnceAndFiveTimesMoreAndShowsTheRatingsOnceTheResultIsKnown)
{
    WatchTheEnd();
    StartTraining(5, /*bots=*/false);
    Frame(30);
    Player::BattleServer()->Surrender(nullptr);
    PlayToTheEnd();
    Frame(2);
    ASSERT_TRUE(Shown("BattleComplete"));
    ASSERT_EQ(services->pulls.size(), 1u);
    // The first pull is the zero point for the later ones, so the expected list starts at 0.
    const double shown = services->pulls.front();
    // 1500 frames are 25 s at 60 a second, beyond the last pull at 20 s, so the size check below
    // would also catch a seventh pull in that time.
    for (int i = 0; i < 60 * 25; ++i)
        Frame();
    // Seconds since the first pull; the gaps grow by one: 2, 3, 4, 5, 6 add up to 2, 5, 9, 14, 20.
    const float expected[] = {0, 2, 5, 9, 14, 20};
    ASSERT_EQ(services->pulls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(services->pulls[i] - shown, expected[i], 0.05f) << "pull " << i;
    ASSERT_FALSE(services->askedIds.empty());
    EXPECT_EQ(services->askedIds.back(), Player::BattleServer()->GetBattleId());
    EXPECT_EQ(TextOf("BattleComplete/MyScore/Rating"), "0");
    EXPECT_EQ(TextOf("BattleComplete/MyScore/Delta"), "0");

    // The result arrives after the last pull, and a single frame must be enough to show it, so the
    // panel has to keep asking for it independently of the pulls.
    services->result = true;
    Frame();
    EXPECT_EQ(TextOf("BattleComplete/MyScore/Rating"), "1520");
    EXPECT_EQ(TextOf("BattleComplete/MyScore/Delta"), "+14");
    EXPECT_EQ(TextOf("BattleComplete/EnemyScore/Rating"), "1490");
    EXPECT_EQ(TextOf("BattleComplete/EnemyScore/Delta"), "-14");
    // A gain in the gain colour, a loss in the loss colour.
    const auto colourOf = [this](const std::string& path) {
        SceneObject* object = Find(path);
        auto* text = object ? object->GetInChildren<ITextLayout>(true) : nullptr;
        return text ? text->TextColour() : Colour{};
    };
    const Colour gain = colourOf("BattleComplete/MyScore/Delta");
    const Colour loss = colourOf("BattleComplete/EnemyScore/Delta");
    EXPECT_GT(gain.g, gain.r + 0.2f) << "a gain shows green";
    EXPECT_GT(loss.r, loss.g + 0.2f) << "a loss shows red";

    Find("BattleComplete")->Get<BattleCompleteUI>()->CompleteGame();
    EXPECT_EQ(services->completes, 1);
}

TEST_F(BattleCompleteTest, ALocalSurrenderShowsTheDefeatAtOnceWithoutDestruction)
{
    WatchTheEnd();
    StartTraining(6, /*bots=*/false);
    Frame(30);
    Player::BattleServer()->Surrender(nullptr);
    PlayToTheEnd();
    Frame(2);
    Board& board = *battle->Client().GetClientBoard();
    // The local seat is Player1, so its surrender makes Player2 the winner.
    ASSERT_EQ(board.Winner(), board.Player2Hero());
    EXPECT_EQ(board.CompleteReason(), GameCompleteReason::Surrender);
    ASSERT_TRUE(Shown("BattleComplete"));
    EXPECT_EQ(SpriteOf("BattleComplete/Banner"), "Battle/Hud/banner_defeat");
    EXPECT_FALSE(Destroyed("BoardUI/PlayerUI/Hero"));
    EXPECT_FALSE(Destroyed("BoardUI/OpponentUI/Hero"));
    // A surrender gives the winner all three stars, although no building was destroyed.
    EXPECT_EQ(FilledStars("EnemyScore"), 3);
    EXPECT_EQ(FilledStars("MyScore"), 0);
}

TEST_F(BattleCompleteTest, ADrawShowsItsPanelAtOnce)
{
    // WatchTheEnd isn't needed here: the test ends the board itself and doesn't wait for the
    // event.
    StartTraining(7, /*bots=*/false);
    Board& board = *battle->Client().GetClientBoard();
    // The shown board ends without a winner; its end reaches the panel through the view.
    board.SetGameComplete(nullptr, GameCompleteReason::Default);
    Frame(2);
    ASSERT_TRUE(Shown("BattleComplete"));
    EXPECT_EQ(SpriteOf("BattleComplete/Banner"), "Battle/Hud/banner_draw");
    // Two frames after the end only the immediate pull has happened; the next is due two seconds
    // later.
    EXPECT_EQ(services->pulls.size(), 1u);
}

// The next battle in the same scene starts without the last one's result: a shown panel goes,
// and one still waiting behind the destruction of the buildings never comes.
TEST_F(BattleCompleteTest, TheNextBattleInTheSceneHidesTheResultAndDropsOneStillDue)
{
    for (const bool waiting : {false, true}) {
        // Without this the second pass would still hold the first pass's `true`, and PlayToTheEnd
        // would return without running a frame.
        ended = false;
        WatchTheEnd();
        StartTraining(8, /*bots=*/false);
        Board& board = *battle->Client().GetClientBoard();
        // A win (the destruction delay) or a surrender (shown at once).
        if (waiting)
            board.SetGameComplete(board.Player1Hero(), GameCompleteReason::Default);
        else
            Player::BattleServer()->Surrender(nullptr);
        PlayToTheEnd();
        Frame(2);
        // After a win the panel is still held back by the delay; after a surrender it is already
        // up.
        ASSERT_EQ(Shown("BattleComplete"), !waiting);
        // Destroys the old battle before the new one is created; assignment in StartTraining alone
        // would let both exist for a moment. `board` must not be used after this.
        battle.reset();
        StartTraining(9, /*bots=*/false);
        EXPECT_FALSE(Shown("BattleComplete")) << waiting;
        // 360 frames are 6 s at 60 a second, longer than the five-second delay, so a panel left
        // over from the first battle would have appeared by now.
        for (int i = 0; i < 60 * 6; ++i)
            Frame();
        EXPECT_FALSE(Shown("BattleComplete")) << waiting;
        battle.reset();
    }
}

} // namespace
} // namespace qel::test
