// The profile screen against the real test backend: the fetch under the loading overlay, the
// switch to the profile with its way back, the average mana cost and the league (also with no
// leagues at all); and the header's rating panel.
#include "app/menu/IMenuShell.h"
#include "app/menu/PlayerLeagueWidget.h"
#include "app/menu/PlayerProfileUI.h"
#include "app/menu/RatingTiersController.h"
#include "app/menu/SeasonQuestsController.h"
#include "app/menu/SeasonQuestsWidget.h"
#include "app/support/ClientSession.h"
#include "engine/core/Engine.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/LocalizeTextComponent.h"
#include "engine/views/ISpriteView.h"
#include "foundation/async/Task.h"
#include "foundation/data/DataObjectDatabase.h"
#include "rules/cards/CardDescription.h"
#include "ui/controls/Button.h"
#include "ui/controls/IconCountItem_Canvas.h"
#include "ui/loading/Loading.h"
#include "ui/progress/ProgressBar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

// The league icon's view in these tests. It keeps the last path it was given, so a test can
// compare that path with the image of the expected tier.
class FakeSprite final : public Component, public ISpriteView {
public:
    void ShowSprite(const AssetPath& value) override { sprite = value.path; }
    void SetDrawSize(glm::vec2) override {}
    std::string sprite;
};

// Holds the text the screen writes; TextOf reads it back through the same ITextComponent
// interface.
class FakeLabel final : public Component, public ITextComponent {
public:
    const std::string& Text() const override { return _text; }
    void SetText(std::string value) override { _text = std::move(value); }

private:
    std::string _text;
};

// Hands out its public fields as they stand, so a test changes what the widgets see by assigning
// to them between frames. The leagues are raw pointers: the tiers they point to must outlive their
// use here.
class FakeTiers final : public RatingTiersController {
public:
    const std::vector<const RatingTier*>& GetLeagues() const override { return leagues; }
    Progress GetProgress() override { return progress; }
    std::vector<const RatingTier*> leagues;
    Progress progress;
};

// The menu shell: records the modes and shows the profile screen for PlayerProfile.
class FakeShell final : public IMenuShell {
public:
    MenuMode Mode() const override { return mode; }
    bool InTransition() const override { return false; }
    void SetMode(MenuMode value) override
    {
        modes.push_back(value);
        mode = value;
    }
    void SetMode(MenuMode value, SceneObject*) override { SetMode(value); }
    // The mode is copied into the action when it is asked for, not when it runs. The caller must
    // therefore ask before it switches screens: asked for in Leaderboard, it leads back to
    // Leaderboard even though the mode is PlayerProfile by then.
    std::function<void()> GetGoBackToCurrentScreenAction() override
    {
        return [this, back = mode] { SetMode(back); };
    }
    // Null in every mode but PlayerProfile, so the screen can be reached only after the switch to
    // that mode.
    SceneObject* Screen() const override { return mode == MenuMode::PlayerProfile ? profileScreen : nullptr; }
    MenuMode mode = MenuMode::Leaderboard;
    // Each SetMode is appended, a repeated mode too, so the list shows the order of the switches
    // and also a switch that should not have happened.
    std::vector<MenuMode> modes;
    SceneObject* profileScreen = nullptr;
};

