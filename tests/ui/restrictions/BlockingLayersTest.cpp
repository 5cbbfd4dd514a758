/*
 * Checks how short-lived layers above the screen, namely closing tooltips, overlays and
 * animations, swallow presses or let them through. The fixture puts one probe button at the screen
 * centre, and its action count tells whether a tap got past the layer. Tests tap while the layer
 * stands and again once it has gone, because a filter left behind would keep that count from
 * rising. The last test takes the dispatcher and the restrictions away and counts logged errors
 * instead.
 */
#include "ui/support/UiTestSupport.h"

#include "engine/prefabs/Prefab.h"
#include "engine/render/Renderer.h"
#include "ui/UiComponents.h"
#include "ui/restrictions/DestroyOnTapEnd.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/restrictions/TapControllerUtils.h"
#include "ui/restrictions/UIAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::HasSubstr;

class BlockingLayersTest : public ::testing::Test, protected UiFixture {
protected:
    BlockingLayersTest()
    {
        RegisterUiComponents(engine->Components());
        restrictions = &engine->CreateObject("Restrictions").Add<TapControllerRestrictions>();
        button = &AddProbe("B", {0, 0});
    }
    // Counts over everything captured so far, so the result grows through a test: the tap
    // controller message in the last one is expected 1, then 2, then 3 times.
    static int Errors(const LogCapture& log, const char* text)
    {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [&](const auto& l) {
            return l.type == EngineLog::LogType::Error && l.message.find(text) != std::string::npos;
        }));
    }
    // Neither pointer owns its component. Once a test has destroyed the owner, as the last one
    // does with the restrictions, the pointer must not be used again.
    TapControllerRestrictions* restrictions = nullptr;
    Probe* button = nullptr;
    const InputVector3 centre = Screen({0, 0});
};

TEST_F(BlockingLayersTest, BlockingCloserTakesThePressThatClosesIt)
{
    SceneObject& tooltip = engine->CreateObject("Tooltip");
    // The second argument chooses destroying over deactivating, the third whether the closing
    // press is swallowed. With false and true the object survives, so the plain reference can
    // still be asked for ActiveSelf.
    TapControllerUtils::CloseOnEveryTap(tooltip, false, true);

    Hold(centre);
    EXPECT_FALSE(tooltip.ActiveSelf()) << "closed at the press";
    EXPECT_EQ(taps->CurrentListener(), nullptr) << "the closing press captures nothing";
    Release();
    EXPECT_EQ(button->actions, 0);

    Tap(centre);
    EXPECT_EQ(button->actions, 1) << "the blocking filter is gone";
}

TEST_F(BlockingLayersTest, NonBlockingCloserLetsThePressThroughAndMayDestroy)
{
    // Held through a Ref, which tests false once the object is destroyed; a plain reference would
    // dangle here.
    Ref<SceneObject> tooltip = engine->CreateObject("Tooltip");
    TapControllerUtils::CloseOnEveryTap(*tooltip, true, false);
    Tap(centre);
    EXPECT_FALSE(tooltip);
    EXPECT_EQ(button->actions, 1);

    // Closed once: a second tap finds nothing left to close.
    Tap(centre);
    EXPECT_EQ(button->actions, 2);
}

TEST_F(BlockingLayersTest, OverlaySurvivesAShortTapAndGoesAtTheEndOfALongOne)
{
    Ref<SceneObject> overlay = engine->CreateObject("Overlay");
    overlay->Add<DestroyOnTapEnd>();

    Tap(centre);
    EXPECT_TRUE(overlay);
    EXPECT_EQ(button->actions, 0) << "nothing else is tappable under the overlay";

    // Six held frames make a long tap, unlike the short one above. The overlay must still stand
    // while the pointer is down, because the release is what ends it.
    for (int i = 0; i < 6; ++i)
        Hold(centre);
    EXPECT_TRUE(overlay);
    Release();
    Frame();
    EXPECT_FALSE(overlay);

    Tap(centre);
    EXPECT_EQ(button->actions, 1) << "its layer left the stack with it";
}

