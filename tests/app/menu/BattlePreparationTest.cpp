/*
 * Checks the way from the arena's buttons to a battle: the quick match, the preparation screen,
 * saving a template deck, the remembered deck and the look taken into battle. The fixture builds
 * the menu from small prefabs and puts fake decks behind the game's deck interfaces. Hooks replace
 * the real search, training and error display and write into lists, and the fake decks log their
 * saves, so a test clicks a button, pumps the pending work and compares the lists. Decks and
 * stored records that must be known at start are set before OpenMenu.
 */
#include "app/flow/GameController.h"
#include "app/menu/DeckCarouselUI.h"
#include "app/menu/DeckWidgetUI.h"
#include "app/menu/arena/ArenaScreenUI.h"
#include "app/menu/prep/BattleContext.h"
#include "app/menu/prep/PrepareForBattleUI.h"
#include "app/menu/shell/FirstScreenController.h"
#include "app/state/decks/IDeck.h"
#include "app/state/decks/IDeckContext.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/storage/DictionaryStorage.h"
#include "foundation/storage/LocalStorage.h"
#include "net/holder/Player.h"
#include "rules/board/PlayerData.h"
#include "app/state/IDefaultLooks.h"
#include "foundation/data/GameItemExtended.h"
#include "rules/cards/CardDescription.h"
#include "ui/controls/ToggleButton.h"
#include "ui/facade/UIGameInfo.h"

#include "ui/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

// A deck whose save (SetCards of an unsaved one) is answered by the test: `serverLog` records
// what reached the "server" and in which order.
class FakeDeck final : public IDeck {
public:
    // The cards and the log are plain pointers owned by the fixture, so both must outlive the
    // deck's use.
    FakeDeck(std::string id, std::string name, std::vector<const CardDescription*> cards, bool valid,
             std::vector<std::string>* serverLog)
        : _id(std::move(id)), _name(std::move(name)), _cards(std::move(cards)), _valid(valid), _log(serverLog)
    {
    }
    const std::string& Id() const override { return _id; }
    const std::string& Name() const override { return _name; }
    const std::string& PresetId() const override { return _preset; }
    const std::vector<const CardDescription*>& Cards() const override { return _cards; }
    const CardDescription* MainCard() const override { return nullptr; }
    const AvatarItem* Avatar() const override { return avatar; }
    const BattlegroundSkinItem* BattlegroundSkin() const override { return nullptr; }
    const std::optional<std::vector<const EmoteItem*>>& Emotes() const override { return _emotes; }
    Task<void> Delete() override { co_return; }
    Task<void> SetName(std::string) override { co_return; }
    // An unsaved deck logs a create, takes the id 501 and then logs its cards; a deck with an id
    // logs only the cards. The log holds the number of cards passed in, while the deck's own list
    // stays as it was.
    Task<void> SetCards(std::vector<const CardDescription*> cards) override
    {
        // Checked before anything is logged or changed, so a failed save leaves the deck without
        // an id. As this is a coroutine, the exception goes into the task and not straight out of
        // the call.
        if (failSave)
            throw GameException(GameError("deck.create failed"));
        if (_id.empty()) {
            _log->push_back("deck.create");
            _id = "501";
        }
        _log->push_back("deck.setCards " + std::to_string(cards.size()));
        co_return;
    }
    Task<void> SetMainCard(const CardDescription*) override { co_return; }
    Task<void> RemoveMainCard() override { co_return; }
    Task<void> SetAvatar(const AvatarItem*) override { co_return; }
    Task<void> RemoveAvatar() override { co_return; }
    Task<void> SetBattlegroundSkin(const BattlegroundSkinItem*) override { co_return; }
    Task<void> RemoveBattlegroundSkin() override { co_return; }
    Task<void> SetEmotes(std::vector<const EmoteItem*>) override { co_return; }
    Task<void> RemoveEmotes() override { co_return; }
    bool NeedSave(const std::vector<const CardDescription*>&) const override { return false; }
    bool IsValid() const override { return _valid; }

    bool failSave = false;
    const AvatarItem* avatar = nullptr;

private:
    std::string _id, _name, _preset;
    std::vector<const CardDescription*> _cards;
    // Stays unset, which tells the caller that the deck has no emotes of its own; an empty list
    // would be a different answer.
    std::optional<std::vector<const EmoteItem*>> _emotes;
    bool _valid;
    std::vector<std::string>* _log;
};

