// The main menu's own screens on the SDL backends (software renderer, dummy video driver), 1080 x
// 1920 at 100 pixels per unit, written to <build>/screenshots/menu/ and probed by pixel: the arena
// and the battle preparation with three decks on its carousel.
#include "engine_sdl/support/SdlTestScene.h"

#include "app/AppTypes.h"
#include "app/menu/DeckCarouselUI.h"
#include "app/menu/DeckWidgetUI.h"
#include "app/menu/prep/PrepareForBattleUI.h"
#include "app/menu/shell/FirstScreenController.h"
#include "app/settings/PlayerGameSettings.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "ui/controls/Button.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/NullGameInput.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"
#include "foundation/storage/DictionaryStorage.h"
#include "rules/cards/CardDescription.h"
#include "ui/UiComponents.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/taps/TapController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qel::test {
namespace {

// The game's own English texts.
void LoadEnglish()
{
    // The static initialiser runs the load once per process. The localization service is a
    // singleton that outlives each test, so loading in every SetUp would add the same table again
    // and again.
    static const bool loaded = [] {
        std::ifstream in(std::filesystem::path(QEL_LOCALIZATION_DIR) / "en.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string contents = text.str(); // the reader keeps a view of it
        TextLocalizationReader reader(contents);
        std::map<std::string, std::string, std::less<>> table;
        // Assignment through the index means that a key listed twice keeps its last value.
        for (auto& entry : reader.ReadAll())
            table[entry.Key] = entry.Value;
        LocalizationService::Instance().Add(std::make_unique<Database>(Database::Table{{"en", std::move(table)}}));
        return true;
    }();
    (void)loaded;
    // Outside the static block on purpose: the language is chosen again for each test, even when
    // the table is already loaded.
    LocalizationService::Instance().SetLanguage("en");
}

// Builds a fresh game context, engine and UI root for each test. Tests instantiate a screen, step
// some frames, call Shoot and then count pixels in world-space boxes.
class MainMenuScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(std::make_shared<NullGameInput>());
        context->Add<ILocalStorage>(std::make_shared<DictionaryStorage>(records));
        // The context is filled before it is installed, and installed before the settings, the
        // engine and the prefabs are touched, so they find input and storage in place.
        GameContext::SetInstance(std::move(context));
        PlayerGameSettings::Reset();
        LoadEnglish();
        // At 100 pixels per unit the view is 10.8 units wide and 19.2 high, which is the scale
        // behind the world boxes in the tests. The engine used by the next lines exists only after
        // this call.
        Open({1080, 1920}, 100);
        // Component types are registered before the first prefab is instantiated, because a prefab
        // can only be built from types the engine knows.
        RegisterUiComponents(engine->Components());
        RegisterAppComponents(engine->Components());
        engine->CreateObject("Taps").Add<TapController>();
        engine->CreateObject("Restrictions").Add<TapControllerRestrictions>();
        ASSERT_NE(engine->Instantiate("prefabs/UI/UIGameInfo"), nullptr);
    }
    void TearDown() override
    {
        // The engine and its scene objects go while the context is still installed. Clearing the
        // context first would leave components being destroyed without the services they may ask
        // for.
        engine.reset();
        PlayerGameSettings::Reset();
        GameContext::SetInstance(nullptr);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine->Step(1.0f / 60);
    }
    // Saves the picture and keeps a capture in the scene's frame, so the pixel counts belong after
    // this call. A failed ASSERT leaves only this helper, not the test that called it.
    void Shoot(const std::string& name)
    {
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, std::filesystem::path("screenshots") / "menu" / (name + ".png")));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    // Pixels in a world box whose channels sum to at least `minimum`.
    int CountBright(glm::vec2 centre, glm::vec2 size, int minimum = 600) const
    {
        // The two opposite corners of the box are projected to pixels. The loops below count
        // upwards from lo to hi, so they rely on screen y growing with world y; were it the other
        // way round they would not run at all.
        const glm::vec3 lo = camera->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const glm::vec3 hi = camera->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                const Rgba p = AtScreen(x, y);
                // The sum ignores alpha and can reach 765. A minimum of 700 accepts nearly white
                // pixels only, for example 240 + 235 + 230 = 705, while 500 also lets in a light
                // gold.
                n += p.r + p.g + p.b >= minimum ? 1 : 0;
            }
        return n;
    }

    DictionaryStorage::Map records;
};

