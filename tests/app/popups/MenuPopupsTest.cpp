// The menu popups on in-memory templates (fake texts, real kit controls): what the settings
// popup shows in a battle and in the menu, the settings it follows, the language choice, the
// name change and its single cancel call, the opponent search clock, the cloud-save
// disconnection and the currency choice.
#include "ui/support/FrameworkFakes.h"
#include "ui/support/WindowFixture.h"

#include "app/flow/IFindMatchControl.h"
#include "app/popups/CurrencySelectPopupUI.h"
#include "app/popups/DisconnectCloudSavePopupUI.h"
#include "app/popups/GameItemBuyPanel.h"
#include "app/popups/NameChangePopupUI.h"
#include "app/popups/OpponentSearchPopupUI.h"
#include "app/popups/SelectLangPopupUI.h"
#include "app/popups/SettingsPopupUI.h"
#include "app/settings/PlayerGameSettings.h"
#include "app/state/ChangeNick.h"
#include "app/state/ISupportNotification.h"
#include "app/state/ITutorialControl.h"
#include "engine/text/LocalizeTextComponent.h"
#include "engine/views/ITextInput.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/storage/DictionaryStorage.h"
#include "net/holder/Player.h"
#include "rules/presentation/ShopController.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "ui/controls/RadioSelection.h"
#include "ui/controls/ToggleButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the field's content in a public member, so a test reads what a popup wrote and "types" by
// assigning to it. Focus() counts its calls instead of setting a flag, which lets a test tell one
// focus from repeated ones.
class FakeTextInput final : public Component, public ITextInput {
public:
    const std::string& InputText() const override { return text; }
    void SetInputText(std::string value) override { text = std::move(value); }
    void Focus() override { ++focused; }
    std::string text;
    int focused = 0;
};

// Records the calls in order, so one ElementsAre check covers both which action ran and when.
// Skip() and Restart() leave running as it is; only the test changes it.
class FakeTutorial final : public ITutorialControl {
public:
    bool IsRunning() const override { return running; }
    void Skip() override { calls.push_back("skip"); }
    void Restart() override { calls.push_back("restart"); }
    bool running = false;
    std::vector<std::string> calls;
};

class FakeSupport final : public ISupportNotification {
public:
    bool HasUnreadAnswer() const override { return unread; }
    bool unread = false;
};

// CancelFindMatch() counts even while canCancel is false. A count of 0 after a click therefore
// shows that the popup's button held the call back, not that the fake refused it.
class FakeSearch final : public IFindMatchControl {
public:
    bool CanCancelMM() const override { return canCancel; }
    void CancelFindMatch() override { ++cancels; }
    bool canCancel = false;
    int cancels = 0;
};

// Only Surrender() leaves a trace. The result objects passed in are never completed, so a popup
// tested against this fake has to close without waiting for an answer from the server.
class FakeBattle final : public IBattleServerInterface {
public:
    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override {}
    void PlayCard(const Card&, const GameEntity*, std::shared_ptr<IServerCallResult>) override {}
    void EndTurn(int, std::shared_ptr<IServerCallResult>) override {}
    void Mulligan(const Hero&, const Card*, std::shared_ptr<IServerCallResult>) override {}
    void Surrender(std::shared_ptr<IServerCallResult>) override { ++surrenders; }
    void SendUserMessage(const std::string&, std::shared_ptr<IServerCallResult>) override {}
    ServerState GetState() override { return ServerState::Connected; }
    std::string GetBattleId() override { return "b1"; }
    void Dispose() override {}
    void Reconnect() override {}
    int surrenders = 0;
};

// The cost is a list because an offer may carry several prices; the currency test relies on this
// to show that a panel takes only the first.
class Offer final : public CurrentShopOffer {
public:
    Offer(std::string id, std::vector<GameItemCount> cost) : _id(std::move(id)), _cost(std::move(cost)) {}
    std::string OfferId() const override { return _id; }
    std::vector<GameItemCount> Cost() const override { return _cost; }

private:
    std::string _id;
    std::vector<GameItemCount> _cost;
};