// Tests edit the two public lists directly to choose what the player owns and which templates are
// offered.
class FakeDecks final : public IDeckContext, public IPredefinedDecksContext {
public:
    const std::vector<std::shared_ptr<IDeck>>& GetList() const override { return server; }
    // Gives no deck. In these tests a template becomes a saved deck through its own SetCards.
    Task<std::shared_ptr<IDeck>> Create(std::string) override { co_return nullptr; }
    bool Ready() const override { return true; }
    std::vector<std::shared_ptr<IDeck>> GetPredefinedDecks() const override { return templates; }
    Task<void> DeletePredefinedDeck(std::string) override { co_return; }

    std::vector<std::shared_ptr<IDeck>> server;
    std::vector<std::shared_ptr<IDeck>> templates;
};

// Reads the templates from FakeDecks at each call, so a template added after the menu has opened
// is still found. It holds only a reference, so the decks object must live at least as long.
class FakeTemplates final : public IPredefinedDecksContext {
public:
    explicit FakeTemplates(FakeDecks& decks) : _decks(decks) {}
    std::vector<std::shared_ptr<IDeck>> GetPredefinedDecks() const override { return _decks.templates; }
    Task<void> DeletePredefinedDeck(std::string) override { co_return; }
    bool Ready() const override { return true; }

private:
    FakeDecks& _decks;
};

