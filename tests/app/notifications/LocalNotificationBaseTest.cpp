// The per-kind notification schedule on a fake clock and a scripted focus flag: one device
// notification per event time, a new one only for a target 30 s or more away, the cooldown
// after a delivered one, nothing while the game is in the background, and the record kept
// across starts.

#include "app/notifications/LocalNotificationBase.h"
#include "app/notifications/LocalNotifications.h"
#include "app/notifications/NotificationObject.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "ui/windows/DebugActions.h"
#include "foundation/storage/DictionaryStorage.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "platform/fakes/FakeDeviceInfo.h"
#include "platform/notifications/DebugLocalNotifications.h"

#include "foundation/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

using namespace std::chrono_literals;

// Records what the device service is asked, as "send <id> +<seconds>s" and "cancel <id>".
class RecordingNotifications final : public ILocalNotifications {
public:
    // Ids count up from 1 for each recorder, so expected calls can name them: the first
    // notification is "send 1" and its cancellation "cancel 1".
    std::int32_t Send(const LocalNotificationContent& n, std::chrono::seconds timeout) override
    {
        calls.push_back("send " + std::to_string(++_id) + " +" + std::to_string(timeout.count()) + "s " + n.title);
        return _id;
    }
    void Cancel(std::int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
    std::vector<std::string> calls;

private:
    std::int32_t _id = 0;
};

// Counts the saves of each record.
class CountingStorage final : public ILocalStorage {
public:
    bool Save(std::string_view key, const boost::json::value* data) override
    {
        // Counted before the inner save runs, so every attempt counts, whatever its result.
        ++saves;
        return inner.Save(key, data);
    }
    std::optional<boost::json::value> Load(std::string_view key) override { return inner.Load(key); }
    bool Remove(std::string_view key) override { return inner.Remove(key); }
    // Declared before the inner storage, which is constructed from it. Tests look into this map to
    // check what was saved, or clear it to begin without a record.
    DictionaryStorage::Map records;
    DictionaryStorage inner{records};
    int saves = 0;
};

// The storage, clock and device service belong to the fixture and not to the engine. Replacing the
// engine therefore acts as a restart of the game: components go, while records and scheduled
// notifications stay.
class LocalNotificationBaseTest : public ::testing::Test {
protected:
    LocalNotificationBaseTest()
    {
        auto context = std::make_unique<GameContext>();
        context->Add<ILocalStorage>(storage);
        context->Add<ILocalNotifications>(device);
        // The service reads the fixture's clock, so a test moves time by advancing that clock
        // instead of waiting.
        context->Add<ClockService>(std::make_shared<ClockService>(clock, ClockService::Threading::Manual));
        context->Add<IDeviceInfo>(deviceInfo);
        GameContext::SetInstance(std::move(context));
        kind = std::make_shared<NotificationObject>();
        // The kind names the saved record: "craft" is stored under "LocalNotification_craft". The
        // frequency of 2 hours below is the cooldown the expectations count with.
        kind->uniqueKind = "craft";
        kind->title = "Notification.Craft.Title";
        kind->maxFrequencyHours = 2;
    }
    ~LocalNotificationBaseTest() override
    {
        // The engine goes first, so components that are torn down with it still find the services
        // in the context.
        engine.reset();
        GameContext::SetInstance(nullptr);
    }

    // A component that has started (its record read), as at a start of the game.
    LocalNotificationBase& Start()
    {
        auto& n = engine->CreateObject("Notification").Add<LocalNotificationBase>();
        // The kind has to be assigned before the step, since the step starts the component and the
        // record is looked up by its kind.
        n.notification = kind;
        engine->Step(0.016f);
        return n;
    }

    FakeClock clock;
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    std::shared_ptr<RecordingNotifications> device = std::make_shared<RecordingNotifications>();
    std::shared_ptr<FakeDeviceInfo> deviceInfo = std::make_shared<FakeDeviceInfo>();
    std::shared_ptr<NotificationObject> kind;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineBackends{});
};