// Builds one button object as JSON. "Label" and "Badge" in the Button component are the names of
// its two children, so a child and its reference must be renamed together. std::to_string writes
// fixed decimals, e.g. 3 becomes 3.000000, which is still a valid JSON number.
std::string ButtonJson(const char* name, float x, float y)
{
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
             {"type": "Button", "text": "Label", "collider2d": ".", "notification": "Badge"}],
           "children": [{"name": "Label", "components": [{"type": "FakeText"}]}, {"name": "Badge"}]})";
}

std::string CheckJson(const char* name)
{
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "CheckBox"}], "children": [{"name": "Check"}]})";
}

// Wraps children in a popup root. The component string must be one complete JSON object, because
// it is pasted in front of the SortGroup entry, and each child must be one too.
std::string Window(const char* name, const std::string& component, const std::vector<std::string>& children)
{
    std::string list;
    // The comma goes in front of an entry and only once the list has content: {A, B} gives "A,B",
    // and no children gives an empty array. There is never a trailing comma, which JSON does not
    // allow.
    for (const auto& c : children)
        list += (list.empty() ? "" : ",") + c;
    return std::string(R"({"name": ")") + name + R"(", "components": [)" + component +
           R"(, {"type": "SortGroup"}], "children": [)" + list + "]}";
}

// Each test gets new fakes, templates and records, but the game context, the player settings, the
// battle server and the in-battle query are reached through statics and outlive a test. The
// constructor sets up what it needs of them, and the destructor takes back what must not leak into
// the next test.
class MenuPopupsTest : public ::testing::Test, protected WindowFixture {
protected:
    MenuPopupsTest()
    {
        // The string is the "type" that the templates below use for the class. A component added
        // to a template needs its registration here.
        Use<CheckBox>("CheckBox");
        Use<RadioButton>("RadioButton");
        Use<RadioSelection>("RadioSelection");
        Use<FakeTextInput>("FakeTextInput");
        Use<LocalizeTextComponent>("LocalizeTextComponent");
        Use<SettingsPopupUI>("SettingsPopupUI");
        Use<SelectLangPopupUI>("SelectLangPopupUI");
        Use<NameChangePopupUI>("NameChangePopupUI");
        Use<OpponentSearchPopupUI>("OpponentSearchPopupUI");
        Use<DisconnectCloudSavePopupUI>("DisconnectCloudSavePopupUI");
        Use<CurrencySelectPopupUI>("CurrencySelectPopupUI");
        Use<GameItemBuyPanel>("GameItemBuyPanel");
        // The localization service is a singleton, so the static initializer adds the table once
        // per process, when the first fixture is built, and not again for every test. The "Test::"
        // rows have a {0} slot, which shows whether a popup passes its argument on to the text.
        static const bool texts = [] {
            LocalizationService::Instance().Add(std::make_unique<Database>(Database::Table{
                {"en",
                 {{"SettingsPopupUI::Button::SkipTutorial", "Skip tutorial"},
                  {"SettingsPopupUI::Button::PlayTutorial", "Play tutorial"},
                  {"SettingsPopupUI::Button::Connect", "Connect"},
                  {"SettingsPopupUI::Button::Disconnect", "Disconnect"},
                  {"Test::Disconnect::Header", "Leave {0}?"},
                  {"Test::Disconnect::Text", "Your progress stays saved with {0}."},
                  {"Test::Currency::Title", "Buy {0}"}}}}));
            return true;
        }();
        (void)texts;
        // Set for each test, unlike the table, because the service outlives the fixture and every
        // expected text below comes from the "en" rows.
        LocalizationService::Instance().SetLanguage("en");
        // The context receives the same shared objects that the fixture holds. A test can
        // therefore change a fake while a popup is open and see the popup react.
        GameContext::Instance().Add<ILocalStorage>(storage);
        GameContext::Instance().Add<ITutorialControl>(tutorial);
        GameContext::Instance().Add<ISupportNotification>(support);
        GameContext::Instance().Add<IFindMatchControl>(search);
        PlayerGameSettings::Reset();
        // The lambda reads the member when it is called, so a test only has to flip inBattle. It
        // holds this, so the destructor has to clear it.
        SettingsPopupUI::SetInBattleQuery([this] { return inBattle; });

        // Keys such as "surrenderButton" name a field of the popup, and the values name a child
        // object. The path has the .json ending here, while the facade paths further down leave it
        // out.
        assets->Set("prefabs/Popups/SettingsPopup.json",
                    Window("SettingsPopup", R"({"type": "SettingsPopupUI", "surrenderButton": "Surrender",
                             "languageButton": "Language", "tutorialButton": "Tutorial", "supportButton": "Support",
                             "googlePlayButton": "GooglePlay", "soundEffectsCheckbox": "Sound",
                             "musicCheckbox": "Music", "autoTurnEndCheckbox": "AutoTurnEnd"})",
                           {ButtonJson("Surrender", -3, 2), ButtonJson("Language", 0, 2), ButtonJson("Tutorial", 3, 2),
                            ButtonJson("Support", -3, -2), ButtonJson("GooglePlay", 0, -2), CheckJson("Sound"),
                            CheckJson("Music"), CheckJson("AutoTurnEnd")}));
        // The names of the radio buttons are the language codes themselves. The popup matches them
        // with the stored "lang" value and stores the name of the picked one, so they are data and
        // not free labels.
        assets->Set("prefabs/Popups/SelectLangPopup.json",
                    Window("SelectLangPopup", R"({"type": "SelectLangPopupUI", "ButtonClose": "Close", "Buttons": "Langs"})",
                           {ButtonJson("Close", 3, 3),
                            R"({"name": "Langs", "components": [{"type": "RadioSelection"}], "children": [
                                {"name": "en", "components": [{"type": "RadioButton"}], "children": [{"name": "Check"}]},
                                {"name": "ru", "components": [{"type": "RadioButton"}], "children": [{"name": "Check"}]}]})"}));
        assets->Set("prefabs/Popups/ChangeNickPopup.json",
                    Window("ChangeNickPopup", R"({"type": "NameChangePopupUI", "ButtonOK": "OK", "InputField": "Input"})",
                           {ButtonJson("OK", 0, -2), R"({"name": "Input", "components": [{"type": "FakeTextInput"}]})"}));
        assets->Set("prefabs/Popups/OpponentSearchPopup.json",
                    Window("OpponentSearchPopup",
                           R"({"type": "OpponentSearchPopupUI", "ButtonCancel": "Cancel", "TimeText": "Time"})",
                           {ButtonJson("Cancel", 0, -2), R"({"name": "Time", "components": [{"type": "FakeText"}]})"}));
        // Header and Text each pair a FakeText with a LocalizeTextComponent: the latter holds the
        // key, and the test reads the finished sentence from the former.
        assets->Set("prefabs/Popups/DisconnectCloudSavePopup.json",
                    Window("DisconnectCloudSavePopup",
                           R"({"type": "DisconnectCloudSavePopupUI", "cancelButton": "Cancel",
                               "disconnectButton": "Disconnect", "headerText": "Header", "descriptionText": "Text"})",
                           {ButtonJson("Cancel", 2, -2), ButtonJson("Disconnect", -2, -2),
                            R"({"name": "Header", "components": [{"type": "FakeText"},
                                {"type": "LocalizeTextComponent", "text": "Test::Disconnect::Header"}]})",
                            R"({"name": "Text", "components": [{"type": "FakeText"},
                                {"type": "LocalizeTextComponent", "text": "Test::Disconnect::Text"}]})"}));
        // Both panels use the same child names, "Price" and "Buy", so a test has to reach a button
        // through its panel, as in "Panel2/Buy". The positions -2 and 2 keep the two apart.
        const auto panel = [](const char* name, float x) {
            return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
                   R"(, 0, 0], "components": [{"type": "GameItemBuyPanel", "label": "Price", "buy": "Buy"}],
                   "children": [{"name": "Price", "components": [{"type": "FakeText", "text": "-"}]},)" +
                   ButtonJson("Buy", 0, -1) + "]}";
        };
        assets->Set("prefabs/Popups/CurrencySelectPopup.json",
                    Window("CurrencySelectPopup",
                           R"({"type": "CurrencySelectPopupUI", "panel1": "Panel1", "panel2": "Panel2", "title": "Title"})",
                           {panel("Panel1", -2), panel("Panel2", 2),
                            R"({"name": "Title", "components": [{"type": "FakeText"},
                                {"type": "LocalizeTextComponent", "text": "Test::Currency::Title"}]})"}));
        // The currency popup has no entry here; its test opens it by asset path through
        // ShowWindow.
        facade->SettingsPopup = {"prefabs/Popups/SettingsPopup"};
        facade->SelectLangPopup = {"prefabs/Popups/SelectLangPopup"};
        facade->ChangeNickPopup = {"prefabs/Popups/ChangeNickPopup"};
        facade->OpponentSearchPopup = {"prefabs/Popups/OpponentSearchPopup"};
        facade->DisconnectCloudSavePopup = {"prefabs/Popups/DisconnectCloudSavePopup"};
    }
    ~MenuPopupsTest() override
    {
        // The query captured this fixture. Left in place, it would read a destroyed object the
        // next time a settings popup asks whether a battle is on.
        SettingsPopupUI::SetInBattleQuery({});
        // Drops the fake that a test may have installed, so a later test does not start with a
        // battle server from an earlier one.
        Player::SetBattleServer(nullptr);
        PlayerGameSettings::Reset();
    }
    // Runs one frame before handing the popup over, so tests read it after its first update. The
    // cast to a reference throws std::bad_cast if the window is of another type, which ends the
    // test instead of letting it work on the wrong popup. A test that must control the length of
    // the first frame shows its window directly.
    template <class T>
    T& Shown(QelWindowManager::IWindow* window)
    {
        EXPECT_NE(window, nullptr);
        Frame();
        return dynamic_cast<T&>(*window);
    }
    // The path is relative to the popup's root object, with slashes between the levels.
    static Button& ButtonOf(Component& popup, const char* path) { return *popup.Owner().Find(path)->Get<Button>(); }
    static std::string TextOf(Component& popup, const char* path)
    {
        return popup.Owner().Find(path)->Get<ITextComponent>()->Text();
    }
    static bool IsShown(Component& popup, const char* path) { return popup.Owner().Find(path)->ActiveSelf(); }
    bool IsOpen(Component& popup) { return WindowsUI::GetOpened<QelWindowManager::IWindow>() == dynamic_cast<QelWindowManager::IWindow*>(&popup); }

    // Declared before storage, because members are built in this order and storage is built on it.
    // What the settings save turns up here, so a test can check for a write without asking the
    // storage.
    DictionaryStorage::Map records;
    std::shared_ptr<DictionaryStorage> storage = std::make_shared<DictionaryStorage>(records);
    std::shared_ptr<FakeTutorial> tutorial = std::make_shared<FakeTutorial>();
    std::shared_ptr<FakeSupport> support = std::make_shared<FakeSupport>();
    std::shared_ptr<FakeSearch> search = std::make_shared<FakeSearch>();
    bool inBattle = false;
};

