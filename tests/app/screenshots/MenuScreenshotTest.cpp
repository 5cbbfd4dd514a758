// The menu's authored screens on the SDL backends (software renderer, dummy video driver), 1080 x
// 1920 at 100 pixels per unit, written to <build>/screenshots/menu/ and probed by pixel: the
// settings popup as the menu shows it, the opponent search after 65 s, a carousel of three decks
// and a player's profile.
#include "engine_sdl/support/SdlTestScene.h"

#include "app/AppTypes.h"
#include "app/menu/DeckCarouselUI.h"
#include "app/menu/PlayerProfileUI.h"
#include "app/menu/RatingTiersController.h"
#include "app/popups/CurrencySelectPopupUI.h"
#include "app/popups/OpponentSearchPopupUI.h"
#include "app/popups/SettingsPopupUI.h"
#include "app/settings/PlayerGameSettings.h"
#include "engine/text/ITextComponent.h"
#include "engine/views/ITextInput.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/NullGameInput.h"
#include "foundation/data/DataObjectDatabase.h"
#include "foundation/data/GameItemExtended.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"
#include "foundation/storage/DictionaryStorage.h"
#include "rules/cards/CardDescription.h"
#include "ui/UiComponents.h"
#include "ui/controls/Button.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/taps/TapController.h"
#include "ui/windows/WindowsUI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace qel::test {
namespace {

// Reads one language file into a new map on each call. The fixture uses it for the English
// database and the template check at the end uses it for each language. A key that appears twice
// keeps its last value.
std::map<std::string, std::string, std::less<>> Table(const char* language)
{
    std::ifstream in(std::filesystem::path(QEL_LOCALIZATION_DIR) / (std::string(language) + ".txt"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string contents = text.str(); // the reader keeps a view of it
    TextLocalizationReader reader(contents);
    std::map<std::string, std::string, std::less<>> table;
    for (auto& entry : reader.ReadAll())
        table[entry.Key] = entry.Value;
    return table;
}

// A rating ladder with a single league, installed as the current controller by the profile test.
// The list holds a pointer to the object's own silver member, so an instance must stay where it
// was built: a copy would point into the original.
class OneTier final : public RatingTiersController {
public:
    OneTier()
    {
        // Below the 1620 rating the profile test gives its player, so that player has reached this
        // league.
        silver.rating = 1500;
        silver.image = "Menu/league_silver";
        // A key, not a text. The profile test adds the matching translation itself.
        silver.titleKey = "League.Silver";
        leagues = {&silver};
    }
    const std::vector<const RatingTier*>& GetLeagues() const override { return leagues; }
    Progress GetProgress() override { return {}; }
    RatingTier silver;
    std::vector<const RatingTier*> leagues;
};

// Gives each test a new context, engine and window root over a plain background. Tests open a
// popup or prefab, step frames, take the shot with ShootMenu, then check both component state and
// pixel counts.
class MenuScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(std::make_shared<NullGameInput>());
        context->Add<ILocalStorage>(std::make_shared<DictionaryStorage>(records));
        GameContext::SetInstance(std::move(context));
        // Static, so the table is added to the process-wide localization service once, however
        // many tests run. The language is set again each time below.
        static const bool loaded = [] {
            LocalizationService::Instance().Add(std::make_unique<Database>(Database::Table{{"en", Table("en")}}));
            return true;
        }();
        (void)loaded;
        LocalizationService::Instance().SetLanguage("en");
        PlayerGameSettings::Reset();
        Open({1080, 1920}, 100);
        // A dark teal of roughly 26, 69, 71. Its channels sum to about 166, far below the 700 that
        // CountBright asks for, so bare background never counts as bright text.
        camera->SetClearColour({0.1f, 0.27f, 0.28f, 1});
        RegisterUiComponents(engine->Components());
        RegisterAppComponents(engine->Components());
        engine->CreateObject("Taps").Add<TapController>();
        engine->CreateObject("Restrictions").Add<TapControllerRestrictions>();
        ASSERT_NE(engine->Instantiate("prefabs/UI/UIGameInfo"), nullptr);
        // The window root has to be in the scene before a test calls the static openers of
        // WindowsUI.
        ASSERT_NE(engine->Instantiate("prefabs/UI/WindowsUI"), nullptr);
    }
    void TearDown() override
    {
        // Both hooks are static and would carry over into the next test. The tiers controller is a
        // local of the profile test and is already gone here, so its pointer is cleared before the
        // engine's objects are destroyed.
        SettingsPopupUI::SetInBattleQuery({});
        RatingTiersController::SetCurrent(nullptr);
        engine.reset();
        PlayerGameSettings::Reset();
        GameContext::SetInstance(nullptr);
    }
    void Frames(int n, float dt = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i)
            engine->Step(dt);
    }
    // Refreshes the captured frame as well as writing the file, so each pixel check describes the
    // last shot and not the current state of the scene.
    void ShootMenu(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "menu" / (name + ".png");
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    // Counts the pixels of a world box that lie within the tolerance of a colour. At 100 pixels
    // per unit a box of 2.6 by 0.6 covers about 260 x 60 = 15600 pixels, which helps when choosing
    // a threshold. As in CountBright, the lower corner must project to the smaller screen
    // coordinates.
    int CountNear(glm::vec2 centre, glm::vec2 size, Rgba colour, int tolerance = 40) const
    {
        const glm::vec3 lo = camera->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const glm::vec3 hi = camera->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += Near(AtScreen(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }
    int CountBright(glm::vec2 centre, glm::vec2 size, int minimum = 700) const
    {
        const glm::vec3 lo = camera->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const glm::vec3 hi = camera->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                // The sum treats the channels alike, so this finds light pixels of whatever hue;
                // CountNear is the one to use when the colour matters.
                const Rgba p = AtScreen(x, y);
                n += p.r + p.g + p.b >= minimum ? 1 : 0;
            }
        return n;
    }

    DictionaryStorage::Map records;
};

TEST_F(MenuScreenshotTest, SettingsPopupAsTheMenuShowsIt)
{
    // Answering false makes the popup take its menu form, with support offered in place of
    // surrender.
    SettingsPopupUI::SetInBattleQuery([] { return false; });
    // Set before the popup opens, so that it first appears with the music tick off.
    PlayerGameSettings::SetBool("music", false);
    // The opener's result is cast to a reference, so a window of another type throws and fails the
    // test at this line.
    auto& popup = dynamic_cast<SettingsPopupUI&>(*WindowsUI::ShowSettings());
    Frames(3);
    ShootMenu("settings_popup_menu");
    // "Music" is the translated text, so this also shows that the English table reached the label.
    EXPECT_EQ(popup.Owner().Find("Panel/Music/Label")->Get<ITextComponent>()->Text(), "Music");
    EXPECT_FALSE(popup.surrenderButton->Owner().ActiveSelf());
    EXPECT_TRUE(popup.supportButton->Owner().ActiveSelf());
    EXPECT_EQ(popup.languageButton->Text(), "English");
    EXPECT_EQ(popup.googlePlayButton->State(), Button::ButtonStates::Disabled);
    // The support button stands where surrender would: a plain button, no danger red.
    EXPECT_EQ(CountNear({1.55f, -1.6f}, {2.6f, 0.6f}, {146, 44, 40, 255}, 30), 0);
    // Ticks on sound and turn end, none on music.
    const int musicTick = CountNear({-2.2f, 1.9f}, {0.4f, 0.4f}, {40, 160, 70, 255}, 70);
    const int soundTick = CountNear({-2.2f, 1.1f}, {0.4f, 0.4f}, {40, 160, 70, 255}, 70);
    // Each box is about 40 x 40 = 1600 pixels. Asking for a difference of more than 200 instead of
    // an empty music box tolerates a few stray greenish pixels.
    EXPECT_LT(musicTick + 200, soundTick);
    EXPECT_GT(CountBright({0, -1.6f}, {6.0f, 0.5f}), 150) << "the tutorial and support labels";
}

TEST_F(MenuScreenshotTest, OpponentSearchAfterSixtyFiveSeconds)
{
    auto& popup = dynamic_cast<OpponentSearchPopupUI&>(*WindowsUI::ShowOpponentSearch());
    // One frame of a sixtieth of a second must still read as zero whole seconds.
    Frames(1);
    EXPECT_EQ(popup.TimeText->Get<ITextComponent>()->Text(), "00:00");
    // Whole-second steps keep the test short: 65 of them plus the frames around them come to a
    // little over 65 seconds, shown as one minute and five seconds.
    for (int i = 0; i < 65; ++i)
        engine->Step(1.0f);
    Frames(1);
    ShootMenu("opponent_search");
    EXPECT_EQ(popup.TimeText->Get<ITextComponent>()->Text(), "01:05");
    EXPECT_EQ(popup.ButtonCancel->State(), Button::ButtonStates::Disabled) << "no search to cancel";
    // Disabled, the danger button wears the kit's grey, not a darkened red.
    const glm::vec2 cancel{0, -1.5f}, face{2.2f, 0.2f};
    // The strip lies 0.22 above the button's centre and covers about 220 x 20 = 4400 pixels, of
    // which more than 500 must be grey. The next check uses the same strip, so a red face cannot
    // pass by being missed.
    EXPECT_GT(CountNear(cancel + glm::vec2(0, 0.22f), face, {150, 150, 156, 255}, 30), 500) << "grey when disabled";
    EXPECT_EQ(CountNear(cancel + glm::vec2(0, 0.22f), face, {85, 25, 25, 255}, 30), 0) << "no dark red";
    EXPECT_GT(CountNear({0, -0.55f}, {1.8f, 0.6f}, {56, 41, 26, 255}, 40), 300) << "the clock in ink";
}

TEST_F(MenuScreenshotTest, ACarouselOfThreeDecks)
{
    // Keeps the descriptions alive while the carousel works with the raw pointers passed below.
    std::vector<std::shared_ptr<CardDescription>> cards;
    for (const char* art : {"c01_shield_maiden", "c02_stone_warden", "c03_flame_archer"}) {
        cards.push_back(std::make_shared<CardDescription>());
        cards.back()->illustration = std::string("Battle/Cards/Art/") + art;
    }
    SceneObject* object = engine->Instantiate("prefabs/Menu/DeckCarousel");
    ASSERT_NE(object, nullptr);
    // Moved up by two units, which is why the pixel boxes below are centred on y = 2.
    object->GetTransform().SetPosition({0, 2, 0});
    auto* carousel = object->Get<DeckCarouselUI>();
    carousel->SetData({{"Shield Wall", cards[0].get(), "2.7", false},
                       {"Stone and Steel", cards[1].get(), "4.1", false},
                       {"Burning Sky", cards[2].get(), "3.3", true}});
    Frames(2);
    // The roll is animated. Thirty frames give it half a second, and the slots are read only once
    // the tween is over.
    carousel->RollLeft();
    Frames(30);
    ShootMenu("deck_carousel");
    EXPECT_FALSE(carousel->IsTweening());
    // The wings are hidden: the backdrop shows at the outer anchors.
    EXPECT_LT(CountNear({-6.2f, 2}, {1.2f, 1.6f}, {214, 170, 84, 255}, 40), 20);
    // The middle tile is the larger one and shows its rim.
    const int middle = CountNear({0, 2}, {3.2f, 4.2f}, {214, 170, 84, 255}, 40);
    // Same size as the middle box and directly beside it: the middle covers x from -1.6 to 1.6 and
    // this one from 1.6 to 4.8. The two counts can therefore be compared directly.
    const int side = CountNear({3.2f, 2}, {3.2f, 4.2f}, {214, 170, 84, 255}, 40);
    EXPECT_GT(middle, 500);
    EXPECT_GT(middle, side);
    // Five slots show three decks, so decks repeat around the ring. The assertion also guards the
    // iterator steps below, which would run past the end of a shorter list.
    ASSERT_EQ(carousel->Elements().size(), 5u);
    // One roll to the left: the middle slot shows the first deck, the left one the invalid third.
    auto it = carousel->Elements().begin();
    EXPECT_EQ((*std::next(it, 2))->Get<DeckWidgetUI>()->data().name, "Shield Wall");
    // The slot before the first deck wraps round to the last: with three decks, (0 - 1 + 3) % 3 =
    // 2, which is "Burning Sky".
    EXPECT_EQ((*std::next(it, 1))->Get<DeckWidgetUI>()->data().name, "Burning Sky");
    // The mark follows the deck and not the slot, so it has to be on here and off in the middle.
    EXPECT_TRUE((*std::next(it, 1))->Find("Invalid")->ActiveSelf());
    EXPECT_FALSE((*std::next(it, 2))->Find("Invalid")->ActiveSelf());
}

TEST_F(MenuScreenshotTest, APlayersProfile)
{
    OneTier tiers;
    // Installed before the prefab is created, so that the profile finds the tier when it asks for
    // the current controller.
    RatingTiersController::SetCurrent(&tiers);
    // Adds a small second table for the same language, holding just the key that OneTier names.
    LocalizationService::Instance().Add(
        std::make_unique<Database>(Database::Table{{"en", {{"League.Silver", "Silver League"}}}}));
    // The icon is found through the catalogue: the "av-knight" key below is the same id that the
    // profile update passes.
    auto knight = std::make_shared<AvatarItem>();
    knight->icon = "Menu/avatar_knight";
    DataObjectDatabase::Map catalogue{{"av-knight", knight}};
    std::vector<std::shared_ptr<CardDescription>> cards;
    // The four costs average (1 + 3 + 4 + 4) / 4 = 3, which the profile must print as "3.0".
    for (int cost : {1, 3, 4, 4}) {
        cards.push_back(std::make_shared<CardDescription>());
        cards.back()->manaCost = static_cast<std::uint8_t>(cost);
        // The card is already in the vector when its key is built, so the keys run from "card1" to
        // "card4", matching the ids in the profile's deck.
        catalogue.emplace_back("card" + std::to_string(cards.size()), cards.back());
    }
    // The database is static. It must be filled before the profile is attached, and it is emptied
    // again at the end of the test.
    DataObjectDatabase::Setup(catalogue);
    SceneObject* object = engine->Instantiate("prefabs/Menu/PlayerProfile");
    ASSERT_NE(object, nullptr);
    auto* ui = object->Get<PlayerProfileUI>();
    PlayerData data;
    // The part from the hash on is not for display: the name label must read just "Rook".
    data.SetName("Rook#eu-2");
    data.SetRating(1620);
    auto profile = std::make_shared<PlayerProfile>(data);
    profile->Update("av-knight", 212, 1874, 57, std::vector<std::string>{"card1", "card2", "card3", "card4"});
    profile->UpdateRank(7);
    ui->AttachProfile(profile);
    Frames(2);
    ShootMenu("player_profile");
    EXPECT_EQ(ui->playerName->Get<ITextComponent>()->Text(), "Rook");
    EXPECT_EQ(ui->bestDeckAvgManaCost->Get<ITextComponent>()->Text(), "3.0");
    EXPECT_EQ(ui->leagueName->Get<ITextComponent>()->Text(), "Silver League");
    EXPECT_TRUE(ui->leagueIcon->ActiveSelf());
    // The silver emblem beside the league name, the avatar's gold ring.
    EXPECT_GT(CountNear({-0.85f, 4.15f}, {0.8f, 0.8f}, {200, 206, 214, 255}, 45), 60);
    // A clear band of parchment between the name and the league row.
    EXPECT_EQ(CountNear({0, 4.87f}, {3.0f, 0.12f}, {56, 41, 26, 255}, 60), 0) << "the league row keeps off the name";
    // The box spans the whole avatar, about 240 x 240 pixels, but only the ring has this gold, so
    // a count of 200 is enough.
    EXPECT_GT(CountNear({-2.9f, 4.8f}, {2.4f, 2.4f}, {250, 208, 82, 255}, 60), 200);
    DataObjectDatabase::Setup({});
}

} // namespace
} // namespace qel::test

