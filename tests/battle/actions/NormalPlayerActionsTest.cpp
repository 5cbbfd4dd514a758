/*
 * Checks the gate that UI actions pass through. HandleAction asks IsActionAllowed, runs the
 * handler only on a yes and reports the action to the OnAction listeners with the answer, while
 * NotifyAction reports it with no answer at all. One test uses a gate that allows a single action
 * and compares everything a listener heard; the other runs a range of actions through the plain
 * gate and then hands it null cards.
 */
#include "battle/actions/NormalPlayerActions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// One call to a listener; allowed has no value when the action was only notified and the gate was
// not asked.
struct Heard {
    PlayerUIActions action;
    std::string data;
    std::optional<bool> allowed;
};

// A tutorial-like gate that allows only the end of turn.
class OnlyEndTurn final : public NormalPlayerActions {
public:
    bool IsActionAllowed(PlayerUIActions action, const std::any& data) override
    {
        // Sticky: once data has come along with a question, the flag stays set.
        askedWithData = askedWithData || data.has_value();
        return action == PlayerUIActions::EndTurn;
    }
    bool askedWithData = false;
};

std::string Text(const std::any& data)
{
    // The pointer form of any_cast gives null on another type instead of throwing, so a non-string
    // payload shows as "?" and an empty one as "".
    if (const auto* s = std::any_cast<std::string>(&data))
        return *s;
    return data.has_value() ? "?" : "";
}

TEST(NormalPlayerActionsTest, ListenersHearEveryActionWithWhetherItWasAllowedAndTheHandlerRunsOnlyWhenAllowed)
{
    OnlyEndTurn gate;
    std::vector<Heard> heard;
    const EventToken token = gate.OnAction.Subscribe(
        [&heard](PlayerUIActions action, const std::any& data, std::optional<bool> allowed) {
            heard.push_back({action, Text(data), allowed});
        });
    int ran = 0;
    std::string handed;
    gate.HandleAction(PlayerUIActions::EndTurn, [&] { ++ran; });
    gate.HandleAction(PlayerUIActions::Options, [&] { ++ran; });
    gate.HandleAction(PlayerUIActions::EndTurn, std::string("mode"), [&](const std::string& value) { handed = value; });
    // Appends instead of assigning, so a handler run against the gate's refusal would leave
    // "modeshop" in place of "mode".
    gate.HandleAction(PlayerUIActions::SetMode, std::string("shop"), [&](const std::string& value) { handed += value; });
    gate.NotifyAction(PlayerUIActions::Help, std::any(std::string("tip")));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(handed, "mode");
    EXPECT_FALSE(gate.askedWithData) << "the gate is asked without the data";
    // Must hold before the loop, which indexes the five expected entries by the size of heard.
    ASSERT_EQ(heard.size(), 5u);
    const Heard expected[] = {{PlayerUIActions::EndTurn, "", true},
                              {PlayerUIActions::Options, "", false},
                              {PlayerUIActions::EndTurn, "mode", true},
                              {PlayerUIActions::SetMode, "shop", false},
                              {PlayerUIActions::Help, "tip", std::nullopt}};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heard[i].action, expected[i].action);
        EXPECT_EQ(heard[i].data, expected[i].data);
        EXPECT_EQ(heard[i].allowed, expected[i].allowed);
    }
    gate.OnAction.Unsubscribe(token);
}

TEST(NormalPlayerActionsTest, TheNormalGateAllowsEverythingAndRefusesANullCardSilently)
{
    NormalPlayerActions gate;
    int ran = 0;
    for (int action = 0; action <= static_cast<int>(PlayerUIActions::ShopConfirmWindowClick); ++action)
        gate.HandleAction(static_cast<PlayerUIActions>(action), [&] { ++ran; });
    // One run for each value from 0 to ShopConfirmWindowClick, so an action added inside that
    // range changes this number.
    EXPECT_EQ(ran, 10);
    EXPECT_TRUE(gate.StartPlayCard(nullptr).IsDefaultError());
    EXPECT_TRUE(gate.MulliganCard(nullptr).IsDefaultError());
    // No card play in progress: letting go does nothing.
    EXPECT_TRUE(gate.FinishPlayCard(nullptr).IsNull());
}

} // namespace
} // namespace qel::test