TEST_F(MenuPopupsTest, SettingsShowsSurrenderOnlyInABattleOutsideTheTutorial)
{
    // The rows cover all four combinations. Support depends on the battle alone: it is hidden in
    // one. Surrender needs a battle and no tutorial. The tutorial text depends only on whether the
    // tutorial runs, and its button is disabled in a single case, a battle without a tutorial,
    // where a restart would otherwise be offered mid-fight.
    struct Case {
        bool inBattle, tutorialRuns;
        bool surrender, support;
        Button::ButtonStates tutorialState;
        const char* tutorialText;
    };
    for (const Case c : {Case{false, false, false, true, Button::ButtonStates::Normal, "Play tutorial"},
                         Case{true, false, true, false, Button::ButtonStates::Disabled, "Play tutorial"},
                         Case{true, true, false, false, Button::ButtonStates::Normal, "Skip tutorial"},
                         Case{false, true, false, true, Button::ButtonStates::Normal, "Skip tutorial"}}) {
        // Both inputs are set before the popup is shown, since the row describes what it shows on
        // opening.
        inBattle = c.inBattle;
        tutorial->running = c.tutorialRuns;
        auto& popup = Shown<SettingsPopupUI>(WindowsUI::ShowSettings());
        SCOPED_TRACE(std::string("in battle ") + (c.inBattle ? "yes" : "no") + ", tutorial " + (c.tutorialRuns ? "yes" : "no"));
        EXPECT_EQ(IsShown(popup, "Surrender"), c.surrender);
        EXPECT_EQ(IsShown(popup, "Support"), c.support);
        EXPECT_EQ(ButtonOf(popup, "Tutorial").State(), c.tutorialState);
        EXPECT_EQ(ButtonOf(popup, "Tutorial").Text(), c.tutorialText);
        // No Google Play sign-in on this platform.
        EXPECT_EQ(ButtonOf(popup, "GooglePlay").State(), Button::ButtonStates::Disabled);
        EXPECT_EQ(ButtonOf(popup, "GooglePlay").Text(), "Connect");
        // Each row needs a newly opened popup, so the current one is closed and given a frame
        // before the next round.
        WindowsUI::HideAll();
        Frame();
    }
}