TEST_F(MainMenuScreenshotTest, TheArena)
{
    SceneObject* arena = engine->Instantiate("prefabs/Menu/ArenaScreen");
    ASSERT_NE(arena, nullptr);
    Frames(3);
    Shoot("arena");
    // The battle button's white caption and the golden title.
    EXPECT_GT(CountBright({0, -1.6f}, {5.6f, 1.2f}, 700), 200);
    // The threshold is 500 here because gold has little blue and would not reach the 700 used for
    // white captions.
    EXPECT_GT(CountBright({0, 5.6f}, {4.0f, 0.8f}, 500), 100) << "the title";
}

TEST_F(MainMenuScreenshotTest, ThePreparationWithThreeDecksOnTheCarousel)
{
    // This vector owns the descriptions for the length of the test. The decks below receive raw
    // pointers into it.
    std::vector<std::shared_ptr<CardDescription>> cards;
    for (const char* art : {"c01_shield_maiden", "c02_stone_warden", "c03_flame_archer"}) {
        cards.push_back(std::make_shared<CardDescription>());
        cards.back()->illustration = std::string("Battle/Cards/Art/") + art;
    }
    SceneObject* object = engine->Instantiate("prefabs/Menu/PrepareForBattle");
    ASSERT_NE(object, nullptr);
    auto& screen = *object->Get<PrepareForBattleUI>();
    screen.battle = [](bool, const std::shared_ptr<IDeck>&) {};
    screen.training = [](bool, const std::shared_ptr<IDeck>&) {};
    screen.SetData({{nullptr, "Shield Wall", cards[0].get(), "2.7", false},
                    {nullptr, "Stone and Steel", cards[1].get(), "4.1", false},
                    {nullptr, "Burning Sky", cards[2].get(), "3.3", true}});
    // The index counts from zero, so 1 picks "Stone and Steel", the name checked below.
    screen.SetSelectedIndex(1);
    Frames(3);
    Shoot("prepare_for_battle");
    EXPECT_EQ(screen.GetSelected().name, "Stone and Steel");
    // With several decks the carousel is active and the single-deck widget is not, so exactly one
    // of the two presentations is on.
    EXPECT_TRUE(screen.deckCarousel->Owner().ActiveSelf());
    EXPECT_FALSE(screen.singleDeck->Owner().ActiveSelf());
    EXPECT_GT(CountBright({0, 1.0f}, {3.0f, 4.0f}, 400), 1000) << "the middle tile";
    EXPECT_GT(CountBright({0, -5.0f}, {5.0f, 1.0f}, 700), 200) << "the battle button's caption";
}

TEST_F(MainMenuScreenshotTest, TheMenuSceneOpensOnTheArenaAndItsNavigationSlidesAlongTheStrip)
{
    auto op = engine->Scenes().LoadScene("MainMenu");
    // A single step has to finish the load, and LoadedScene is read only after that.
    engine->Step(1.0f / 60);
    ASSERT_TRUE(op->IsDone());
    ASSERT_NE(op->LoadedScene(), nullptr);
    // The pixel counts project through the fixture's camera, so it is pointed at the one the
    // loaded scene brought along. Only root objects are searched, and the last root with a camera
    // wins.
    for (SceneObject* root : op->LoadedScene()->RootObjects())
        if (Camera* c = root->Get<Camera>())
            camera = c;
    FirstScreenController* shell = FirstScreenController::Current();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Mode(), MenuMode::Main);
    // Every listed mode must already have its screen object right after the load, whether or not
    // that screen is showing.
    for (MenuMode mode : {MenuMode::Main, MenuMode::Shop, MenuMode::Collection, MenuMode::Leaderboard,
                          MenuMode::SeasonQuests, MenuMode::Mail, MenuMode::RatingRewards, MenuMode::Campaign})
        EXPECT_NE(shell->ScreenOf(mode), nullptr) << static_cast<int>(mode);
    Frames(3);
    Shoot("main_menu");
    EXPECT_GT(CountBright({0, -1.6f}, {5.6f, 1.2f}, 700), 200) << "the arena's battle button";

    // The click is dispatched on the button directly, without a pointer. The mode changes within
    // the call, while the screens need frames to slide.
    shell->navigationPanel->Find("Shop")->Get<Button>()->DispatchClickEvent();
    EXPECT_EQ(shell->Mode(), MenuMode::Shop);
    // Twenty frames are a third of a second, by which time the slide must be over and the arena
    // switched off.
    Frames(20);
    EXPECT_FALSE(shell->InTransition());
    EXPECT_FALSE(shell->ScreenOf(MenuMode::Main)->ActiveSelf());
    EXPECT_TRUE(shell->ScreenOf(MenuMode::Shop)->ActiveSelf());
    Shoot("main_menu_shop");
}

} // namespace
} // namespace qel::test