TEST_F(LocalNotificationBaseTest, TheScheduleFollowsTheEventTimeTheCooldownAndTheFocus)
{
    // Each step: seconds to wait first, then Set(timeout) (timeout >= 0), Unset() (-1), or a
    // focus change (-2 lost, -3 back); the calls the device service sees by then.
    struct Step {
        // Seconds the clock moves before the step's operation. Targets count from the moved time:
        // 590 after a wait of 10 aims at the same moment as 600 did before.
        std::int64_t wait;
        std::int64_t op;
        // The whole list since the case began, not just what this step adds; a step that must do
        // nothing repeats the list before it.
        std::vector<std::string> calls;
    };
    struct Case {
        const char* name;
        std::int32_t eventTimeoutMinutes;
        std::vector<Step> steps;
    };
    const std::string t = " Notification.Craft.Title";
    // A target moved from 600 to 629 is 29 s away and is kept; 631 is 31 s away and replaces it.
    // With a 10 minute event timeout, 300 s becomes 300 + 600 = 900. In the cooldown case the
    // notification is due at 60 s, so the 2 hours end at 7260 s: the Set at 3661 s is ignored, and
    // the one at 7261 s is sent. When focus returns, a Set made without it is not made up for.
    const std::vector<Case> cases = {
        {"the same target 10 s later keeps the notification", 0,
         {{0, 600, {"send 1 +600s" + t}}, {10, 590, {"send 1 +600s" + t}}}},
        {"a target 31 s later replaces it", 0,
         {{0, 600, {"send 1 +600s" + t}}, {0, 631, {"send 1 +600s" + t, "cancel 1", "send 2 +631s" + t}}}},
        {"29 s later is the same time", 0, {{0, 600, {"send 1 +600s" + t}}, {0, 629, {"send 1 +600s" + t}}}},
        {"the event timeout is added", 10, {{0, 300, {"send 1 +900s" + t}}}},
        {"after delivery nothing within the cooldown, then again", 0,
         {{0, 60, {"send 1 +60s" + t}},
          {61 + 3600, 60, {"send 1 +60s" + t}},
          {3600, 60, {"send 1 +60s" + t, "send 2 +60s" + t}}}},
        {"unset cancels; an unset with nothing set does nothing", 0,
         {{0, 60, {"send 1 +60s" + t}}, {0, -1, {"send 1 +60s" + t, "cancel 1"}},
          {0, -1, {"send 1 +60s" + t, "cancel 1"}}}},
        {"without focus neither set nor unset does anything", 0,
         {{0, -2, {}}, {0, 60, {}}, {0, -3, {}}, {0, 60, {"send 1 +60s" + t}}, {0, -2, {"send 1 +60s" + t}},
          {0, -1, {"send 1 +60s" + t}}, {0, 999, {"send 1 +60s" + t}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one kind and so one record; without this, a notification or cooldown of
        // the previous case would carry over. The clock is not reset, which does no harm since the
        // expectations count relative seconds.
        storage->records.clear();
        device->calls.clear();
        deviceInfo->SetFocus(true);
        // Drops the previous case's component, so that a single one works on the record.
        engine = std::make_unique<Engine>(EngineBackends{});
        // A new recorder starts its ids at 1 again, as the cases expect, and registering it
        // replaces the earlier one in the context.
        device = std::make_shared<RecordingNotifications>();
        GameContext::Instance().Add<ILocalNotifications>(device);
        kind->eventTimeoutMinutes = c.eventTimeoutMinutes;
        LocalNotificationBase& n = Start();
        for (const Step& step : c.steps) {
            clock.AdvanceSeconds(step.wait);
            if (step.op >= 0)
                n.Set(std::chrono::seconds(step.op));
            else if (step.op == -1)
                n.Unset();
            else
                deviceInfo->SetFocus(step.op == -3);
            // Compared after every step, so a call that comes too early is reported at its own
            // step and not hidden by the final list.
            EXPECT_EQ(device->calls, step.calls);
        }
    }
}

// The hours come from game data: a cooldown past the clock's range stays in the future instead
// of wrapping round into the past, where the next Set would schedule again at once.
TEST_F(LocalNotificationBaseTest, ACooldownPastTheClocksRangeHoldsForever)
{
    kind->maxFrequencyHours = 380'000'000; // in ticks, past the 64-bit range
    LocalNotificationBase& n = Start();
    n.Set(60s);
    // A day is far beyond the 60 s target, so the first notification counts as delivered and only
    // the cooldown can hold back the next Set.
    clock.AdvanceSeconds(3600 * 24);
    n.Set(60s);
    // A cooldown that had wrapped into the past would let a "send 2" through here.
    EXPECT_EQ(device->calls, std::vector<std::string>{"send 1 +60s Notification.Craft.Title"});
}

TEST_F(LocalNotificationBaseTest, TheRecordSurvivesARestartAndAnUnsetWithNothingSetSavesNothing)
{
    LocalNotificationBase& first = Start();
    // Taken after the start, so that saves made while starting are not counted against the Unset.
    const int before = storage->saves;
    first.Unset();
    EXPECT_EQ(storage->saves, before) << "nothing set: nothing saved";
    first.Set(10min);
    // A copy, because the component it comes from is gone once the engine is replaced below.
    const LocalNotificationBase::Data scheduled = first.Record();
    EXPECT_TRUE(scheduled.isSet);
    EXPECT_EQ(scheduled.time, clock.GetTime() + Ticks(10min).count());
    ASSERT_EQ(storage->records.count("LocalNotification_craft"), 1u);

    // The next start knows the scheduled notification and cancels it.
    engine = std::make_unique<Engine>(EngineBackends{});
    LocalNotificationBase& second = Start();
    // The id has to come from the saved record: the new component has sent nothing itself, and
    // without the id it could not cancel.
    EXPECT_EQ(second.Record().id, scheduled.id);
    second.Unset();
    EXPECT_EQ(device->calls.back(), "cancel 1");
    // The cooldown follows a delivery. Since a cancelled notification leaves none, the next Set
    // can schedule at once.
    EXPECT_EQ(second.Record().cooldown, 0) << "a cancelled one sets no cooldown";

    // A notification whose time passed while the game was closed is found at the start.
    second.Set(1min);
    engine = std::make_unique<Engine>(EngineBackends{});
    // The clock moves while no component is running: 120 s pass the 60 s target, and the next
    // start has to notice that from the record.
    clock.AdvanceSeconds(120);
    LocalNotificationBase& third = Start();
    EXPECT_FALSE(third.Record().isSet);
    // The cooldown counts from the time the notification was due, not from the start that found it
    // a minute later, so a late start does not lengthen it.
    EXPECT_EQ(third.Record().cooldown, third.Record().time + Ticks(2h).count());
}

TEST(LocalNotificationsTest, TheLogOnlyServiceIsInstalledWhereNoDeviceServiceExistsAndCountsIdsFromOne)
{
    // The context begins empty, so the component finds no device service and has to install one
    // itself.
    GameContext::SetInstance(std::make_unique<GameContext>());
    {
        // The inner scope ends the engine before the context is taken away below.
        Engine engine{EngineBackends{}};
        engine.CreateObject("LocalNotifications").Add<LocalNotifications>();
        ASSERT_TRUE(GameContext::Instance().Has<ILocalNotifications>());
        auto* service = dynamic_cast<DebugLocalNotifications*>(GameContext::Instance().Get<ILocalNotifications>());
        ASSERT_NE(service, nullptr) << "the desktop gets the log-only service";

        test::EngineLogCapture log;
        EXPECT_EQ(service->Send({"(NotificationObject craft)", "K.Title", "K.Content"}, 90s), 1);
        EXPECT_EQ(service->Send({"(NotificationObject craft)", "K.Title", "K.Content"}, 90s), 2);
        service->Cancel(2);
        ASSERT_EQ(log.lines.size(), 3u);
        // Searching backwards from position 0 matches only at the beginning, so this tests a
        // prefix: the 90 s must read 00:01:30 and the id must follow, while the text after
        // "Title=" is left open.
        EXPECT_EQ(log.lines[0].rfind("DebugLocalNotifications.Send: (NotificationObject craft) in 00:01:30 -> 1\nTitle=", 0),
                  0u)
            << log.lines[0];
        EXPECT_EQ(log.lines[2], "DebugLocalNotifications.Cancel: 2");

        // A device service registered before is kept.
        auto device = std::make_shared<RecordingNotifications>();
        GameContext::Instance().Add<ILocalNotifications>(device);
        // A second component must not put its log-only service over the one registered just
        // before.
        engine.CreateObject("Again").Add<LocalNotifications>();
        EXPECT_EQ(GameContext::Instance().Get<ILocalNotifications>(), device.get());
    }
    GameContext::SetInstance(nullptr);
}

TEST(LocalNotificationsTest, TheDeveloperEntriesAddATestNotificationInAMinuteAndRemoveIt)
{
    auto context = std::make_unique<GameContext>();
    auto bus = std::make_shared<InGameMessagingCenter>();
    context->Add<IMessagingCenter>(bus);
    auto device = std::make_shared<RecordingNotifications>();
    context->Add<ILocalNotifications>(device);
    GameContext::SetInstance(std::move(context));
    PlayerInfo info;
    // The player's flags are installed before the component exists, so the debug features are
    // already on when it starts.
    info.options = PlayerInfo::DebugFeaturesFlag;
    PlayerInfo::Install(info);
    {
        Engine engine{EngineBackends{}};
        engine.CreateObject("LocalNotifications").Add<LocalNotifications>();
        // The step starts the component before the request is sent on the bus.
        engine.Step(0.016f);
        std::vector<DebugAction> actions;
        // The request carries a pointer to the local list, and the entries are read on the next
        // line, so they must be added before Send returns.
        bus->Send(DebugActionsRequest{&actions});
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0].group, "LocalNotifications");
        EXPECT_EQ(actions[0].title, "Add Notification");
        EXPECT_EQ(actions[1].title, "Remove Notification");
        // The order matters: removing cancels the id that adding received, which is 1 from the
        // fresh recorder.
        actions[0].run();
        actions[1].run();
        EXPECT_EQ(device->calls, (std::vector<std::string>{"send 1 +60s Test Notification (title)", "cancel 1"}));
    }
    // The player info is global, so the debug flag is taken back for the tests that follow.
    PlayerInfo::Install(PlayerInfo{});
    GameContext::SetInstance(nullptr);
}

} // namespace
} // namespace qel