TEST_F(MenuPopupsTest, SettingsCheckBoxesFollowTheSettingsAndTheLanguageIsNamed)
{
    // Only music is changed. The later checks on sound and autoTurnEnd rest on both being on after
    // the Reset() in the fixture's constructor.
    PlayerGameSettings::SetBool("music", false);
    struct Case {
        const char* lang;
        const char* name;
    };
    // "de" and the empty code have no display name, so the button falls back to "Unknown" instead
    // of showing the raw code or nothing.
    for (const Case c : {Case{"ru", "Русский"}, Case{"en", "English"}, Case{"de", "Unknown"}, Case{"", "Unknown"}}) {
        PlayerGameSettings::GetSettings().lang = c.lang;
        auto& popup = Shown<SettingsPopupUI>(WindowsUI::ShowSettings());
        EXPECT_EQ(ButtonOf(popup, "Language").Text(), c.name) << c.lang;
        EXPECT_FALSE(popup.musicCheckbox->IsChecked());
        EXPECT_TRUE(popup.soundEffectsCheckbox->IsChecked());
        WindowsUI::HideAll();
        Frame();
    }
    auto& popup = Shown<SettingsPopupUI>(WindowsUI::ShowSettings());
    // A click flips the value: music goes from off to on, autoTurnEnd from on to off. Sound is not
    // clicked and must stay on, which would reveal a check box wired to the wrong setting.
    popup.musicCheckbox->Click();
    popup.autoTurnEndCheckbox->Click();
    Frame();
    EXPECT_TRUE(PlayerGameSettings::GetBool("music"));
    EXPECT_FALSE(PlayerGameSettings::GetBool("autoTurnEnd"));
    EXPECT_TRUE(PlayerGameSettings::GetBool("sound"));
    // The popup is still open at this point, so the write cannot come from closing it.
    EXPECT_TRUE(records.contains("settings")) << "saved at once";
}

