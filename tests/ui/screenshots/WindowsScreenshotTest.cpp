/*
 * Renders the popups, the loading overlay, the error message and the floating texts, saves
 * screenshots and checks the pixels as well as the objects' state. A test opens its windows, steps
 * a chosen number of frames so that animations reach a known moment, calls ShootUi and then
 * samples points or counts pixels in world rectangles. Fixed frame times make these moments
 * repeatable. The last test needs no scene: it collects the localization keys from the template
 * files as plain text and looks them up in the language tables.
 */
#include "engine_sdl/support/SdlTestScene.h"
#include "ui/support/UiTestSupport.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "foundation/core/GameError.h"
#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"
#include "ui/UiComponents.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UI.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/controls/Button.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingPopupUI.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/windows/WindowsUI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace qel::test {
namespace {

// The floating number's colour 0.95, 0.2, 0.2 is about 242, 51, 51 in bytes, so it differs from
// this by at most 12 in a channel, well inside the tolerance of 60 its test passes.
constexpr Rgba Red{230, 40, 40, 255};
constexpr Rgba DangerRed{146, 44, 40, 255}; // the tinted button

// A file that cannot be opened gives an empty string and no error, so callers notice it only
// through what they then fail to find.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// key -> text of one packed localization table.
std::map<std::string, std::string, std::less<>> Table(const char* language)
{
    const std::string text = ReadFile(std::filesystem::path(QEL_LOCALIZATION_DIR) / (std::string(language) + ".txt"));
    TextLocalizationReader reader(text);
    std::map<std::string, std::string, std::less<>> table;
    // If a key occurs twice, the later entry replaces the earlier one.
    for (auto& entry : reader.ReadAll())
        table[entry.Key] = entry.Value;
    return table;
}

// The UI templates of data/resources/prefabs/UI on a 720 x 1280 screen at 100 pixels per unit:
// the game-info object, the window facade and the tap restrictions of a scene, with the "en"
// texts loaded.
class WindowsScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        // The context with the scripted input is in place before the engine opens and any
        // component is created.
        auto context = std::make_unique<GameContext>();
        context->Add<IGameInput>(input);
        GameContext::SetInstance(std::move(context));
        // The localization service is one instance shared by the whole process, so the static
        // makes the first test add the database and later tests reuse it. The language is chosen
        // again for each test.
        static const bool loaded = [] {
            LocalizationService::Instance().Add(std::make_unique<Database>(Database::Table{{"en", Table("en")}}));
            return true;
        }();
        (void)loaded;
        LocalizationService::Instance().SetLanguage("en");
        Open({720, 1280}, 100);
        camera->SetClearColour({0.16f, 0.3f, 0.24f, 1});
        RegisterUiComponents(engine->Components());
        engine->CreateObject("Taps").Add<TapController>();
        engine->CreateObject("Restrictions").Add<TapControllerRestrictions>();
        ASSERT_NE(engine->Instantiate("prefabs/UI/UIGameInfo"), nullptr);
        ASSERT_NE(engine->Instantiate("prefabs/UI/WindowsUI"), nullptr);
    }
    void TearDown() override
    {
        // The loading test leaves its overlay up, so it is hidden here while the engine still
        // exists. The context is cleared last, after the components that may use it are gone.
        Loading::HideAll();
        engine.reset();
        GameContext::SetInstance(nullptr);
    }
    // `at` is in world units and is applied after the window has opened, which lets a test place
    // two popups apart. The cast to a reference throws if the facade returns another kind of
    // window.
    ConfirmPopup& Confirm(ConfirmPopup::Data data, glm::vec2 at = {0, 0}, bool danger = false)
    {
        auto* window = danger ? WindowsUI::DangerConfirmation(data) : WindowsUI::Confirmation(data);
        EXPECT_NE(window, nullptr);
        auto& popup = dynamic_cast<ConfirmPopup&>(*window);
        popup.GetTransform().SetPosition({at.x, at.y, 0});
        return popup;
    }
    void Frames(int n, float dt = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i)
            engine->Step(dt);
    }
    // Call this before sampling pixels: it stores a fresh capture in `frame` besides writing the
    // file. A failed ASSERT leaves only this helper, and the calling test goes on.
    void ShootUi(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "ui" / (name + ".png");
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    static int Brightness(Rgba p) { return p.r + p.g + p.b; }
    // Counts the pixels of a world rectangle that are near a colour. At 100 pixels per unit, a
    // size of 2.0 x 0.6 covers about 200 x 60 = 12000 pixels, which is the scale to judge the
    // tests' thresholds by. The loops need screen y to grow with world y; otherwise lo.y exceeds
    // hi.y and the count is 0.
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
    // Brightness is the sum of three channels, at most 765, so the default of 700 accepts only
    // near-white: 235, 235, 235 gives 705 and passes, while pure red gives 255.
    int CountBright(glm::vec2 centre, glm::vec2 size, int minimum = 700) const
    {
        const glm::vec3 lo = camera->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const glm::vec3 hi = camera->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += Brightness(AtScreen(x, y)) >= minimum ? 1 : 0;
        return n;
    }

    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
};

