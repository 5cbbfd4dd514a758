#include "engine/fakes/FakeInput.h"
#include "ui/input/VantorInput.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace qel::test {
namespace {

// The source reports the platform's pointer and buttons as they are, the position in two
// components; a press lands through the primary button with its edges.
TEST(VantorInputTest, ForwardsThePlatformsPointerAndButtonsWithATwoComponentPosition)
{
    static_assert(std::is_same_v<decltype(std::declval<IGameInput&>().mousePosition()), InputVector2>);
    FakeInput platform;
    VantorInput input(platform);
    platform.SetMousePosition({120, 340, 7});
    platform.SetMouseButton(0, true);
    platform.Poll();
    EXPECT_FLOAT_EQ(input.mousePosition().x, 120);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 340);
    EXPECT_TRUE(input.mousePresent());
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(1));

    platform.SetMouseButton(0, false);
    platform.Poll();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

} // namespace
} // namespace qel::test
