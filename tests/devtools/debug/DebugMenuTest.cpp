#include "devtools/console/DebugConsole.h"
#include "devtools/debug/DebugActions.h"
#include "devtools/debug/DebugComponent.h"
#include "engine/core/Engine.h"
#include "engine/fakes/FakeInput.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/messaging/InGameMessagingCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

std::vector<std::string> Flatten(const DebugActions& table)
{
    std::vector<std::string> out;
    for (const auto& g : table.Groups())
        for (const auto& e : g.entries)
            out.push_back(g.name + "/" + e.title);
    return out;
}

TEST(DebugActionsNaming, NicifyCases)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"TogglePingStats", "Toggle Ping Stats"}, Case{"ABCTest", "A B C Test"},
                          Case{"start2Go", "start2 Go"}, Case{"", ""}, Case{"X", "X"}})
        EXPECT_EQ(DebugActions::NicifyMethod(c.in), c.out) << c.in;
    for (const Case& c : {Case{"QEL.CCG.Develop", "Develop"}, Case{"QEL.CCG.Local.Notifications", "Local Notifications"},
                          Case{"Other.QEL.CCG.Tools", "Other QEL CCG Tools"}, Case{"QEL.CCGX", "QEL CCGX"}})
        EXPECT_EQ(DebugActions::NicifyNamespace(c.in), c.out) << c.in;
    DebugActions t;
    t.AddNamed(std::string_view{}, "DoIt", [] {});
    EXPECT_EQ(Flatten(t), (std::vector<std::string>{"Global/Do It"}));
}

TEST(DebugActionsTable, ReplacingAnEntryKeepsItsPlaceAndTheOthers)
{
    DebugActions t;
    int last = 0;
    t.Add("A", "one", [&] { last = 1; });
    t.Add("B", "two", [&] { last = 2; });
    t.Add("A", "three", [&] { last = 3; });
    t.Add("A", "one", [&] { last = 4; });
    EXPECT_EQ(Flatten(t), (std::vector<std::string>{"A/one", "A/three", "B/two"}));
    t.Groups()[0].entries[0].action();
    EXPECT_EQ(last, 4);
}

class FakeWindows final : public IDebugWindows {
public:
    void ShowMenu(SceneObject&) override { ++shown; }
    void HideMenus(SceneObject&) override { ++hidden; }
    void TogglePingStats(SceneObject&) override { ++pings; }
    void OpenInspector(SceneObject&) override { ++inspectors; }
    void AddTools(SceneObject&) override {}
    int shown = 0, hidden = 0, pings = 0, inspectors = 0;
};

class DebugHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto context = std::make_unique<GameContext>();
        bus = std::make_shared<InGameMessagingCenter>();
        context->Add<IMessagingCenter>(bus);
        GameContext::SetInstance(std::move(context));
        auto in = std::make_unique<FakeInput>();
        input = in.get();
        EngineBackends backends;
        backends.input = std::move(in);
        engine = std::make_unique<Engine>(std::move(backends));
        DebugComponent::Windows = &windows;
        DebugComponent::DefaultDebugActions::token_index = 0;
        _logToken = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view m, std::string_view, EngineLog::LogType t) {
                if (t == EngineLog::LogType::Warning)
                    warnings.emplace_back(m);
            });
    }
    void TearDown() override
    {
        EngineLog::LogMessageReceivedThreaded().Unsubscribe(_logToken);
        engine.reset();
        DebugComponent::Windows = nullptr;
        DebugComponent::DefaultDebugActions::Decks = {};
        DebugComponent::DefaultDebugActions::StartBattle = {};
        PlayerInfo::Install({});
        GameContext::SetInstance(nullptr);
    }
    SceneObject& MakeHost(bool debugFeatures)
    {
        PlayerInfo info;
        info.options = debugFeatures ? PlayerInfo::DebugFeaturesFlag : PlayerInfo::None;
        PlayerInfo::Install(info);
        SceneObject& host = engine->CreateObject("Debug");
        hostRef = Ref<SceneObject>(&host);
        host.Add<DebugComponent>();
        return host;
    }
    void Touches(int n)
    {
        std::vector<InputTouch> t(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            t[static_cast<std::size_t>(i)].fingerId = i;
        input->SetTouches(std::move(t));
    }

    std::shared_ptr<InGameMessagingCenter> bus;
    FakeInput* input = nullptr;
    std::unique_ptr<Engine> engine;
    FakeWindows windows;
    Ref<SceneObject> hostRef;
    std::vector<std::string> warnings;
    EventToken _logToken{};
};