TEST_F(BlockingLayersTest, OverlayEndsAtTheReleaseOfADrag)
{
    Ref<SceneObject> overlay = engine->CreateObject("Overlay");
    overlay->Add<DestroyOnTapEnd>();
    Hold(centre);
    // A move of 80 pixels between two holds makes the gesture a drag, so it ends the overlay
    // without the six frames used above.
    Hold({centre.x + 80, centre.y, 0});
    Release();
    Frame();
    EXPECT_FALSE(overlay);
}

TEST_F(BlockingLayersTest, AnimationEndsAfterItsDurationWithOneCompletion)
{
    const auto prefab = Prefab::Parse(R"({"name": "Fanfare", "components": [{"type": "UIAnimation", "duration": 2}]})",
                                      "fanfare");
    ASSERT_TRUE(prefab);
    int completed = 0;
    UIAnimation* animation = UIAnimation::Show(*engine, *prefab, [&] { ++completed; });
    ASSERT_NE(animation, nullptr);
    // Taken while the animation is alive, since the raw pointer cannot be used after the object
    // has gone.
    const Ref<SceneObject> object = animation->Owner();
    ASSERT_NE(object->Get<SortGroup>(), nullptr);
    EXPECT_EQ(object->Get<SortGroup>()->SortingLayerName(), "AboveAll");

    // 19 frames of 0.1 s stop just short of the duration of 2. Two more reach 2.1 s, so the result
    // does not hang on whether twenty rounded additions of 0.1f come to exactly 2.
    for (int i = 0; i < 19; ++i)
        Frame(0.1f);
    EXPECT_TRUE(object) << "1.9 s";
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(completed, 1);
    Tap(centre);
    EXPECT_EQ(button->actions, 1) << "its filter left with it";
}

TEST_F(BlockingLayersTest, AnimationEndsAtTheFirstPressWhichCapturesNothing)
{
    const auto prefab = Prefab::Parse(R"({"components": [{"type": "UIAnimation", "duration": 2}]})", "fanfare");
    int completed = 0;
    const Ref<SceneObject> object = UIAnimation::Show(*engine, *prefab, [&] { ++completed; })->Owner();
    Frame();
    Tap(centre);
    EXPECT_FALSE(object);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(button->actions, 0);
    // Three more seconds run past the duration of 2, so a timer that outlived the press would show
    // up as a second completion.
    for (int i = 0; i < 30; ++i)
        Frame(0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(BlockingLayersTest, WithoutDispatcherOrRestrictionsTheyLogAndSkipTheirRegistration)
{
    LogCapture log;
    restrictions->Owner().Destroy();
    taps->Owner().Destroy();
    // The frame lets both destructions take effect before the asserts confirm that neither object
    // is current any more.
    Frame();
    ASSERT_FALSE(TapController::current);
    ASSERT_FALSE(TapControllerRestrictions::Current());

    Ref<SceneObject> overlay = engine->CreateObject("Overlay");
    overlay->Add<DestroyOnTapEnd>();
    EXPECT_EQ(Errors(log, "No tap restrictions"), 1);
    EXPECT_EQ(Errors(log, "No tap controller"), 1);

    SceneObject& tooltip = engine->CreateObject("Tooltip");
    TapControllerUtils::CloseOnEveryTap(tooltip, true, true);
    EXPECT_EQ(Errors(log, "No tap controller"), 2);

    const auto prefab = Prefab::Parse(R"({"components": [{"type": "UIAnimation", "duration": 0.5}]})", "fanfare");
    int completed = 0;
    const Ref<SceneObject> animation = UIAnimation::Show(*engine, *prefab, [&] { ++completed; })->Owner();
    // 0.7 s covers the duration of 0.5, showing that the timed end needs no dispatcher.
    for (int i = 0; i < 7; ++i)
        Frame(0.1f);
    EXPECT_EQ(Errors(log, "No tap controller"), 3);
    EXPECT_FALSE(animation) << "it still ends after its duration";
    EXPECT_EQ(completed, 1);
    overlay->Destroy();
    Frame();
    EXPECT_FALSE(overlay);
}

} // namespace
} // namespace qel::test