// Builds the profile screen by hand around a ClientSession, and puts the shell and the tiers in
// place as the current services that the screen works with.
class PlayerProfileTest : public ::testing::Test {
protected:
    PlayerProfileTest()
    {
        EngineBackends backends;
        backends.assets = std::make_unique<MemoryAssetSource>();
        engine = std::make_unique<Engine>(std::move(backends));
        IMenuShell::SetCurrent(&shell);
        RatingTiersController::SetCurrent(&tiers);
        // The loop runs over the addresses of the members, so the new cards land in c1, c2 and c4
        // themselves and not in copies.
        for (auto* card : {&c1, &c2, &c4}) {
            *card = std::make_shared<CardDescription>();
        }
        c1->uniqueKind = "c1";
        c1->manaCost = 1;
        c2->uniqueKind = "c2";
        c2->manaCost = 2;
        c4->uniqueKind = "c4";
        c4->manaCost = 4;
        // The keys are the names that a profile's show_cards lists; the cards' costs come from
        // here and not from the fetched JSON.
        DataObjectDatabase::Setup({{"c1", c1}, {"c2", c2}, {"c4", c4}});
        // The two ratings are the thresholds the league tests work with: 1600 reaches silver, 1200
        // only bronze, and 200 neither.
        bronze.rating = 1000;
        bronze.image = "Menu/league_bronze";
        silver.rating = 1500;
        silver.image = "Menu/league_silver";

        SceneObject& screen = engine->CreateObject("Profile");
        // The screen stays inactive while its parts are created and its references assigned, and
        // is switched on once they are complete, so the component is never active with some of
        // them unset.
        screen.SetActive(false);
        ui = &screen.Add<PlayerProfileUI>();
        ui->playerName = Label(screen, "Name");
        ui->leagueName = Label(screen, "League");
        ui->bestDeckAvgManaCost = Label(screen, "Mana");
        // The icon is an object of its own below the screen, so it can be hidden for a player
        // without a league while the rest stays visible.
        SceneObject& icon = engine->CreateObject("LeagueIcon", &screen.GetTransform());
        leagueSprite = &icon.Add<FakeSprite>();
        ui->leagueIcon = icon;
        SceneObject& back = engine->CreateObject("Back", &screen.GetTransform());
        ui->backButton = back.Add<Button>();
        screen.SetActive(true);
        shell.profileScreen = &screen;
    }
    // Clears the state that outlives a test: the current services, the card database, the overlay
    // requests and the player's own data. The engine is reset by hand because member order alone
    // would destroy it after the shell and the tiers, which are declared later.
    ~PlayerProfileTest() override
    {
        IMenuShell::SetCurrent(nullptr);
        RatingTiersController::SetCurrent(nullptr);
        DataObjectDatabase::Setup({});
        Loading::HideAll();
        Player::MyData() = PlayerData();
        engine.reset();
    }
    void Frame() { engine->Step(0.05f); }
    // Returns the object and not the label component, because the screen's and the widget's text
    // references are to objects.
    SceneObject& Label(SceneObject& parent, const char* name)
    {
        SceneObject& o = engine->CreateObject(name, &parent.GetTransform());
        o.Add<FakeLabel>();
        return o;
    }
    std::string TextOf(const Ref<SceneObject>& o) { return o->Get<ITextComponent>()->Text(); }
    void Profile(const std::string& id, const std::string& json)
    {
        // The JSON travels as a query value and has to be escaped: the quotes, and the '#' in a
        // name such as "Rook#eu-2", would otherwise break the address.
        client.Control("/_test/player?id=" + id + "&profile=" + HttpClient::Escape(json));
    }
    // Runs RetrieveAndShow to its end; the failure's code, "" on success.
    std::string Retrieve(const std::string& id, int place)
    {
        // Empty means that the fetch is still running. That differs from the empty string, which
        // means that it ended without a failure.
        std::optional<std::string> outcome;
        Spawn(Executor(MainThreadExecutor(client.dispatcher)), PlayerProfileUI::RetrieveAndShow(this, id, place),
              [&](std::exception_ptr failure) {
                  // Set before the failure is looked at: with no failure the empty string stays,
                  // and a GameException replaces it with its code.
                  outcome = "";
                  try {
                      if (failure)
                          std::rethrow_exception(failure);
                  } catch (const GameException& e) {
                      outcome = e.Error().Code();
                  }
              });
        client.Frame();
        // One frame may or may not finish the fetch, so the expected count follows the outcome:
        // one request while it runs, none once it has ended.
        EXPECT_EQ(Loading::Requests().size(), outcome ? 0u : 1u) << "the overlay covers the fetch";
        EXPECT_TRUE(client.Pump([&] { return outcome.has_value(); }));
        // A fetch that never ends gives "timeout", which cannot be mistaken for the empty string
        // of a success.
        return outcome.value_or("timeout");
    }