TEST_F(DebugHostTest, WithoutDebugFeaturesTheHostIsGoneAndNothingOpens)
{
    MakeHost(false);
    engine->Step(1.0f / 60);
    EXPECT_FALSE(hostRef);
    Touches(3);
    engine->Step(1.0f / 60);
    bus->Send(DebugComponent::ShowMessage{});
    EXPECT_EQ(windows.shown, 0);
    EXPECT_TRUE(DebugActions::Collect(bus.get()).Groups().empty());
}

TEST_F(DebugHostTest, ThreeTouchesOpenTheMenuTwoDoNot)
{
    MakeHost(true);
    Touches(2);
    engine->Step(1.0f / 60);
    engine->Step(1.0f / 60);
    EXPECT_EQ(windows.shown, 0);
    Touches(3);
    engine->Step(1.0f / 60);
    EXPECT_GE(windows.shown, 1);
    EXPECT_TRUE(hostRef);
    EXPECT_TRUE(DebugComponent::KeyboardActivate("a`"));
    EXPECT_FALSE(DebugComponent::KeyboardActivate("a~"));
    bus->Send(DebugComponent::HideMessage{});
    EXPECT_EQ(windows.hidden, 1);
}

TEST_F(DebugHostTest, DefaultActionsComeInOrderUnderDevelop)
{
    MakeHost(true);
    engine->Step(1.0f / 60);
    const std::vector<std::string> expected{"Develop/Toggle Ping Stats", "Develop/Start Local Battle",
                                            "Develop/Delete Firebase User", "Develop/Share Report",
                                            "Develop/Start Inspector"};
    EXPECT_EQ(Flatten(DebugActions::Collect(bus.get())), expected);
    DebugActions::Collect(bus.get()).Groups()[0].entries[0].action();
    EXPECT_EQ(windows.pings, 1);
    // Start Inspector closes the menu first and opens a window each time.
    DebugActions::Collect(bus.get()).Groups()[0].entries[4].action();
    DebugActions::Collect(bus.get()).Groups()[0].entries[4].action();
    EXPECT_EQ(windows.hidden, 2);
    EXPECT_EQ(windows.inspectors, 2);
}

TEST_F(DebugHostTest, LocalBattlesUseTokensOneAndTwoAndNeedADeck)
{
    MakeHost(true);
    engine->Step(1.0f / 60);
    std::vector<MatchInfoData> started;
    DebugComponent::DefaultDebugActions::StartBattle = [&](const MatchMakingResult& r, const MatchInfoData& m) {
        EXPECT_TRUE(r.token.empty() && r.serverUri.empty() && r.enemyId.empty());
        started.push_back(m);
    };
    auto press = [&] { DebugActions::Collect(bus.get()).Groups()[0].entries[1].action(); };

    press(); // no deck
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(warnings.size(), 1u);

    DebugComponent::DefaultDebugActions::Decks = [] {
        return std::vector<std::vector<std::string>>{{"c1", "c2"}, {"x"}};
    };
    press();
    press();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].token, "1");
    EXPECT_EQ(started[1].token, "2");
    EXPECT_EQ(started[0].server, "127.0.0.1");
    EXPECT_EQ(started[0].player.nickname, "local_me");
    EXPECT_EQ(started[0].opponent_player.nickname, "local");
    EXPECT_EQ(started[0].deck, (std::vector<std::string>{"c1", "c2"}));
}

} // namespace
} // namespace qel
