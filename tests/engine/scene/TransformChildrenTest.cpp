#include "engine/support/EngineTestSupport.h"

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class TransformChildrenTest : public ::testing::Test, protected EngineFixture {};

// One past the last child (the usual off-by-one of a loop bound) is none, as is any index
// outside the list.
TEST_F(TransformChildrenTest, AnIndexOutsideTheChildrenIsNone)
{
    SceneObject& parent = engine->CreateObject("parent");
    Transform& t = parent.GetTransform();
    EXPECT_EQ(t.GetChild(0), nullptr);
    SceneObject& a = engine->CreateObject("a", &t);
    SceneObject& b = engine->CreateObject("b", &t);
    ASSERT_EQ(t.ChildCount(), 2);
    EXPECT_EQ(t.GetChild(0), &a.GetTransform());
    EXPECT_EQ(t.GetChild(1), &b.GetTransform());
    for (const std::int32_t index : {t.ChildCount(), t.ChildCount() + 1, -1, std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(t.GetChild(index), nullptr) << index;
}

} // namespace
} // namespace qel::test
