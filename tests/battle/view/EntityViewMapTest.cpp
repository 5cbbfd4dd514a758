/*
 * Checks that a map from entity id to view returns the latest live view bound to an id, and null
 * otherwise.
 */
#include "ui/support/UiTestSupport.h"

#include "battle/view/EntityViewMap.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class ProbeView final : public Component {};

class EntityViewMapTest : public ::testing::Test, protected UiFixture {};

TEST_F(EntityViewMapTest, AViewIsFoundByItsEntitysIdUntilItIsReplacedUnboundOrDestroyed)
{
    EntityViewMap<ProbeView> views;
    ProbeView& first = engine->CreateObject("First").Add<ProbeView>();
    ProbeView& second = engine->CreateObject("Second").Add<ProbeView>();
    views.Bind("c1", first);
    views.Bind("c2", second);
    EXPECT_EQ(views.Find("c1"), &first);
    EXPECT_EQ(views.Find("c3"), nullptr);

    // The second view is now bound under both ids, so unbinding "c1" must leave "c2" alone.
    views.Bind("c1", second);
    EXPECT_EQ(views.Find("c1"), &second) << "a later view of the same id replaces the first";
    views.Unbind("c1");
    EXPECT_EQ(views.Find("c1"), nullptr);

    second.Owner().Destroy();
    Frame();
    EXPECT_EQ(views.Find("c2"), nullptr) << "a destroyed view counts as none";
    // The dead view's entry still counts until Prune removes it, although Find already hides it.
    EXPECT_EQ(views.Size(), 1u);
    views.Prune();
    EXPECT_EQ(views.Size(), 0u);
}

} // namespace
} // namespace qel::test