// The menu with its shell, the battle context and its preparation screen (a carousel of five
// slots, a single tile, arrows, the check box and the start buttons), and the arena screen.
class BattlePreparationTest : public test::WindowFixture, public ::testing::Test {
protected:
    BattlePreparationTest()
    {
        // These names are the component types that the prefab texts below refer to.
        Use<FirstScreenController>("FirstScreenController");
        Use<BattleContext>("BattleContext");
        Use<PrepareForBattleUI>("PrepareForBattleUI");
        Use<DeckCarouselUI>("DeckCarouselUI");
        Use<DeckWidgetUI>("DeckWidgetUI");
        Use<ArenaScreenUI>("ArenaScreenUI");
        Use<CheckBox>("CheckBox");
        GameContext& context = GameContext::Instance();
        // Stored records go to a dictionary in memory, so a test can save one before the menu
        // opens and read it back later.
        context.Add<ILocalStorage>(std::make_shared<DictionaryStorage>(records));
        decks = std::make_shared<FakeDecks>();
        context.Add<IDeckContext>(decks);
        context.Add<IPredefinedDecksContext>(std::make_shared<FakeTemplates>(*decks));
        for (int i = 0; i < 10; ++i) {
            auto card = std::make_shared<CardDescription>();
            card->uniqueKind = "card" + std::to_string(i);
            // The costs run 1, 2, 3, 4 and start again: card3 costs 4, card4 costs 1 and card9
            // costs 2. No card costs zero.
            card->manaCost = static_cast<std::uint8_t>(i % 4 + 1);
            cards.push_back(card);
        }
        assets->Set("prefabs/Tile.json", R"({"name": "Tile", "components": [{"type": "DeckWidgetUI"}]})");
        // The component's fields name children of the same prefab, so a renamed child must be
        // renamed in both places. The carousel makes its tiles from the Tile prefab set above.
        assets->Set("prefabs/Prepare.json", R"({"name": "Prepare",
            "components": [{"type": "PrepareForBattleUI", "deckCarousel": "Carousel", "singleDeck": "Single",
                "leftButton": "Left", "rightButton": "Right", "useDeckCustomization": "Check",
                "battleButton": "Battle", "trainingButton": "Training", "backButton": "Back"}],
            "children": [
                {"name": "Carousel", "components": [{"type": "DeckCarouselUI", "elementTemplate": "prefabs/Tile",
                    "positions": ["S0", "S1", "S2", "S3", "S4"], "tweenTime": 0.1}],
                 "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"}]},
                {"name": "Single", "components": [{"type": "DeckWidgetUI"}]},
                {"name": "Left", "components": [{"type": "Button"}]},
                {"name": "Right", "components": [{"type": "Button"}]},
                {"name": "Check", "components": [{"type": "CheckBox"}]},
                {"name": "Battle", "components": [{"type": "Button"}]},
                {"name": "Training", "components": [{"type": "Button"}]},
                {"name": "Back", "components": [{"type": "Button"}]}]})");
        assets->Set("prefabs/Arena.json", R"({"name": "Arena",
            "components": [{"type": "ArenaScreenUI", "battleButton": "Battle", "trainingButton": "Training"}],
            "children": [{"name": "Battle", "components": [{"type": "Button"}]},
                         {"name": "Training", "components": [{"type": "Button"}]}]})");
        // Ties the prefabs together: the shell opens the arena for its Main mode, and the context
        // makes the preparation screen from its own template.
        assets->Set("prefabs/Shell.json", R"({"name": "Shell",
            "components": [{"type": "FirstScreenController", "defaultMode": "Main",
                "screens": [{"mode": "Main", "template": "prefabs/Arena"}]}],
            "children": [{"name": "Context", "components": [{"type": "BattleContext", "screenTemplate": "prefabs/Prepare"}]}]})");
        info = &engine->CreateObject("GameInfo").Add<UIGameInfo>();
        // Zero games makes a new player, which the quick match needs; tests that want another
        // count set it themselves.
        Player::MyData().SetGamesCount(0);
    }
    // The player data outlives the fixture, so the count is reset for the next test.
    ~BattlePreparationTest() override { Player::MyData().SetGamesCount(0); }

    // Makes the menu; the stored record is read when the context starts.
    void OpenMenu()
    {
        shell = engine->Instantiate("prefabs/Shell")->Get<FirstScreenController>();
        // Fixed answers stand in for the sign-in checks, and they are in place before the first
        // frame starts the shell.
        shell->SetSignInHooks({[] { return false; }, [] { return true; }, [] { return false; },
                               [] { return std::make_shared<AsyncOpResult>(); }, [] { return true; }});
        Frame();
        // Looked up only after the frame above, when the components have started.
        context = shell->Owner().Find("Context")->Get<BattleContext>();
        BattleContext::Hooks hooks;
        // Records the choice and the deck id as one text: a search without customization for deck
        // 100 becomes "plain 100".
        hooks.findMatch = [this](bool useCustomization, const std::string& id) {
            searches.push_back(std::string(useCustomization ? "custom " : "plain ") + id);
        };
        hooks.startBotBattle = [this](const auto& deck, const BattleCustomization&, const AIBotConfig&) {
            // Only the number of cards is kept, which is enough to show that a training started
            // and with a full deck.
            trainings.push_back(deck.size());
        };
        hooks.showError = [this](const std::string& text) { errors.push_back(text); };
        context->SetHooks(hooks);
        arena = shell->ScreenOf(MenuMode::Main)->Get<ArenaScreenUI>();
        // The arena gets the same search hook as the context, so a search lands in one list
        // whichever of them starts it.
        arena->SetHooks({{}, hooks.findMatch});
    }
    // Each deck holds all ten fixture cards, which is why a save logs "deck.setCards 10". Without
    // an id it plays the part of a template that has not been saved yet.
    std::shared_ptr<FakeDeck> Deck(std::string id, std::string name, bool valid = true)
    {
        std::vector<const CardDescription*> list;
        for (const auto& card : cards)
            list.push_back(card.get());
        return std::make_shared<FakeDeck>(std::move(id), std::move(name), std::move(list), valid, &serverLog);
    }
    // Preparing a deck is a coroutine, whose steps may need several turns of the main thread.
    // Three rounds of dispatcher and frame let work queued in one round go on in the next.
    void Pump()
    {
        for (int i = 0; i < 3; ++i) {
            dispatcher.Update();
            Frame();
        }
    }
    // Expects a direct hit: the named object must exist and carry a Button, as neither pointer is
    // checked.
    Button& ButtonOf(SceneObject& root, const char* name) { return *root.Find(name)->Get<Button>(); }

    VantorMainThreadDispatcher dispatcher;
    DictionaryStorage::Map records;
    std::shared_ptr<FakeDecks> decks;
    std::vector<std::shared_ptr<CardDescription>> cards;
    UIGameInfo* info = nullptr;
    FirstScreenController* shell = nullptr;
    BattleContext* context = nullptr;
    ArenaScreenUI* arena = nullptr;
    std::vector<std::string> searches, errors, serverLog;
    std::vector<std::size_t> trainings;
};

