/*
 * Checks that an item's count label is hidden below two and otherwise shows the multiplication
 * sign and the number, and that a new count takes effect only with the next frame.
 */
#include "ui/support/FakeViews.h"
#include "ui/support/UiTestSupport.h"

#include "ui/controls/IconCountItem_Canvas.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class IconCountItemTest : public ::testing::Test, protected UiFixture {};

TEST_F(IconCountItemTest, CountLabelShowsFromTwoWithThePrefix)
{
    SceneObject& o = engine->CreateObject("Reward");
    IconCountItem_Canvas& item = o.Add<IconCountItem_Canvas>();
    SceneObject& labelObject = engine->CreateObject("Count", &o.GetTransform());
    FakeLabel& label = labelObject.Add<FakeLabel>();
    item.text = labelObject;

    Frame();
    EXPECT_FALSE(labelObject.ActiveSelf()) << "drawn in its first frame, count 0";

    const struct {
        int count;
        bool shown;
        const char* text;
    } cases[] = {{12, true, "\u00D7 12"}, {1, false, nullptr}, {2, true, "\u00D7 2"}};
    // The cases must alternate between shown and hidden, starting with shown, because the check
    // before the frame expects the opposite of the new state to be still in place.
    for (const auto& c : cases) {
        item.SetCount(c.count);
        EXPECT_EQ(labelObject.ActiveSelf(), !c.shown) << "redrawn in the next frame";
        Frame();
        EXPECT_EQ(labelObject.ActiveSelf(), c.shown) << c.count;
        if (c.text) {
            EXPECT_EQ(label.Text(), c.text);
        }
    }
}

} // namespace
} // namespace qel::test