    ClientSession client;
    std::unique_ptr<Engine> engine;
    FakeShell shell;
    FakeTiers tiers;
    RatingTier bronze, silver;
    std::shared_ptr<CardDescription> c1, c2, c4;
    // The engine owns the component; this pointer and leagueSprite are valid only until the engine
    // is reset.
    PlayerProfileUI* ui = nullptr;
    FakeSprite* leagueSprite = nullptr;
};

TEST_F(PlayerProfileTest, AFetchedProfileIsShownWithItsPlaceAndTheWayBack)
{
    tiers.leagues = {&bronze, &silver};
    // The rating of 1600 lies above silver's 1500, and the name carries a "#eu-2" suffix that the
    // screen is expected to drop.
    Profile("u5", R"({"nickname":"Rook#eu-2","rating":1600,"wins":9,"lifetime_max_rating":1800,
                     "cards_count":55,"show_cards":["c1","c2","c4"]})");
    EXPECT_EQ(Retrieve("u5", 7), "");
    EXPECT_FALSE(Loading::IsActive());
    EXPECT_THAT(shell.modes, ElementsAre(MenuMode::PlayerProfile));
    ASSERT_NE(ui->AttachedProfile(), nullptr);
    // The place is not in the JSON; it is the 7 handed to RetrieveAndShow, carried through to the
    // profile.
    EXPECT_EQ(ui->AttachedProfile()->Rank(), 7);
    EXPECT_EQ(TextOf(ui->playerName), "Rook");
    // The three shown cards cost 1 + 2 + 4 = 7, and 7 / 3 = 2.33 is shown with one decimal.
    EXPECT_EQ(TextOf(ui->bestDeckAvgManaCost), "2.3");
    EXPECT_EQ(leagueSprite->sprite, "Menu/league_silver");
    // The click runs the way back taken before the switch, so the shell returns to Leaderboard,
    // the mode it started in.
    ui->backButton->Click();
    EXPECT_THAT(shell.modes, ElementsAre(MenuMode::PlayerProfile, MenuMode::Leaderboard));
}

TEST_F(PlayerProfileTest, AFailedFetchHidesTheOverlayAndLeavesTheMenu)
{
    // Makes the backend refuse getPlayer with error 77, which reaches the caller as a
    // GameException with the code "ServerError#77".
    Script(client.backend, "method=getPlayer&errorId=77");
    EXPECT_EQ(Retrieve("u6", 3), "ServerError#77");
    EXPECT_FALSE(Loading::IsActive());
    EXPECT_TRUE(Loading::Requests().empty());
    // The shell must not be asked to switch at all: a switch followed by a return would leave two
    // entries here.
    EXPECT_TRUE(shell.modes.empty());
    EXPECT_EQ(ui->AttachedProfile(), nullptr);
}

TEST_F(PlayerProfileTest, TheLeagueIsTheReachedOneOrTheFirstAndNoneWithoutLeagues)
{
    struct Case {
        std::vector<const RatingTier*> leagues;
        int rating;
        bool iconShown;
        const char* sprite;
    };
    // 1200 lies between 1000 and 1500 and gives bronze; 200 reaches neither tier and falls back to
    // the first; with no leagues the icon is hidden and no sprite is set.
    for (const Case& c : {Case{{&bronze, &silver}, 1200, true, "Menu/league_bronze"},
                          Case{{&bronze, &silver}, 200, true, "Menu/league_bronze"},
                          Case{{}, 1200, false, ""}}) {
        tiers.leagues = c.leagues;
        // The second case expects the same path as the first, so a path left over from before
        // would let it pass without a new ShowSprite.
        leagueSprite->sprite.clear();
        PlayerData data;
        data.SetName("Pawn");
        data.SetRating(c.rating);
        // Attaches the profile directly, without the backend and the shell, because only the
        // choice of the league matters here.
        ui->AttachProfile(std::make_shared<PlayerProfile>(data));
        EXPECT_EQ(ui->leagueIcon->ActiveSelf(), c.iconShown) << c.rating;
        EXPECT_EQ(leagueSprite->sprite, c.sprite) << c.rating;
        if (!c.iconShown) {
            EXPECT_EQ(TextOf(ui->leagueName), "");
        }
    }
}

