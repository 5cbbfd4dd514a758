/*
 * Checks which objects may be tapped under combinations of a whitelist, a window layer and a
 * switch that disables everything. A table of cases sets up the restrictions, then real taps go
 * through the dispatcher to five probes, two inside a window and three outside. The set of names
 * that captured their tap is compared with the expected set. Two further tests cover a whitelisted
 * object being destroyed and the restrictions component being switched off and on.
 */
#include "ui/support/UiTestSupport.h"

#include "ui/restrictions/TapControllerRestrictions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace qel::test {
namespace {

// The window stack's shared layer as the restrictions see it: objects inside the open window
// may be tapped; with no window open it takes itself off the stack and allows everything.
class WindowLayer final : public TapControllerRestrictions::ITapLayer {
public:
    // Both references are borrowed, so the restrictions and the window must outlive the layer.
    WindowLayer(TapControllerRestrictions& restrictions, SceneObject& window)
        : _restrictions(restrictions), _window(window)
    {
    }
    bool open = true;
    bool IsTapAllowed(const SceneObject& childObject) override
    {
        if (!open) {
            // Removal happens while the restrictions are still asking this layer, so their list of
            // layers has to withstand a change in the middle of a query.
            _restrictions.RemoveAllowedLayer(*this);
            return true;
        }
        return childObject.GetTransform().IsChildOf(_window.GetTransform());
    }

private:
    TapControllerRestrictions& _restrictions;
    SceneObject& _window;
};

enum class Whitelist { None, InsideWindow, OutsideWindow };
enum class Layer { None, WindowOpen, WindowClosed };

struct RestrictionCase {
    const char* name;
    Whitelist whitelist;
    Layer layer;
    bool disableAll;
    // Compared as a set, so the order in which the probes are tapped does not matter.
    std::set<std::string> tappable; // of W1, W2 (in the window), O1, O2, O1Child (outside)
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const RestrictionCase& c)
{
    return out << c.name;
}

// Must stay above Cases, which copies it: objects in one source file are initialised from top to
// bottom.
const std::set<std::string> All{"W1", "W2", "O1", "O2", "O1Child"};

// A whitelisted object inside an open window narrows the window to itself, so W1 shuts out W2. One
// outside is added to what the window allows, giving W1, W2 and O1. The match is exact:
// whitelisting O1 does not admit O1Child.
const RestrictionCase Cases[] = {
    {"NothingRestricts", Whitelist::None, Layer::None, false, All},
    {"OpenWindowAllowsItsInside", Whitelist::None, Layer::WindowOpen, false, {"W1", "W2"}},
    {"ClosedWindowLayerAllowsAll", Whitelist::None, Layer::WindowClosed, false, All},
    {"WhitelistAloneAllowsThatVeryObject", Whitelist::OutsideWindow, Layer::None, false, {"O1"}},
    {"WhitelistInsideTheWindowShutsTheRestOfIt", Whitelist::InsideWindow, Layer::WindowOpen, false, {"W1"}},
    {"WhitelistOutsideTheWindowJoinsIt", Whitelist::OutsideWindow, Layer::WindowOpen, false, {"W1", "W2", "O1"}},
    {"WhitelistInsideWithoutLayer", Whitelist::InsideWindow, Layer::None, false, {"W1"}},
    {"DisableAll", Whitelist::None, Layer::None, true, {}},
    {"DisableAllBeatsTheWhitelist", Whitelist::OutsideWindow, Layer::None, true, {}},
    {"DisableAllBeatsTheWindow", Whitelist::InsideWindow, Layer::WindowOpen, true, {}},
};

class TapRestrictionsTest : public ::testing::TestWithParam<RestrictionCase>, protected UiFixture {
protected:
    TapRestrictionsTest()
    {
        restrictions = &engine->CreateObject("Restrictions").Add<TapControllerRestrictions>();
        window = &engine->CreateObject("Window");
        probes.push_back(&AddProbe("W1", {-2, 2}, {1, 1}, 0, &window->GetTransform()));
        probes.push_back(&AddProbe("W2", {2, 2}, {1, 1}, 0, &window->GetTransform()));
        probes.push_back(&AddProbe("O1", {-2, -2}, {1, 1}));
        probes.push_back(&AddProbe("O2", {2, -2}, {1, 1}));
        probes.push_back(&AddProbe("O1Child", {-2, -4}, {1, 1}, 0, &probes[2]->GetTransform()));
        layer = std::make_unique<WindowLayer>(*restrictions, *window);
    }
    ~TapRestrictionsTest() override
    {
        // The layer belongs to the fixture and dies before the engine, so it must be off the list
        // first. Several tests never add it and a closed one has already left, so removing an
        // absent layer has to be harmless.
        restrictions->RemoveAllowedLayer(*layer);
    }
    // Which probes a press on each captures, through the dispatcher.
    std::set<std::string> Tappable()
    {
        std::set<std::string> tappable;
        for (Probe* p : probes) {
            // The world position is read from the transform, so parented probes are tapped where
            // they really are. The listener is looked up after the tap, which relies on the
            // dispatcher still naming it then.
            const glm::vec3 at = p->GetTransform().Position();
            Tap(Screen({at.x, at.y}), 1);
            if (taps->CurrentListener() == p)
                tappable.insert(p->Owner().Name());
        }
        return tappable;
    }
    TapControllerRestrictions* restrictions = nullptr;
    SceneObject* window = nullptr;
    std::vector<Probe*> probes;
    std::unique_ptr<WindowLayer> layer;
};

TEST_P(TapRestrictionsTest, DecidesWhatCanBeTapped)
{
    const RestrictionCase& c = GetParam();
    if (c.whitelist == Whitelist::InsideWindow)
        restrictions->AddAllowedControl(probes[0]->Owner());
    if (c.whitelist == Whitelist::OutsideWindow)
        restrictions->AddAllowedControl(probes[2]->Owner());
    if (c.layer != Layer::None) {
        layer->open = c.layer == Layer::WindowOpen;
        restrictions->AddAllowedLayer(*layer);
    }
    restrictions->SetDisableAll(c.disableAll);
    EXPECT_EQ(Tappable(), c.tappable);
}

// Test names are taken from the case names, which therefore have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Matrix, TapRestrictionsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture works as long as nothing in it calls GetParam.
TEST_F(TapRestrictionsTest, DestroyedWhitelistedControlDropsOut)
{
    restrictions->AddAllowedControl(probes[2]->Owner());
    // Added twice on purpose: a duplicate left in the list after the destruction would go on
    // restricting the others.
    restrictions->AddAllowedControl(probes[2]->Owner());
    probes[2]->Owner().Destroy();
    Frame();
    // Tappable dereferences each entry, so pointers to destroyed probes have to leave the list
    // before it runs.
    probes.erase(probes.begin() + 2, probes.end()); // O1 and its child are gone
    probes.push_back(&AddProbe("O2", {2, -2}, {1, 1}));
    EXPECT_EQ(Tappable(), (std::set<std::string>{"W1", "W2", "O2"}))
        << "an empty whitelist no longer restricts";
}

TEST_F(TapRestrictionsTest, FilterLeavesTheDispatcherWhileDisabled)
{
    restrictions->SetDisableAll(true);
    // Disabling the component lifts the restriction but keeps its flag, so enabling it again
    // blocks everything without another SetDisableAll.
    restrictions->SetEnabled(false);
    EXPECT_EQ(Tappable(), All);
    restrictions->SetEnabled(true);
    EXPECT_EQ(Tappable(), std::set<std::string>{});
}

} // namespace
} // namespace qel::test
