/*
 * Drives a DravnStat link on a fake clock against a local collector and checks what it queues,
 * when it posts and what each post contains. Tests add events with Send or SendBig, call Frame to
 * run a send attempt and wait for its answer, then read the collector's requests back. The link's
 * time moves only when a test advances the clock, while the wait for an answer runs on real time.
 * The link sees later changes to the identity, so a test can edit its fields between frames.
 */
#include "devtools/support/CollectorsProcess.h"
#include "devtools/support/TelemetrySupport.h"

#include "devtools/telemetry/DravnStat.h"
#include "foundation/core/Statistics.h"
#include "foundation/time/FakeClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using Events = std::vector<std::vector<std::string>>;

// A link on a fake clock whose posts go to the local collectors.
class DravnStatTest : public ::testing::Test {
protected:
    DravnStatTest()
    {
        // A zero nid or an empty credential holds the queue back, so both are set here for the
        // tests that expect a post from their first Frame.
        identity.nid = 42;
        identity.userId = "user-7";
        identity.supportAuth = "support-auth";
        link.Init(collectors.Url("/collect"));
    }
    // One frame's send attempt, then the frames until the post is answered.
    void Frame()
    {
        link.TryToSend();
        // The deadline needs the real clock: the fake one stands still in this loop. After ten
        // seconds the loop gives up, so a lost answer fails an expectation instead of hanging the
        // run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (link.PostsInFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            link.TryToSend();
        }
    }
    // The batches the collector received, each parsed.
    std::vector<boost::json::array> Batches() const
    {
        std::vector<boost::json::array> out;
        // One request is one batch, sent as JSON text in the form field "data". A request answered
        // with an error status is listed too.
        for (const auto& request : collectors.Requests())
            out.push_back(boost::json::parse(request.at("form").at("data").as_string()).as_array());
        return out;
    }
    static Events Names(const boost::json::array& batch)
    {
        Events out;
        for (const auto& event : batch) {
            std::vector<std::string> texts;
            for (const auto& t : event.as_array())
                texts.emplace_back(t.as_string());
            out.push_back(std::move(texts));
        }
        return out;
    }

    // Declared ahead of link so that they are built before it and destroyed after it.
    CollectorsProcess collectors;
    FakeClock clock;
    FakeIdentity identity;
    DravnStat link{clock, identity};
};

TEST_F(DravnStatTest, EventArraysKeepTheirPlaces)
{
    link.Send("AppStart", {});
    link.Send("LoadStateEnd", {"GateInit", "True", ""});
    link.SendBig("Fatal", "the whole message", {});
    link.SendBig("TapEnd", "Canvas.Button.", {"True", "0.35"});
    // Slot 0 is an empty string, slot 1 the name, and the parameters follow. Send stops after the
    // last parameter, while SendBig pads to eleven slots with the long text at index 10: for
    // TapEnd, parameters at 2 and 3, blanks at 4 to 9.
    EXPECT_THAT(link.Queued(),
                ElementsAre(ElementsAre("", "AppStart"), ElementsAre("", "LoadStateEnd", "GateInit", "True", ""),
                            ElementsAre("", "Fatal", "", "", "", "", "", "", "", "", "the whole message"),
                            ElementsAre("", "TapEnd", "True", "0.35", "", "", "", "", "", "", "Canvas.Button.")));

    // Slots 2 to 9 hold eight parameters, so a ninth has no place ahead of the long text.
    EXPECT_THROW(link.SendBig("Big", "x", std::vector<std::string>(9, "a")), std::invalid_argument);
    Statistics::RegisterLogger(&link);
    EXPECT_NO_THROW(Statistics::SendBig("Big", "x", std::vector<std::string>(9, "a"))) << "the fan-out catches it";
    Statistics::Dispose();
    EXPECT_EQ(link.Queued().size(), 4u) << "the event is lost";
}

TEST_F(DravnStatTest, AtMostTwoClicksOnOneControlWaitInABatch)
{
    for (int i = 0; i < 3; ++i)
        link.SendBig("Click", "Menu.Play.", {});
    link.SendBig("Click", "Menu.Shop.", {});
    link.Send("Click", {}); // no control text: not a tapped control
    link.Send("Click", {});
    link.Send("Click", {});
    for (int i = 0; i < 3; ++i)
        link.Send("MenuOpen", {"Shop"});
    const auto queued = link.Queued();
    // Nine is two of the three Menu.Play. clicks, one Menu.Shop., three clicks without a text and
    // three MenuOpen events.
    ASSERT_EQ(queued.size(), 9u);
    // The size test must come first, since an event from Send may have only two slots.
    EXPECT_EQ(std::count_if(queued.begin(), queued.end(), [](const auto& e) { return e.size() == 11 && e[10] == "Menu.Play."; }), 2);

    Frame();
    ASSERT_EQ(Batches().size(), 1u);
    link.SendBig("Click", "Menu.Play.", {});
    EXPECT_EQ(link.Queued().size(), 1u) << "a new batch starts the count over";
}

TEST_F(DravnStatTest, BatchesGoOutAtOnceThenAtMostEveryFiveSeconds)
{
    Frame();
    clock.AdvanceSeconds(60);
    Frame();
    EXPECT_TRUE(collectors.Requests().empty()) << "an empty queue never posts";

    // The clock has not moved since the last idle Frame, so this post also shows that an attempt
    // on an empty queue does not start the interval.
    link.Send("AppStart", {});
    link.Send("AppStatus", {"Active"});
    Frame();
    auto requests = collectors.Requests();
    ASSERT_EQ(requests.size(), 1u) << "the first batch goes at once";
    EXPECT_EQ(Text(requests[0].at("method")), "POST");
    EXPECT_EQ(Text(requests[0].at("path")), "/collect");
    EXPECT_EQ(Text(requests[0].at("form").at("data")), R"([["","AppStart"],["","AppStatus","Active"]])");

    link.Send("MenuOpen", {"Shop"});
    // The interval runs from the last post and includes its end: at 4999 ms the event still waits,
    // at 5000 ms it goes.
    clock.AdvanceMilliseconds(4999);
    Frame();
    EXPECT_EQ(collectors.Requests().size(), 1u);
    clock.AdvanceMilliseconds(1);
    Frame();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_THAT(Names(Batches()[1]), ElementsAre(ElementsAre("", "MenuOpen", "Shop")));
}

