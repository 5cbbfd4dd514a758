/*
 * Drives a tree of widgets through engine frames and checks refresh flags, the links between
 * parents and children, and event delivery. NodeWidget writes "name:what" into the fixture's log
 * for each refresh or event. The refresh tests first run a frame and discard the log, because
 * starting a widget already refreshes it once.
 */
#include "ui/support/UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "ui/widgets/Widget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NodeWidget : public Widget {
public:
    std::vector<std::string>* log = nullptr;
    // The answer of CanBeRefreshed. While false, a refresh is held back and the flags stay set.
    bool refreshable = true;

protected:
    void OnRefresh() override { Write("refresh"); }
    void OnEvent(const std::string& name) override { Write(name); }
    bool CanBeRefreshed() override { return refreshable; }

private:
    void Write(const std::string& what)
    {
        if (log)
            log->push_back(Owner().Name() + ":" + what);
    }
};
// Adds no behaviour; a separate type lets GetChild be tested for both a hit and a miss.
class LeafWidget final : public NodeWidget {};

class WidgetTreeTest : public ::testing::Test, protected UiFixture {
protected:
    template <class T = NodeWidget>
    T& Make(const std::string& name, Transform* parent = nullptr)
    {
        T& w = engine->CreateObject(name, parent).Add<T>();
        w.log = &log;
        return w;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

TEST_F(WidgetTreeTest, ParentsRefreshBeforeTheirChildren)
{
    // Made child first, so the child's frame step runs before its parent's.
    SceneObject& rootObject = engine->CreateObject("Root");
    SceneObject& holder = engine->CreateObject("Holder", &rootObject.GetTransform());
    NodeWidget& child = Make("Child", &holder.GetTransform());
    NodeWidget& root = rootObject.Add<NodeWidget>();
    root.log = &log;
    Frame(); // starts both; the enable flags refresh them once
    Take();
    EXPECT_TRUE(root.Children.empty()); // the child woke before the root existed
    // The parent pointer and the Children list are separate, so linking by hand has to set both.
    child.SetParent(&root);
    root.Children.emplace_back(&child);

    // This only sets flags, on the root and on the child below it; nothing is logged until a frame
    // runs.
    root.Refresh(true, Widget::REFRESH_FLAG_ALL);
    EXPECT_THAT(log, IsEmpty());
    Frame();
    // The child's step comes first, finds its parent still flagged and waits. The root then
    // refreshes, which leaves the child free to do so in the next frame.
    EXPECT_THAT(Take(), ElementsAre("Root:refresh"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Child:refresh"));
    EXPECT_EQ(child.RefreshFlags(), 0);
}

TEST_F(WidgetTreeTest, FlagTestsAndTheRefreshGate)
{
    NodeWidget& w = Make("W");
    Frame();
    Take();
    // Flags are bits and all the asked ones must be set: 2 lacks the low bit of 3, while 0 asks
    // for nothing and so holds.
    w.SetRefreshFlags(2);
    EXPECT_FALSE(w.HasRefreshFlag(3));
    EXPECT_TRUE(w.HasRefreshFlag(2));
    EXPECT_TRUE(w.HasRefreshFlag(0));
    w.refreshable = false;
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(w.RefreshFlags(), 2);
    w.refreshable = true;
    // Refreshes at once, without a frame, and clears the flags kept while the gate was shut.
    w.TryRefresh();
    EXPECT_THAT(Take(), ElementsAre("W:refresh"));
    EXPECT_EQ(w.RefreshFlags(), 0);
}

TEST_F(WidgetTreeTest, EnablingAStartedWidgetRefreshesAtOnceAndAgainNextFrame)
{
    NodeWidget& w = Make("W");
    Frame();
    Take();
    // Switching back on refreshes immediately and also leaves flags set, hence the second refresh
    // in the next frame.
    w.SetEnabled(false);
    w.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("W:refresh"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("W:refresh"));
}

TEST_F(WidgetTreeTest, ReparentingMovesTheChildBetweenWidgetLists)
{
    NodeWidget& a = Make("A");
    NodeWidget& b = Make("B");
    NodeWidget& c = Make("C", &a.GetTransform());
    ASSERT_EQ(a.Children.size(), 1u);
    EXPECT_EQ(c.Parent(), &a);

    // Moving the transform is enough: the widget leaves the list of A and joins that of B.
    c.GetTransform().SetParent(&b.GetTransform());
    EXPECT_TRUE(a.Children.empty());
    ASSERT_EQ(b.Children.size(), 1u);
    EXPECT_EQ(c.Parent(), &b);

    SceneObject& plain = engine->CreateObject("Plain");
    c.GetTransform().SetParent(&plain.GetTransform());
    EXPECT_TRUE(b.Children.empty());
    EXPECT_EQ(c.Parent(), &b); // kept: no widget above
    EXPECT_EQ(c.GetParent<NodeWidget>(), &b);
    EXPECT_EQ(a.GetChild<LeafWidget>(), nullptr);
}

TEST_F(WidgetTreeTest, EventsReachGrandchildrenThenChildrenThenTheWidget)
{
    NodeWidget& root = Make("Root");
    NodeWidget& child = Make("Child", &root.GetTransform());
    Make<LeafWidget>("Grandchild", &child.GetTransform());
    Make("Second", &root.GetTransform());
    // With true the event goes depth first, so a widget hears it after everything below it; with
    // false it stays with Root.
    root.NotifyEvent("died", true);
    EXPECT_THAT(Take(), ElementsAre("Grandchild:died", "Child:died", "Second:died", "Root:died"));
    EXPECT_NE(child.GetChild<LeafWidget>(), nullptr);
    root.NotifyEvent("only", false);
    EXPECT_THAT(Take(), ElementsAre("Root:only"));
}

TEST_F(WidgetTreeTest, ADestroyedParentLetsItsChildrenRefreshFreely)
{
    NodeWidget& root = Make("Root");
    SceneObject& other = engine->CreateObject("Other");
    NodeWidget& child = Make("Child", &root.GetTransform());
    Frame();
    Take();
    // The child's object leaves Root so that destroying Root does not take it along. The widget
    // link is then set back by hand, which makes Root still its parent for refreshing.
    child.GetTransform().SetParent(&other.GetTransform(), true);
    child.SetParent(&root);
    root.SetRefreshFlags(1);
    child.SetRefreshFlags(1);
    // Root keeps its flag behind the closed gate, and the child waits for it.
    root.refreshable = false;
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    root.Owner().Destroy();
    // Two frames pass but one refresh is expected, since it clears the child's flags.
    Frame();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("Child:refresh"));
}

} // namespace
} // namespace qel::test