namespace qel::test {
namespace {

TEST_F(MenuScreenshotTest, EveryMenuPopupTemplateOpensThroughItsOpener)
{
    // Both captures start before the first popup opens and stay until the end, so a message logged
    // while a template loads, or in the frames after, fails the test.
    EngineLogCapture errors(EngineLog::LogType::Error);
    EngineLogCapture warnings(EngineLog::LogType::Warning);
    ASSERT_NE(WindowsUI::ShowSelectLang(), nullptr);
    ASSERT_NE(WindowsUI::ShowDisconnectCloudSavePopup("Google Play", [] {}), nullptr);
    // Opened by asset path with its data object, unlike the others, which have openers of their
    // own.
    ASSERT_NE(WindowsUI::ShowWindow(AssetPath{"prefabs/Popups/CurrencySelectPopup"},
                                    CurrencySelectPopupUI::Data{"Fire Drake", {}, {}}),
              nullptr);
    // The name change on top, its field filled with the preset name.
    auto* name = WindowsUI::ShowChangeNick("Old", std::string("Rook"), [](const auto&) { return GameError(); });
    ASSERT_NE(name, nullptr);
    Frames(3);
    ShootMenu("popup_stack");
    // The opener returns an interface, so the way to the scene object is a cross-cast to
    // Component. A reference cast throws if the window is not a component.
    auto& field = *dynamic_cast<Component&>(*name).Owner().Find("Panel/Input")->Get<ITextInput>();
    EXPECT_EQ(field.InputText(), "Rook");
    EXPECT_GT(CountBright({-1.8f, 0.1f}, {1.2f, 0.5f}), 80) << "the preset name drawn in the field";
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
    WindowsUI::HideAll();
    Frames(1);
}

// Every localization key the menu's templates name is in both packed tables.
TEST(MenuTemplateTexts, EveryKeyOfTheTemplatesIsInEveryTable)
{
    // The templates are searched as plain text, so the spacing and quotes must match the files
    // exactly, and a component's type has to stand before its text field.
    const std::string type = R"("type": "LocalizeTextComponent")";
    const std::string field = R"("text": ")";
    // A set, since templates share keys and each needs checking once per language.
    std::set<std::string> keys;
    for (const char* folder : {"Popups", "Menu"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path("data") / "resources" / "prefabs" / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            const std::string text = content.str();
            for (auto at = text.find(type); at != std::string::npos; at = text.find(type, at + 1)) {
                // Takes the first text field after the type. If that field starts at 100, its nine
                // characters put the key at 109; a closing quote at 113 then gives a key of four
                // characters.
                const auto start = text.find(field, at);
                ASSERT_NE(start, std::string::npos) << entry.path();
                const auto from = start + field.size();
                keys.insert(text.substr(from, text.find('"', from) - from));
            }
        }
    // Without this, a change in the template format that made the search find nothing would let
    // the test pass with no keys checked.
    EXPECT_GT(keys.size(), 10u);
    for (const char* language : {"en", "ru"}) {
        const auto table = Table(language);
        for (const auto& k : keys)
            EXPECT_TRUE(table.contains(k) && !table.at(k).empty()) << language << ": " << k;
    }
}

} // namespace
} // namespace qel::test
