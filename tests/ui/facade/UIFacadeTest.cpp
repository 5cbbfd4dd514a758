/*
 * Exercises the UI facade and the floating texts it launches, using a prefab made of fake views.
 * The constructor sets up that prefab and the UIGameInfo object, which the facade needs both to
 * show a text and to run a routine. Tests then find launched texts among the scene's root objects
 * or hold the returned pointer, and step frames to follow an effect to its end. One test removes
 * the UIGameInfo object to check what happens without it.
 */
#include "ui/support/FrameworkFakes.h"
#include "ui/support/UiTestSupport.h"

#include "foundation/core/GameError.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UI.h"
#include "ui/facade/UIGameInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UIFacadeTest : public ::testing::Test, protected UiFixture {
protected:
    UIFacadeTest()
    {
        // The prefab's JSON refers to components by these names, so they are registered before it
        // is used.
        Use<FakeText>("FakeText");
        Use<FakePlate>("FakePlate");
        Use<FloatingText>("FloatingText");
        assets->Set("prefabs/UI/FloatingText.json", R"({"name": "FloatingText",
            "components": [{"type": "FakeText"}, {"type": "FloatingText", "background": "Plate"}],
            "children": [{"name": "Plate", "active": false, "components": [{"type": "FakePlate"}]}]})");
        SceneObject& infoObject = engine->CreateObject("GameInfo");
        UIGameInfo& info = infoObject.Add<UIGameInfo>();
        // The path leaves out the ".json" under which the asset was stored. Both kinds of text
        // share one prefab here.
        info.floatingText = {"prefabs/UI/FloatingText"};
        info.floatingNumbersText = {"prefabs/UI/FloatingText"};
    }

    std::vector<FloatingText*> Texts() const
    {
        std::vector<FloatingText*> out;
        // An object being destroyed can still be listed among the roots, so it is filtered out.
        // The list follows root order, and the test of fatal errors takes the last entry as the
        // newest text.
        for (SceneObject* root : engine->Scenes().ActiveScene().RootObjects())
            if (auto* t = root->Get<FloatingText>(); t && !root->IsDestroying())
                out.push_back(t);
        return out;
    }
};

TEST_F(UIFacadeTest, ShowErrorSendsOneEventAndShowsTheMessageExceptForTheSilentError)
{
    StatsCapture stats;
    // Both the default-constructed error and DEFAULT_ERROR are silent: neither an event nor a text
    // may appear, even after a frame.
    UI::ShowError(GameError());
    UI::ShowError(GameError::DEFAULT_ERROR);
    Frame();
    EXPECT_THAT(stats.events, IsEmpty());
    EXPECT_THAT(Texts(), IsEmpty());

    UI::ShowError(GameError("ShopClosed"));
    EXPECT_THAT(stats.events, ElementsAre("GameError:ShopClosed"));
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    const auto* label = texts[0]->Owner().Get<FakeText>();
    EXPECT_EQ(label->Text(), "Error (ShopClosed)");
    EXPECT_EQ(label->colour, Colour::White());
    EXPECT_EQ(label->SortingLayerName(), "FloatingText");
    EXPECT_EQ(texts[0]->GetEffect(), FloatingText::Effect::punch_soft);
    EXPECT_FLOAT_EQ(texts[0]->LingerDuration(), 1.5f);

    UI::ShowFatalError("down");
    EXPECT_EQ(Texts().back()->Owner().Get<FakeText>()->colour, Colour::Red());
}