TEST_F(MenuPopupsTest, SettingsButtonsCloseThePopupAndReachTheirServices)
{
    auto battle = std::make_shared<FakeBattle>();
    Player::SetBattleServer(battle);
    inBattle = true;
    auto& inFight = Shown<SettingsPopupUI>(WindowsUI::ShowSettings());
    ButtonOf(inFight, "Surrender").Click();
    Frame();
    EXPECT_EQ(battle->surrenders, 1);
    EXPECT_FALSE(WindowsUI::HasOpenWindows());

    inBattle = false;
    std::vector<std::string> shown;
    // The support button reaches its service by a message on the bus, not by a call on a fake, so
    // the handler has to be in place before the click.
    bus->Subscribe<SupportShow>(IMessagingCenter::Handler<SupportShow>::Keyed(
        this, "support", [&](const SupportShow&) { shown.push_back("support"); }));
    auto& menu = Shown<SettingsPopupUI>(WindowsUI::ShowSettings());
    EXPECT_FALSE(ButtonOf(menu, "Support").ShowNotification());
    // The fake sends no event when this changes. The badge can appear only because the open popup
    // asks again during a frame.
    support->unread = true;
    Frame();
    EXPECT_TRUE(ButtonOf(menu, "Support").ShowNotification());
    ButtonOf(menu, "Support").Click();
    Frame();
    EXPECT_THAT(shown, ElementsAre("support"));
    EXPECT_FALSE(WindowsUI::HasOpenWindows());

    // The same button restarts when no tutorial runs and skips when one does, hence the order
    // "restart", "skip" expected after the loop.
    for (const bool running : {false, true}) {
        tutorial->running = running;
        auto& popup = Shown<SettingsPopupUI>(WindowsUI::ShowSettings());
        ButtonOf(popup, "Tutorial").Click();
        Frame();
        EXPECT_FALSE(WindowsUI::HasOpenWindows());
    }
    EXPECT_THAT(tutorial->calls, ElementsAre("restart", "skip"));

    // The language choice opens over the settings, which stay.
    auto& settings = Shown<SettingsPopupUI>(WindowsUI::ShowSettings());
    ButtonOf(settings, "Language").Click();
    Frame();
    EXPECT_NE(WindowsUI::GetOpened<SelectLangPopupUI>(), nullptr);
    // Comparing addresses shows that this is the same popup, not one closed and opened anew.
    EXPECT_EQ(WindowsUI::GetOpened<SettingsPopupUI>(), &settings);
}

