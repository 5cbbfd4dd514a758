/*
 * Exercises the deferred validation of DirtyWidget: a write only marks the widget, and one shared
 * validator calls Validate on the marked ones during a later frame. Each NamedWidget writes
 * "name=value" into the fixture's log, Frame moves the engine on, and Take returns the log and
 * empties it, so every check sees just the entries since the last one.
 */
#include "ui/support/UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "ui/widgets/DirtyWidget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes its name into a shared log at each Validate, then runs `onValidate`.
class NamedWidget final : public DirtyWidget<int> {
public:
    // Not owned; Make points it at the fixture's vector. Null turns logging off.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onValidate;

protected:
    void Validate() override
    {
        // Logged before onValidate runs, so a callback that throws still leaves its entry.
        if (log)
            log->push_back(Owner().Name() + "=" + std::to_string(data()));
        if (onValidate)
            onValidate();
    }
};

class DirtyWidgetTest : public ::testing::Test, protected UiFixture {
protected:
    // The engine's object owns the widget; the test holds a reference that must not be used once
    // that object is destroyed.
    NamedWidget& Make(const std::string& name, Transform* parent = nullptr)
    {
        NamedWidget& w = engine->CreateObject(name, parent).Add<NamedWidget>();
        w.log = &validated;
        return w;
    }
    std::vector<std::string> Take() { return std::exchange(validated, {}); }
    std::vector<std::string> validated;
};

TEST_F(DirtyWidgetTest, SeveralWritesInOneFrameValidateOnceInTheNextPass)
{
    NamedWidget& w = Make("W");
    w.SetData(1);
    w.SetData(2);
    EXPECT_THAT(validated, IsEmpty());
    Frame();
    EXPECT_THAT(Take(), ElementsAre("W=2"));
    w.SetData(2); // an equal value still counts
    Frame();
    // A second frame shows that the pass cleared the mark; otherwise the entry would appear twice.
    Frame();
    EXPECT_THAT(Take(), ElementsAre("W=2"));
}

TEST_F(DirtyWidgetTest, InactiveWidgetsWaitAndDestroyedOnesAreDropped)
{
    NamedWidget& hidden = Make("Hidden");
    NamedWidget& gone = Make("Gone");
    hidden.Owner().SetActive(false);
    hidden.SetData(1);
    gone.SetData(2);
    gone.Owner().Destroy();
    Frame();
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    // The pass skipped the inactive widget without clearing its mark, so activating it is enough
    // to get the value 1 validated.
    EXPECT_TRUE(hidden.IsDirty());
    hidden.Owner().SetActive(true);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Hidden=1"));
}

TEST_F(DirtyWidgetTest, ChildrenWrittenByAParentValidateInTheSamePassInWriteOrder)
{
    NamedWidget& parent = Make("Parent");
    NamedWidget& first = Make("First", &parent.GetTransform());
    NamedWidget& second = Make("Second", &parent.GetTransform());
    // The children are written in the reverse of their creation order, so the expected log can
    // only come from the order of writes.
    parent.onValidate = [&] {
        second.SetData(20);
        first.SetData(10);
    };
    parent.SetData(1);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Parent=1", "Second=20", "First=10"));
}

TEST_F(DirtyWidgetTest, AThrowingValidateIsLoggedAndTheNextWidgetStillRuns)
{
    LogCapture log;
    NamedWidget& bad = Make("Bad");
    NamedWidget& good = Make("Good");
    // Bad is marked before Good, so the exception is thrown while Good is still waiting in the
    // same pass.
    bad.onValidate = [] { throw std::runtime_error("broken view"); };
    bad.SetData(1);
    good.SetData(2);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Bad=1", "Good=2"));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().message.find("broken view"), std::string::npos);
    EXPECT_NE(log.lines.back().context.find("Bad"), std::string::npos);
    // The failed widget is not tried again: its mark is gone although Validate threw.
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(DirtyWidgetTest, AWidgetThatMarksItselfDirtyWaitsForTheNextFrame)
{
    LogCapture log;
    NamedWidget& loop = Make("Loop");
    NamedWidget& other = Make("Other");
    // Marking itself inside Validate would keep a pass going for ever if the pass served it again.
    // Instead it gets one turn per frame, and the first pass logs a single warning.
    loop.onValidate = [&] { loop.MarkDirty(); };
    loop.SetData(1);
    other.SetData(2);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Loop=1", "Other=2"));
    std::size_t warnings = 0;
    for (const auto& line : log.lines)
        warnings += line.type == EngineLog::LogType::Warning;
    EXPECT_EQ(warnings, 1u);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Loop=1"));
    // The last Validate marked the widget once more, so the callback is removed to end the cycle.
    loop.onValidate = nullptr;
}

TEST_F(DirtyWidgetTest, TheFirstMarkMakesOneValidatorThatSurvivesSceneLoads)
{
    Make("A").MarkDirty();
    Make("B").MarkDirty();
    std::size_t named = 0;
    // Each comparison adds 0 or 1, so the sum is the number of root objects with that name.
    for (SceneObject* root : engine->Scenes().KeptScene().RootObjects())
        named += root->Name() == "DirtyWidget.Validator";
    EXPECT_EQ(named, 1u);
    ASSERT_NE(DirtyWidget<>::GetValidator(), nullptr);
    EXPECT_EQ(&DirtyWidget<>::GetValidator()->Owner().GetScene(), &engine->Scenes().KeptScene());
}

TEST_F(DirtyWidgetTest, AValidatorMadeAfterTheFirstWasDestroyedValidatesInItsFirstPass)
{
    LogCapture log;
    NamedWidget& w = Make("W");
    w.SetData(1);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("W=1"));
    // With the shared validator gone, the next SetData has to bring a new one into being, and that
    // one must serve W in the very next frame without a warning.
    DirtyWidget<>::GetValidator()->Owner().Destroy();
    Frame();
    w.SetData(2);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("W=2"));
    for (const auto& line : log.lines)
        EXPECT_NE(line.type, EngineLog::LogType::Warning) << line.message;
}

} // namespace
} // namespace qel::test