TEST_F(DravnStatTest, EventsWaitForTheGateAndTheSignInAndGoOutInOrder)
{
    identity.nid = 0;
    identity.supportAuth.clear();
    link.Send("LoadStateStart", {"PlatformInit"});
    link.Send("LoadStateStart", {"GateInit"});
    Frame();
    identity.nid = 42; // the gate replied
    // Moving on by a whole interval rules out timing as the reason that nothing is posted.
    clock.AdvanceSeconds(5);
    link.Send("LoadStateStart", {"Authenticating"});
    Frame();
    EXPECT_TRUE(collectors.Requests().empty()) << "no support credential yet";
    identity.supportAuth = "support-auth";
    clock.AdvanceSeconds(5);
    Frame();
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_THAT(Names(batches[0]), ElementsAre(ElementsAre("", "LoadStateStart", "PlatformInit"),
                                               ElementsAre("", "LoadStateStart", "GateInit"),
                                               ElementsAre("", "LoadStateStart", "Authenticating")));
}

TEST_F(DravnStatTest, AddressCarriesEveryValueEscaped)
{
    struct Case {
        std::string userId;
        std::string auth;
        std::string rawQuery;
    };
    // An empty userId is written as the word null. A space becomes %20, never a plus, and a real
    // plus becomes %2B.
    const Case cases[] = {
        {"user-7", "support-auth", "nid=42&uid=user-7&sid=0123456789abcdef0123456789abcdef&auth=support-auth&tag=1.2.3|77"},
        {"", "a&b=c d+/?#", "nid=42&uid=null&sid=0123456789abcdef0123456789abcdef&auth=a%26b%3Dc%20d%2B%2F%3F%23&tag=1.2.3|77"},
    };
    identity.buildVersion = "1.2.3";
    for (const Case& c : cases) {
        identity.userId = c.userId;
        identity.supportAuth = c.auth;
        // Gives each case its own request, which keeps request i matched to case i.
        clock.AdvanceSeconds(5);
        link.Send("AppStart", {});
        Frame();
    }
    const auto requests = collectors.Requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Text(requests[i].at("rawQuery")), cases[i].rawQuery);
        EXPECT_EQ(Text(requests[i].at("query").at("auth")), cases[i].auth) << "the collector reads the credential back";
    }

    identity.userId = "x";
    identity.supportAuth = "t";
    // A bar inside a version becomes %7C while the joining bar stays plain, so the tag still
    // splits in one place.
    identity.buildVersion = "2.0&beta|x";
    identity.dataVersion = "v 1";
    clock.AdvanceSeconds(5);
    link.Send("AppStart", {});
    Frame();
    EXPECT_EQ(Text(collectors.Requests().back().at("rawQuery")),
              "nid=42&uid=x&sid=0123456789abcdef0123456789abcdef&auth=t&tag=2.0%26beta%7Cx|v%201");
}

TEST_F(DravnStatTest, FailedBatchesAreDroppedWithoutHoldingBackTheNext)
{
    collectors.SetStatus(500);
    link.Send("AppStart", {});
    Frame();
    EXPECT_TRUE(link.Queued().empty()) << "the batch is gone";
    collectors.SetStatus(200);

    // Pointing the live link at a closed port makes the connection itself fail, unlike the 500
    // above, which the collector did receive.
    link.Init("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/collect");
    clock.AdvanceSeconds(5);
    link.Send("Lost", {});
    Frame();
    EXPECT_TRUE(link.Queued().empty());

    link.Init(collectors.Url("/collect"));
    clock.AdvanceSeconds(5);
    link.Send("Kept", {});
    Frame();
    const auto batches = Batches();
    // The two are AppStart, answered with 500, and Kept. Lost is in neither, so it was not queued
    // again.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_THAT(Names(batches[1]), ElementsAre(ElementsAre("", "Kept")));
}

TEST_F(DravnStatTest, EventsFromOtherThreadsKeepEachThreadsOrder)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 300;
    std::vector<std::thread> senders;
    for (int t = 0; t < Threads; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < PerThread; ++i)
                link.Send("Warning", {std::to_string(t), std::to_string(i)});
        });
    // The main thread drains meanwhile, a batch every 5 s of the fake clock.
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        clock.AdvanceSeconds(5);
    }
    for (auto& s : senders)
        s.join();
    // All senders have ended and the last advance opened the interval, so this Frame takes
    // whatever is left.
    Frame();

    // Holds the number expected next from each thread. Events of different threads may mix freely.
    std::vector<int> next(Threads, 0);
    int total = 0;
    for (const auto& batch : Batches())
        for (const auto& event : Names(batch)) {
            const int t = std::stoi(event[2]);
            EXPECT_EQ(std::stoi(event[3]), next[t]) << "thread " << t;
            // Goes on from the number seen, so one gap gives one failure: after 5 then 7, the next
            // expected is 8.
            next[t] = std::stoi(event[3]) + 1;
            ++total;
        }
    // Catches events lost from the end of a thread's run, which the order check cannot notice.
    EXPECT_EQ(total, Threads * PerThread);
}

} // namespace
} // namespace qel::test