// Lifetimes from the first frame: none lingers only; the punches add their punch and a 0.2 s
// shrink.
TEST_F(UIFacadeTest, FloatingTextsDestroyThemselvesAtTheEndOfTheirEffect)
{
    struct Case {
        FloatingText::Effect effect;
        float linger;
        float life;
    };
    // The sums give 2.0, 1.7, 2.15 and 2.8 s. In the last row the text rises for 0.5, stops for
    // 1.5, rises for 0.5, lingers for 0.1 and shrinks for 0.2.
    const Case cases[] = {
        {FloatingText::Effect::none, 2.0f, 2.0f},
        {FloatingText::Effect::punch, 0.5f, 1.0f + 0.5f + 0.2f},
        {FloatingText::Effect::punch_soft, 1.5f, 0.45f + 1.5f + 0.2f},
        {FloatingText::Effect::moveUp_stop_moveUp, 0.1f, 0.5f + 1.5f + 0.5f + 0.1f + 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        FloatingText* text = FloatingText::Launch("7", Colour::Red(), {1, 2, 0}, c.effect, "AboveBoard", false, c.linger);
        ASSERT_NE(text, nullptr);
        // The Ref turns false once the object is gone, so the loop can ask after it without
        // touching the text pointer, which may dangle by then.
        Ref<SceneObject> object(text->Owner());
        constexpr float dt = 0.01f;
        Frame(dt); // the first frame starts the effect
        float lived = 0;
        // The limit of 10 s ends the loop if an effect never finishes, and the lifetime check
        // below then fails instead of the test hanging.
        while (object && !object->IsDestroying() && lived < 10) {
            Frame(dt);
            lived += dt;
        }
        // Time is counted in steps of 0.01 s, so the tolerance allows about three frames.
        EXPECT_NEAR(lived, c.life, 0.03f);
        Frame();
        EXPECT_FALSE(object);
    }
}

TEST_F(UIFacadeTest, PunchScalesTheTextMidwayAndTheBackgroundSitsBelowTheText)
{
    FloatingText* text = FloatingText::Launch("12", Colour::White(), {0, 0, 0}, FloatingText::Effect::punch,
                                              "AboveBoard", true, 0.5f);
    ASSERT_NE(text, nullptr);
    SceneObject& plate = *text->Owner().Find("Plate");
    EXPECT_TRUE(plate.ActiveSelf());
    EXPECT_EQ(plate.GetTransform().LocalScale(), glm::vec3(2.5f, 0.75f, 1));
    EXPECT_EQ(plate.Get<FakePlate>()->SortingLayerName(), "AboveBoard");
    // One order lower on the same layer draws the plate behind the text.
    EXPECT_EQ(plate.Get<FakePlate>()->SortingOrder(), text->Owner().Get<FakeText>()->SortingOrder() - 1);

    // The first frame only starts the effect; the second moves it 0.04 s into the punch, when the
    // text must be clearly enlarged.
    Frame(0.01f);
    Frame(0.04f);
    EXPECT_GT(text->GetTransform().LocalScale().x, 1.2f);

    FloatingText* plain = FloatingText::LaunchBattleStat("3", Colour::Red(), {0, 0, 0}, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->Owner().Find("Plate")->ActiveSelf());
    EXPECT_EQ(plain->GetEffect(), FloatingText::Effect::punch);
}

TEST_F(UIFacadeTest, WithoutAGameInfoObjectNothingIsShownAndRoutinesRefuseToStart)
{
    UIGameInfo::current.Get()->Owner().Destroy();
    // The frame lets the destruction finish before the facade is used.
    Frame();
    UI::ShowTopmostMessage("hello");
    EXPECT_THAT(Texts(), IsEmpty());
    auto routine = []() -> Routine { co_return; };
    // A message is dropped quietly, but a routine that could never run is reported to its caller
    // by an exception.
    EXPECT_THROW(UI::StartRoutine(routine()), std::logic_error);
}

TEST_F(UIFacadeTest, ARoutineStartedThroughUIOutlivesTheObjectThatStartedIt)
{
    int steps = 0;
    // The counter is a parameter because a coroutine keeps its parameters but not its lambda's
    // captures. The reference stays valid since steps lives until the end of the test.
    auto routine = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    SceneObject& caller = engine->CreateObject("Panel");
    RoutineHandle handle = UI::StartRoutine(routine(steps));
    caller.Destroy();
    Frame();
    Frame();
    EXPECT_TRUE(handle.IsRunning());
    // One step at the start and one for each of the two frames make three.
    EXPECT_GE(steps, 3);
    // The routine loops forever and writes to a local variable, so it is stopped before that
    // variable goes away.
    handle.Stop();
}

} // namespace
} // namespace qel::test