// The first case meets all the conditions and each of the others breaks exactly one: the games
// played, the number of decks or the deck's validity. Without the quick match the same button
// opens the preparation screen.
TEST_F(BattlePreparationTest, TheQuickMatchIsForANewPlayerWithExactlyOneValidDeck)
{
    struct Case {
        const char* name;
        int games;
        std::vector<bool> decks; // validity of each
        bool quick;
    };
    const Case cases[] = {
        {"new player, one valid deck", 0, {true}, true},
        {"one game played", 1, {true}, false},
        {"two decks", 0, {true, true}, false},
        {"one invalid deck", 0, {false}, false},
    };
    OpenMenu();
    // All cases share one menu, so each begins by clearing the searches and decks and going back
    // to Main; otherwise the mode left by the case before would decide the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        searches.clear();
        decks->server.clear();
        for (std::size_t i = 0; i < c.decks.size(); ++i)
            decks->server.push_back(Deck(std::to_string(100 + i), "Deck", c.decks[i]));
        Player::MyData().SetGamesCount(c.games);
        shell->SetMode(MenuMode::Main);
        ButtonOf(arena->Owner(), "Battle").DispatchClickEvent();
        Pump();
        if (c.quick) {
            EXPECT_EQ(searches, std::vector<std::string>{"plain 100"}) << "without customization";
            EXPECT_EQ(shell->Mode(), MenuMode::Main);
        } else {
            EXPECT_TRUE(searches.empty());
            EXPECT_EQ(shell->Mode(), MenuMode::PrepareForBattle);
        }
    }
}

TEST_F(BattlePreparationTest, AQuickMatchWithATemplateDeckSavesItFirst)
{
    OpenMenu();
    // The server list stays empty, so the template is the only deck there is. The search needs an
    // id, which the template gets only through its save.
    decks->templates.push_back(Deck("", "Starter"));
    ButtonOf(arena->Owner(), "Battle").DispatchClickEvent();
    Pump();
    EXPECT_EQ(serverLog, (std::vector<std::string>{"deck.create", "deck.setCards 10"}));
    EXPECT_EQ(searches, std::vector<std::string>{"plain 501"}) << "the search names the saved deck";
}

TEST_F(BattlePreparationTest, WithoutDecksOnlyTheNoDecksMessageShows)
{
    OpenMenu();
    ButtonOf(arena->Owner(), "Training").DispatchClickEvent();
    // Checked without pumping, so the message must come during the click itself. The expected text
    // goes through the same localization lookup and does not depend on the language.
    EXPECT_EQ(errors, std::vector<std::string>{LocalizationService::Instance().GetValue(BattleContext::NoDecksMessage)});
    EXPECT_EQ(shell->Mode(), MenuMode::Main);
}

TEST_F(BattlePreparationTest, TheScreenOpensOnTheLastDeckAndTheTemplateIsSavedBeforeItIsRemembered)
{
    // Must come before OpenMenu, because the context reads the record when it starts.
    LocalStorage::SaveData(BattleContext::Data{"102"}, BattleContext::LocalStorageKey);
    // Two saved decks and one template make three to choose from, so the carousel is shown and not
    // the single tile.
    decks->server = {Deck("101", "First"), Deck("102", "Second")};
    decks->templates = {Deck("", "Starter")};
    OpenMenu();
    ASSERT_EQ(context->LastDeck(), std::optional<std::string>("102"));

    ButtonOf(arena->Owner(), "Training").DispatchClickEvent();
    ASSERT_EQ(shell->Mode(), MenuMode::PrepareForBattle);
    PrepareForBattleUI& screen = *context->Screen();
    EXPECT_TRUE(screen.Owner().ActiveSelf());
    Frame();
    // The second deck is selected because its id, 102, is the one in the record; the first in the
    // list would be "First".
    EXPECT_EQ(screen.GetSelected().name, "Second");
    EXPECT_TRUE(screen.deckCarousel->Owner().ActiveSelf());
    EXPECT_FALSE(screen.singleDeck->Owner().ActiveSelf());

    // Roll to the template deck and train with it.
    ButtonOf(screen.Owner(), "Right").DispatchClickEvent();
    Frame();
    EXPECT_EQ(screen.GetSelected().name, "Starter");
    ButtonOf(screen.Owner(), "Training").DispatchClickEvent();
    Pump();
    // The save comes first and gives the deck its id; the training then gets its ten cards.
    EXPECT_EQ(serverLog, (std::vector<std::string>{"deck.create", "deck.setCards 10"}));
    EXPECT_EQ(trainings, std::vector<std::size_t>{10});
    EXPECT_EQ(context->LastDeck(), std::optional<std::string>("501"));
    // The new id must be both in the context and in the stored record, so that the next start
    // finds it.
    EXPECT_EQ(LocalStorage::LoadData<BattleContext::Data>(BattleContext::LocalStorageKey)->lastDeck, "501");

    // Back returns to the arena.
    ButtonOf(screen.Owner(), "Back").DispatchClickEvent();
    EXPECT_EQ(shell->Mode(), MenuMode::Main);
}