TEST_F(MenuPopupsTest, LanguagePopupSelectsTheStoredCodeAndStoresTheChoice)
{
    PlayerGameSettings::GetSettings().lang = "ru";
    auto& popup = Shown<SelectLangPopupUI>(WindowsUI::ShowSelectLang());
    // An assertion that stops the test, because the next line dereferences the selection.
    ASSERT_NE(popup.Buttons->CurrentSelection(), nullptr);
    EXPECT_EQ(popup.Buttons->CurrentSelection()->Owner().Name(), "ru");
    popup.Owner().Find("Langs/en")->Get<RadioButton>()->Click();
    Frame();
    // Checked before Close is clicked: picking a language stores it by itself, and closing is no
    // confirmation.
    EXPECT_EQ(PlayerGameSettings::GetString("lang"), "en");
    ButtonOf(popup, "Close").Click();
    Frame();
    EXPECT_FALSE(WindowsUI::HasOpenWindows());

    // A code no button names selects nothing and is kept until the player picks one.
    PlayerGameSettings::GetSettings().lang = "de";
    auto& other = Shown<SelectLangPopupUI>(WindowsUI::ShowSelectLang());
    EXPECT_EQ(other.Buttons->CurrentSelection(), nullptr);
    // A further frame, so that a late update which writes an empty or default selection back to
    // the settings would be noticed too.
    Frame();
    EXPECT_EQ(PlayerGameSettings::GetString("lang"), "de");
}

TEST_F(MenuPopupsTest, ClosingTheNamePopupWithoutOkCancelsOnce)
{
    std::vector<std::optional<std::string>> calls;
    // Called without Shown(), whose extra frame would blur the focus timing below. The callback
    // gets a name on OK and nullopt on cancel; a default GameError means the name is accepted.
    auto* window = WindowsUI::ShowChangeNick("Old", std::string("Preset"), [&](const auto& name) {
        calls.push_back(name);
        return GameError();
    });
    ASSERT_NE(window, nullptr);
    auto& popup = dynamic_cast<NameChangePopupUI&>(*window);
    auto* input = popup.Owner().Find("Input")->Get<FakeTextInput>();
    Frame(0.02f);
    EXPECT_EQ(input->text, "Preset");
    EXPECT_EQ(input->focused, 0);
    // The shown time is now 0.02 s, then 0.07 s and 0.12 s. The focus must come after the first of
    // these and by the last, and no second one may follow it within that span.
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_EQ(input->focused, 1) << "focused once, shortly after showing";
    WindowsUI::HideAll();
    Frame();
    // A second frame after closing gives a repeated cancel the chance to show up in calls.
    Frame();
    EXPECT_THAT(calls, ElementsAre(std::nullopt));
}