TEST_F(WindowsScreenshotTest, TwoStackedPopupsTheUpperDimmingTheLower)
{
    ConfirmPopup& lower = Confirm({"Settings", "Music and sound", "", "", {}, {}}, {-0.4f, 2.2f});
    ConfirmPopup& upper = Confirm({"Language", "Choose the language of the game.", "", "", {}, {}}, {0.4f, -1.2f});
    Frames(2);
    ShootUi("two_stacked_popups");
    EXPECT_EQ(lower.Get<SortGroup>()->SortingOrder(), 0);
    EXPECT_EQ(upper.Get<SortGroup>()->SortingOrder(), 1);
    // The same panel sprite: the lower one lies under the upper one's shade.
    const Rgba lowerPanel = At({-2.6f, 3.6f, 0});
    // Both samples are the same spot of their panels: (-2.6, 3.6) less the lower popup's (-0.4,
    // 2.2) and (-1.8, 0.2) less the upper one's (0.4, -1.2) both give (-2.2, 1.4). Move a popup
    // and its sample point has to move with it.
    const Rgba upperPanel = At({-1.8f, 0.2f, 0});
    EXPECT_LT(Brightness(lowerPanel) + 60, Brightness(upperPanel));
}

TEST_F(WindowsScreenshotTest, DangerConfirmationWithItsOwnLabels)
{
    ConfirmPopup& popup = Confirm({"Delete deck?", "The deck and its settings are removed.", "Delete", "Keep", {}, {}},
                                  {0, 0}, true);
    Frames(2);
    ShootUi("danger_confirmation");
    EXPECT_EQ(popup.confirmButton->Text(), "Delete");
    EXPECT_EQ(popup.cancelButton->Text(), "Keep");
    // The confirm button is on the left and the cancel button mirrors it on the right. About a
    // sixth of the rectangle is enough here, as the label covers part of the tint, but not one
    // pixel of the cancel button may have it.
    EXPECT_GT(CountNear({-1.35f, -1.15f}, {2.0f, 0.6f}, DangerRed, 45), 2000);
    EXPECT_EQ(CountNear({1.35f, -1.15f}, {2.0f, 0.6f}, DangerRed, 45), 0);
}

TEST_F(WindowsScreenshotTest, ConfirmationWithTheTemplateLabels)
{
    ConfirmPopup& popup = Confirm({"Leave the match?", "You will lose the rating of this match.", "", "", {}, {}});
    Frames(2);
    ShootUi("confirmation");
    EXPECT_EQ(popup.confirmButton->Text(), "OK");
    EXPECT_EQ(popup.cancelButton->Text(), "Cancel");
    // Both labels are drawn in white on their buttons, the longer one with more ink.
    const int ok = CountBright({-1.35f, -1.15f}, {2.0f, 0.6f});
    const int cancel = CountBright({1.35f, -1.15f}, {2.0f, 0.6f});
    EXPECT_GT(ok, 100);
    EXPECT_GT(cancel, ok);
}

TEST_F(WindowsScreenshotTest, LoadingOverlayWithItsDotsOverAPopup)
{
    Confirm({"Shop", "Offers of the day", "", "", {}, {}});
    Frames(1);
    // The comma operator finishes the screenshot before At reads the pixel, so `before` comes from
    // the new capture and not from an older one.
    const Rgba before = (ShootUi("loading_before"), At({0, -3, 0}));
    // Show is given the address of this variable, not its value, to name who asked for the
    // overlay.
    const char owner = 0;
    Loading::Show(&owner, "Loading");
    // The two dots expected below belong to this moment, so a change to the frame count can change
    // the expected text.
    Frames(135, 1.0f / 60); // 2.25 s of the fixed clock
    ShootUi("loading_overlay");
    // This stops the test before Current() is dereferenced without an active overlay.
    ASSERT_TRUE(Loading::IsActive());
    EXPECT_EQ(Loading::Current()->PopupUI()->Text(), "Loading..");
    EXPECT_LT(Brightness(At({0, -3, 0})) + 40, Brightness(before)) << "the backdrop darkens the screen";
    EXPECT_GT(CountBright({0, 0}, {3.5f, 0.6f}), 200) << "the label";
}