TEST(PlayerProfileMana, TheMeanHasOneDecimalAndAnEmptyDeckShowsAQuestionMark)
{
    CardDescription one, two, four;
    one.manaCost = 1;
    two.manaCost = 2;
    four.manaCost = 4;
    using Deck = std::optional<std::vector<const CardDescription*>>;
    EXPECT_EQ(PlayerProfileUI::AverageManaCost(Deck{{&one, &two, &four}}), "2.3");
    // 6 / 2 is a whole number, and the decimal is still written.
    EXPECT_EQ(PlayerProfileUI::AverageManaCost(Deck{{&two, &four}}), "3.0");
    // An exact half rounds up: 9 / 4 = 2.25 reads 2.3, 1 / 4 = 0.25 reads 0.3.
    CardDescription zero;
    EXPECT_EQ(PlayerProfileUI::AverageManaCost(Deck{{&one, &two, &two, &four}}), "2.3");
    // The three cards without a set cost count as 0 but still count as cards: the 1 is divided by
    // 4.
    EXPECT_EQ(PlayerProfileUI::AverageManaCost(Deck{{&one, &zero, &zero, &zero}}), "0.3");
    // The vector type is spelled out so that the optional holds an empty deck, as opposed to
    // holding nothing, which the next line covers.
    EXPECT_EQ(PlayerProfileUI::AverageManaCost(Deck{std::vector<const CardDescription*>{}}), "?");
    EXPECT_EQ(PlayerProfileUI::AverageManaCost(std::nullopt), "?");
}

TEST_F(PlayerProfileTest, TheRatingPanelShowsTheGoalsRewardsAndHidesAnUnknownRating)
{
    SceneObject& panel = engine->CreateObject("Rating");
    panel.SetActive(false);
    auto& widget = panel.Add<PlayerLeagueWidget>();
    widget.ratingText = Label(panel, "Rating");
    SceneObject& canvas = engine->CreateObject("Items", &panel.GetTransform());
    // Five slots for three rewards, so the test sees both that the used slots are shown and that
    // the spare ones are hidden.
    for (int i = 0; i < 5; ++i)
        engine->CreateObject("Slot" + std::to_string(i), &canvas.GetTransform()).Add<IconCountItem_Canvas>();
    widget.itemsCanvas = canvas;
    SceneObject& claim = engine->CreateObject("Claim", &panel.GetTransform());
    claim.Add<Button>();
    widget.claimButton = claim;
    SceneObject& barObject = engine->CreateObject("Bar", &panel.GetTransform());
    widget.progressBar = barObject.Add<ProgressBar>();
    panel.SetActive(true);

    // The progress points to this local tier, so no frame may run once the test body has ended.
    RatingTier goal;
    goal.rating = 1500;
    goal.reward = {{"Gold", 50}, {"Dust", 5}, {"Gems", 1}};
    // The step runs from 1000 to the goal's 1500. At a rating of 1250 the bar has a maximum of
    // 1500 - 1000 = 500 and a value of 1250 - 1000 = 250.
    tiers.progress = {&goal, 1000, 0, &bronze};
    Player::MyData().SetRating(1250);
    Frame();
    Frame();
    EXPECT_EQ(TextOf(widget.ratingText), "1250");
    std::string shown;
    // One digit per slot in child order, so a failure shows which slots were wrong.
    for (int i = 0; i < 5; ++i)
        shown += canvas.GetTransform().GetChild(i)->Owner().ActiveSelf() ? '1' : '0';
    EXPECT_EQ(shown, "11100");
    EXPECT_FLOAT_EQ(widget.progressBar->Maximum(), 500);
    EXPECT_FLOAT_EQ(widget.progressBar->Value(), 250);
    // No reward is available yet, so there is nothing to claim.
    EXPECT_FALSE(claim.ActiveSelf());

    tiers.progress.availableRewardsCount = 2;
    // A negative rating stands for an unknown one. The claim button does not depend on it: the
    // text disappears while the two available rewards bring the button up in the same frame.
    Player::MyData().SetRating(-1);
    Frame();
    EXPECT_FALSE(widget.ratingText->ActiveSelf());
    EXPECT_TRUE(claim.ActiveSelf());
}