TEST_F(MenuPopupsTest, AnAcceptedNameIsHandedOverOnceAndARefusedOneKeepsThePopup)
{
    StatsCapture stats;
    std::vector<std::optional<std::string>> calls;
    auto& popup = Shown<NameChangePopupUI>(WindowsUI::ShowChangeNick("Old", std::nullopt, [&](const auto& name) {
        calls.push_back(name);
        // The returned error decides what the popup does: "bad" is refused and leaves it open for
        // another try, anything else closes it.
        return name == std::optional<std::string>("bad") ? GameError("NameTaken") : GameError();
    }));
    auto* input = popup.Owner().Find("Input")->Get<FakeTextInput>();
    // Without a preset the field starts empty; it is not filled with the old name.
    EXPECT_EQ(input->text, "");
    input->text = "bad";
    ButtonOf(popup, "OK").Click();
    Frame();
    EXPECT_TRUE(WindowsUI::HasOpenWindows());
    EXPECT_THAT(stats.events, ElementsAre("GameError:NameTaken"));
    input->text = "Good";
    ButtonOf(popup, "OK").Click();
    // No frame runs between the two clicks, so the popup still exists and receives both. It has to
    // remember that the name was already accepted, or "Good" would be handed over twice.
    ButtonOf(popup, "OK").Click(); // a second tap before the popup is gone
    Frame();
    Frame();
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
    EXPECT_THAT(calls, ElementsAre(std::optional<std::string>("bad"), std::optional<std::string>("Good")));
}

TEST_F(MenuPopupsTest, ChangeNickPromptOpensTheNamePopupByDefault)
{
    // The opener is static. Passing an empty one makes sure that Prompt() uses its default,
    // whatever was installed before.
    ChangeNick::SetWindowOpener({});
    std::vector<std::optional<std::string>> completed;
    ChangeNick::Prompt(std::string("Preset"), [&](const std::optional<std::string>& name) { completed.push_back(name); });
    Frame();
    // Prompt() does not return the window, so it is looked up by type.
    auto* popup = WindowsUI::GetOpened<NameChangePopupUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner().Find("Input")->Get<FakeTextInput>()->text, "Preset");
    WindowsUI::HideAll();
    Frame();
    EXPECT_THAT(completed, ElementsAre(std::nullopt));
}

TEST_F(MenuPopupsTest, OpponentSearchCountsMinutesAndSecondsAndFollowsCancelPermission)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded (59.99 gives 59), and negative times count as 0. 65 is 1 * 60
    // + 5. Minutes wrap at the hour: 3605 is 60 minutes and 5 seconds, and 60 becomes 00, giving
    // "00:05".
    for (const Case c : {Case{0, "00:00"}, Case{-3, "00:00"}, Case{59.99, "00:59"}, Case{65, "01:05"},
                         Case{3599, "59:59"}, Case{3605, "00:05"}})
        EXPECT_EQ(OpponentSearchPopupUI::FormatElapsed(c.seconds), c.text) << c.seconds;

    auto& popup = Shown<OpponentSearchPopupUI>(WindowsUI::ShowOpponentSearch());
    EXPECT_EQ(TextOf(popup, "Time"), "00:00");
    EXPECT_EQ(ButtonOf(popup, "Cancel").State(), Button::ButtonStates::Disabled);
    // 65 frames of one second. Since fractions are cut, a small remainder from the frame in
    // Shown() does not change the text.
    for (int i = 0; i < 65; ++i)
        Frame(1.0f);
    EXPECT_EQ(TextOf(popup, "Time"), "01:05");
    ButtonOf(popup, "Cancel").Click();
    EXPECT_EQ(search->cancels, 0) << "disabled while the search cannot be cancelled";
    // Changed while the popup is open: the permission is read again during a frame, so the button
    // becomes usable without reopening.
    search->canCancel = true;
    Frame();
    EXPECT_EQ(ButtonOf(popup, "Cancel").State(), Button::ButtonStates::Normal);
    ButtonOf(popup, "Cancel").Click();
    EXPECT_EQ(search->cancels, 1);
}