TEST_F(WindowsScreenshotTest, ErrorMessageOverAPopup)
{
    // The popup is moved up by 2 so that its own white text stays out of the strip around the
    // centre, where the message is counted.
    Confirm({"Shop", "Offers of the day", "", "", {}, {}}, {0, 2});
    Frames(1);
    ShootUi("error_before");
    // The same strip is counted before and after the error, so white pixels that were already
    // there are not credited to the message.
    const int before = CountBright({0, 0}, {5.0f, 0.7f});
    UI::ShowError(GameError("ShopClosed"));
    Frames(12); // 0.2 s: inside the soft punch
    ShootUi("error_over_popup");
    EXPECT_LT(before, 50) << "the popup's edge alone is not white";
    EXPECT_GT(CountBright({0, 0}, {5.0f, 0.7f}), before + 400) << "white text in the middle of the screen";
    // Drawn over the popup: its lower edge under the text turns white where the letters cross it.
    EXPECT_GT(CountBright({0, 0.25f}, {5.0f, 0.2f}), 50);
}

TEST_F(WindowsScreenshotTest, FloatingTextMidPunch)
{
    FloatingText* number = FloatingText::LaunchBattleStat("-3", {0.95f, 0.2f, 0.2f, 1}, {-1.5f, 1, 0}, 1);
    FloatingText* plated = FloatingText::Launch("+2 Attack", Colour::White(), {0, -2, 0},
                                                FloatingText::Effect::punch, "FloatingText", true, 1);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(plated, nullptr);
    Frames(3, 1.0f / 60);
    // Together with the three frames before it, this brings the time to 0.05 + 0.04 = 0.09 s, when
    // the number is still enlarged. Running on to the end of the punch would make the scale check
    // below meaningless.
    Frames(1, 0.04f);
    ShootUi("floating_text_mid_punch");
    EXPECT_GT(number->GetTransform().LocalScale().x, 1.2f);
    EXPECT_GT(CountNear({-1.5f, 1}, {1.6f, 1.2f}, Red, 60), 300);
    EXPECT_TRUE(plated->background->ActiveSelf());
}

// Every localization key the UI templates name is in both packed tables, or in the client's
// built-in table (the texts the loading and error screens need before any bundle is read).
TEST(UiTemplateTexts, EveryKeyOfTheTemplatesIsInEveryTable)
{
    // This path and the template folder are relative, so the test has to start in the directory
    // that holds `data`. The language tables come from a directory fixed at build time.
    const std::string builtIn = ReadFile(std::filesystem::path("data") / "resources" / "Localization.json");
    // A text search, not a parse: the spacing after the colon has to match the file. The closing
    // quote keeps a key such as "Load" from matching "Loading".
    const auto inBuiltIn = [&](const std::string& key) {
        return builtIn.find(R"("key": ")" + key + '"') != std::string::npos;
    };
    // The templates are written with one field per line: the key follows its component's type.
    const std::string type = R"("type": "LocalizeTextComponent")";
    const std::string field = R"("text": ")";
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path("data") / "resources" / "prefabs" / "UI")) {
        const std::string text = ReadFile(entry.path());
        // Each search starts one character past the last hit, so a template with several localized
        // texts yields all their keys. The set merges keys shared by templates.
        for (auto at = text.find(type); at != std::string::npos; at = text.find(type, at + 1)) {
            const auto start = text.find(field, at);
            // Without this stop, npos plus the field's length would wrap round to a small offset
            // and a piece of unrelated text would be taken as a key.
            ASSERT_NE(start, std::string::npos) << entry.path();
            const auto from = start + field.size();
            keys.insert(text.substr(from, text.find('"', from) - from));
        }
    }
    // With no keys the loop below would check nothing and pass, for example after a change in how
    // the templates are written.
    EXPECT_FALSE(keys.empty());
    for (const char* language : {"en", "ru"}) {
        const auto table = Table(language);
        // An entry with an empty text counts as absent. The contains check comes first because
        // at() throws on an unknown key.
        for (const auto& k : keys)
            EXPECT_TRUE((table.contains(k) && !table.at(k).empty()) || inBuiltIn(k)) << language << ": " << k;
    }
}

} // namespace
} // namespace qel::test
