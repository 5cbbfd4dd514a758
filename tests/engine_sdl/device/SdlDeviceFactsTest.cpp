/*
 * Checks which device facts can be read before SDL's video is up and after, and which values stand
 * for unknown.
 */
#include "engine_sdl/support/SdlTestScene.h"

#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/device/SdlDeviceFacts.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

TEST(SdlDeviceFactsTest, FactsAreReadWhereSdlKnowsThemAndUnknownElsewhere)
{
    const SdlDeviceFacts facts;
    EXPECT_EQ(facts.ReadDisplay().width, 0) << "no video subsystem yet";
    const auto power = facts.ReadPower();
    EXPECT_TRUE(power.level == -1.0f || (power.level >= 0.0f && power.level <= 1.0f));

    // SDL picks its video driver when it initialises, so the dummy one must be chosen before
    // SdlRuntime is built.
    UseDummyDrivers();
    const SdlRuntime runtime(SdlRuntime::Audio::Off);
    const auto display = facts.ReadDisplay();
    EXPECT_GT(display.width, 0);
    EXPECT_GT(display.height, 0);
    const auto graphics = facts.ReadGraphics();
    EXPECT_EQ(graphics.renderer, "n/a") << "no GL context on the dummy driver";
    EXPECT_EQ(graphics.version, "n/a");
}

} // namespace
} // namespace qel::test