TEST_F(MenuPopupsTest, DisconnectPopupNamesThePlatformAndRunsItsActionAfterClosing)
{
    int disconnects = 0;
    // Starts as true, so that false at the end can only come from the action having run with no
    // window open.
    bool openWhenRun = true;
    auto& first = Shown<DisconnectCloudSavePopupUI>(WindowsUI::ShowDisconnectCloudSavePopup("Google Play", [&] {
        ++disconnects;
        openWhenRun = WindowsUI::HasOpenWindows();
    }));
    EXPECT_EQ(TextOf(first, "Header"), "Leave Google Play?");
    EXPECT_EQ(TextOf(first, "Text"), "Your progress stays saved with Google Play.");
    ButtonOf(first, "Cancel").Click();
    Frame();
    // Cancel closes the popup without running the action; the same callback is then tried on the
    // other button.
    EXPECT_EQ(disconnects, 0);
    EXPECT_FALSE(WindowsUI::HasOpenWindows());

    auto& second = Shown<DisconnectCloudSavePopupUI>(WindowsUI::ShowDisconnectCloudSavePopup("Google Play", [&] {
        ++disconnects;
        openWhenRun = WindowsUI::HasOpenWindows();
    }));
    ButtonOf(second, "Disconnect").Click();
    Frame();
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(openWhenRun);
}

TEST_F(MenuPopupsTest, CurrencyChoiceShowsTwoOffersAtMostAndBuysThePickedOne)
{
    // Two prices on purpose: the panel must show Gold 100 and leave out Dust 5.
    auto gold = std::make_shared<Offer>("card.gold", std::vector<GameItemCount>{{"Gold", 100}, {"Dust", 5}});
    auto gems = std::make_shared<Offer>("card.gems", std::vector<GameItemCount>{{"Gems", 10}});
    auto third = std::make_shared<Offer>("card.third", std::vector<GameItemCount>{{"Dust", 50}});
    std::vector<std::string> bought;
    // Opens the popup with the given offers. The callback notes the offer's id, so the order and
    // number of purchases can be checked.
    const auto open = [&](std::vector<std::shared_ptr<const CurrentShopOffer>> offers) -> CurrencySelectPopupUI& {
        return Shown<CurrencySelectPopupUI>(WindowsUI::ShowWindow(
            AssetPath{"prefabs/Popups/CurrencySelectPopup"},
            CurrencySelectPopupUI::Data{"Fire Drake", std::move(offers),
                                        [&](const std::shared_ptr<const CurrentShopOffer>& o) { bought.push_back(o->OfferId()); }}));
    };

    auto& one = open({gold});
    Frame();
    EXPECT_EQ(TextOf(one, "Title"), "Buy Fire Drake");
    // Stops the test on a wrong size, because the next line indexes the list.
    ASSERT_EQ(one.panel1->data().size(), 1u) << "the first price only";
    EXPECT_EQ(one.panel1->data()[0].ItemId(), "Gold");
    EXPECT_THAT(one.panel2->data(), IsEmpty());
    EXPECT_TRUE(one.panel1->Owner().ActiveSelf());
    EXPECT_FALSE(one.panel2->Owner().ActiveSelf()) << "no offer, no buy button that buys nothing";
    WindowsUI::HideAll();
    Frame();

    // Three offers for two panels: they are filled in order, so gold and gems are shown and the
    // third is dropped.
    auto& three = open({gold, gems, third});
    Frame();
    ASSERT_EQ(three.panel2->data().size(), 1u);
    EXPECT_EQ(three.panel2->data()[0].ItemId(), "Gems");
    EXPECT_TRUE(three.panel2->Owner().ActiveSelf());
    // Both panels tapped in one frame (the popup goes at its end): one purchase.
    ButtonOf(three, "Panel2/Buy").Click();
    ButtonOf(three, "Panel1/Buy").Click();
    Frame();
    EXPECT_THAT(bought, ElementsAre("card.gems"));
    EXPECT_FALSE(WindowsUI::HasOpenWindows());
}

} // namespace
} // namespace qel::test