TEST_F(BattlePreparationTest, AnInvalidOrUnsavableDeckNeverStartsABattle)
{
    OpenMenu();
    auto invalid = Deck("101", "Broken", false);
    auto unsavable = Deck("", "Starter");
    unsavable->failSave = true;
    // Three ways to fail: no deck at all, a deck that is not valid, and a valid one whose save
    // throws.
    for (const auto& deck : {std::shared_ptr<FakeDeck>(), invalid, unsavable}) {
        // Starts as true, so a false below proves that the coroutine ran to its end and wrote the
        // answer.
        bool result = true;
        // The lambda takes its values as parameters because those are copied into the coroutine's
        // frame. Captures would live in the temporary lambda, which is gone once this statement
        // ends.
        Spawn(MainThread(), [](BattleContext* context, std::shared_ptr<IDeck> deck, bool* out) -> Task<void> {
            *out = co_await context->PrepareDeck(deck);
        }(context, deck, &result));
        // Finishes the coroutine while result is still in scope, as it writes through a pointer to
        // it.
        Pump();
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Something went really wrong - deck is null!",
                                                LocalizationService::Instance().GetValue(BattleContext::InvalidDeckMessage)}))
        << "a failed save has no message of its own";
    // None of the three decks may be remembered, not even the valid one that could not be saved.
    EXPECT_FALSE(context->LastDeck());
}

TEST_F(BattlePreparationTest, TheBattleLookIsTheDecksOwnOnlyWhenAskedAndWhereTheDeckHasOne)
{
    // The player's default looks, used where the deck has none or where its own are not asked for.
    struct Defaults final : IDefaultLooks {
        std::string AvatarId() const override { return "av-default"; }
        std::string BattlegroundSkinId() const override { return ""; }
        std::optional<std::vector<std::string>> EmoteIds() const override { return std::vector<std::string>{"wave"}; }
    };
    GameContext::Instance().Add<IDefaultLooks>(std::make_shared<Defaults>());
    OpenMenu();
    // The part from the # on is not shown in battle: "Ada#4411" becomes "Ada".
    Player::MyData().SetName("Ada#4411");
    AvatarItem knight;
    knight.uniqueKind = "av-knight";
    auto deck = Deck("101", "First");
    // The deck keeps only a pointer, so the avatar has to stay alive through both calls below.
    deck->avatar = &knight;

    // Each part of the look is chosen on its own: the avatar comes from the deck, while the emotes
    // fall back to the default "wave".
    const BattleCustomization own = context->GetCustomization(true, *deck);
    EXPECT_EQ(own.name, "Ada");
    EXPECT_EQ(own.avatar, "av-knight");
    EXPECT_EQ(own.emotes, std::vector<std::string>{"wave"}) << "the deck has no emotes of its own";
    EXPECT_EQ(own.battlegroundSkin, "");

    // The same deck again with customization off: its knight is passed over for the default
    // avatar.
    const BattleCustomization plain = context->GetCustomization(false, *deck);
    EXPECT_EQ(plain.avatar, "av-default");
    // The fixture resets only the games count, so the shared player name is cleared here.
    Player::MyData().SetName("");
}

} // namespace
} // namespace qel