// Starts with neither a quest nor awards, the state in which the panel shows its loading text.
class FakeSeason final : public SeasonQuestsController {
public:
    int RewardsCount() const override { return rewards; }
    std::optional<Quest> CurrentQuest() const override { return quest; }
    const std::map<std::string, GameItemCount, std::less<>>& Awards() const override { return awards; }
    std::string SeasonDisplayName() const override { return "Season.First"; }
    int rewards = 0;
    std::optional<Quest> quest;
    std::map<std::string, GameItemCount, std::less<>> awards;
};

TEST_F(PlayerProfileTest, TheSeasonPanelWaitsForItsAwardsAndShowsLoadingWithoutAQuest)
{
    FakeSeason season;
    // The fixture neither sets nor clears this service, so the test does both itself, and clears
    // it while the local object still exists.
    SeasonQuestsController::SetCurrent(&season);
    SceneObject& panel = engine->CreateObject("Season");
    panel.SetActive(false);
    auto& widget = panel.Add<SeasonQuestsWidget>();
    SceneObject& info = engine->CreateObject("Info", &panel.GetTransform());
    SceneObject& loading = engine->CreateObject("Loading", &panel.GetTransform());
    SceneObject& rewards = engine->CreateObject("Rewards", &panel.GetTransform());
    SceneObject& barObject = engine->CreateObject("Bar", &panel.GetTransform());
    widget.seasonInfo = info;
    widget.loadingText = loading;
    widget.rewardsCanvas = rewards;
    widget.progressBar = barObject.Add<ProgressBar>();
    panel.SetActive(true);

    Frame();
    EXPECT_FALSE(info.ActiveSelf());
    EXPECT_TRUE(loading.ActiveSelf());

    // An award the list lacks: the panel stays as it was.
    season.quest = SeasonQuestsController::Quest{"base-1", "pass-1", 3, 5, 2};
    // The quest names two awards, "base-1" and "pass-1", and only the first is listed yet, so the
    // panel must keep its loading text.
    season.awards = {{"base-1", {"Gold", 20}}};
    Frame();
    EXPECT_FALSE(info.ActiveSelf());
    EXPECT_TRUE(loading.ActiveSelf());

    // With both awards known, the next frame swaps the loading text for the info and the rewards.
    season.awards.emplace("pass-1", GameItemCount{"Gems", 2});
    Frame();
    EXPECT_TRUE(info.ActiveSelf());
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_TRUE(rewards.ActiveSelf());
    EXPECT_FLOAT_EQ(widget.progressBar->Maximum(), 5);
    // The value is set before the maximum: cut to the old maximum for one frame.
    Frame();
    EXPECT_FLOAT_EQ(widget.progressBar->Value(), 3);
    SeasonQuestsController::SetCurrent(nullptr);
}

// The menu's services make themselves current while they live: one that goes while current must
// leave none behind for the widgets and the profile to call into; one that was replaced must not
// clear its successor.
template <class Service, class Fake>
void ExpectCurrentEndsWithIt()
{
    // First case: the service is destroyed while it is current, and Current must then be null and
    // not a dangling pointer.
    auto first = std::make_unique<Fake>();
    Service::SetCurrent(first.get());
    first.reset();
    EXPECT_EQ(Service::Current(), nullptr);
    auto old = std::make_unique<Fake>();
    Fake next;
    // Second case: the older service has already been replaced when it goes. Its destructor may
    // clear the current one only if that is still itself.
    Service::SetCurrent(old.get());
    Service::SetCurrent(&next);
    old.reset();
    EXPECT_EQ(Service::Current(), &next);
    // The successor is a local object, so it is taken out before the function returns.
    Service::SetCurrent(nullptr);
}

TEST(MenuServices, ACurrentServiceThatGoesLeavesNoneCurrent)
{
    ExpectCurrentEndsWithIt<RatingTiersController, FakeTiers>();
    ExpectCurrentEndsWithIt<SeasonQuestsController, FakeSeason>();
    ExpectCurrentEndsWithIt<IMenuShell, FakeShell>();
}

} // namespace
} // namespace qel::test
