// The backend remote-call client against the real test backend over HTTP; every wait of the
// client (retry delays) runs on a fake clock, so the suite never sleeps for them.

#include "net/mainserver/QelMainServer.h"

#include "foundation/time/FakeClock.h"
#include "foundation/time/SystemClock.h"
#include "net/auth/Authentication.h"
#include "net/backend/QelServerErrorList.h"
#include "net/support/BackendClientSupport.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// Planted in the log capture, so that a log line containing it fails the test in TearDown.
constexpr const char* PLANTED_LOCAL_ID = "planted-local-id-Q7xZ";

// Every result a call target received, in order.
class Recorder final : public IServerCallResult {
public:
    // Results are appended and never replaced, so the size of the list also tells how often the
    // target was called.
    void OnServerCall(const std::any& resultData) override { results.push_back(resultData); }
    std::vector<std::any> results;

    // The pointer form of any_cast gives null for another type, so a successful result yields an
    // empty code. at() throws when no result has arrived, so callers wait for one first.
    std::string ErrorCode(std::size_t i = 0) const
    {
        const auto* error = std::any_cast<GameError>(&results.at(i));
        return error ? error->Code() : std::string();
    }
    bool Succeeded(std::size_t i = 0) const
    {
        // any_cast matches the stored type exactly: the result has to be held as a shared_ptr to
        // const BaseResponse, and a pointer to a derived reply would count as a failure.
        return std::any_cast<std::shared_ptr<const BaseResponse>>(&results.at(i)) != nullptr;
    }
};

// Drives one client by hand: nothing moves unless a test calls Update through Pump or SendsWithin.
// Retry delays pass only when the test advances the fake clock, while the HTTP exchanges take real
// time. Sends and completions are counted from the captured log lines, and what the backend
// received is read back from its own record.
class QelMainServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(backend.Port(), 0);
        QelMainServer::Settings settings;
        settings.clock = &clock;
        server = std::make_unique<QelMainServer>(settings);
        server->OnError.Subscribe([this](const GameError& error) {
            errors.push_back(error.Code());
            // The error text is checked for planted secrets as well, because it can reach places
            // other than the log.
            log.AlsoCheck(error.ToString());
        });
        server->OnAuthUpdated.Subscribe([this](const std::shared_ptr<Authentication>& auth) {
            ++authUpdates;
            // The event also comes with a null identity when the client drops the one it held;
            // such a call is counted but has nothing to plant.
            if (auth) {
                log.Plant(auth->SessionToken);
                log.Plant(auth->SupportAuth);
            }
        });
        server->OnResponse.Subscribe([this](const std::string&) { ++responses; });
        log.Plant(PLANTED_LOCAL_ID);
        identity = std::make_shared<LocalAuthentication>(PLANTED_LOCAL_ID);
        server->Setup(backend.Url("/"), "0123456789abcdef0123456789abcdef");
    }

    void TearDown() override
    {
        // The client goes before the check, so its last log lines are included and its callbacks
        // can no longer reach members that are destroyed before it.
        server.reset();
        log.ExpectNoSecret();
    }

    // Pumps the client until `condition` holds (bounded in real time).
    bool Pump(const std::function<bool()>& condition)
    {
        return Eventually([&] {
            server->Update();
            return condition();
        });
    }
    // Pumps for a while and reports whether anything new was sent meanwhile.
    bool SendsWithin(std::chrono::milliseconds span)
    {
        // Counts GET and POST sends alike, so a stray sign-in is noticed too. The fake clock
        // stands still meanwhile: a delay that has not run out cannot do so during the span.
        const std::size_t before = log.Count("SendWebRequest");
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            server->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return log.Count("SendWebRequest") > before;
    }
    // Includes the sign-in's completion, which is why tests that begin with SignIn expect 1 + n
    // after n sends of their own call.
    std::size_t Completed() const { return log.Count("OnWebRequestComplete"); }

    // Only queues the call; it leaves during a later Update. The recorder is shared with the
    // client, so the test can read it after the call has ended.
    std::shared_ptr<Recorder> Call(const std::string& method, RequestFields extra = {})
    {
        auto recorder = std::make_shared<Recorder>();
        RequestFields fields{{"method", method}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        server->AddRequest(std::move(fields), recorder, nullptr);
        return recorder;
    }

    void SignIn()
    {
        server->UpdateAuth(identity);
        // Expects the sign-in to be the first exchange of the test, since it waits for a total of
        // exactly one completion.
        ASSERT_TRUE(Pump([&] { return identity->HasAllData() && Completed() == 1; }));
    }

    // The fake clock times of the sends, in ms after the first.
    std::vector<std::int64_t> SendOffsetsMs() const
    {
        std::vector<std::int64_t> out;
        // Sign-ins go out as GET, so filtering on Post leaves them out. Clock ticks are 100 ns,
        // hence 10,000 to the millisecond: a gap of 50,000,000 ticks becomes 5000. With no sends
        // the loop is skipped and front() is not touched.
        const auto sends = log.Starting("SendWebRequest Post");
        for (const auto& line : sends)
            out.push_back((line.time - sends.front().time) / 10'000);
        return out;
    }

    TestBackendProcess backend;
    FakeClock clock;
    TestRegistry registry;
    // Stamps lines with the fake clock, which makes the send offsets exact values and not
    // measurements.
    LogCapture log{&clock};
    std::unique_ptr<QelMainServer> server;
    std::shared_ptr<LocalAuthentication> identity;
    std::vector<std::string> errors;
    int authUpdates = 0;
    int responses = 0;
};

TEST_F(QelMainServerTest, CallsWaitForTheSignInThenLeaveOneAtATimeInQueueOrder)
{
    // Methods no family of the test backend serves: each answers success with no data.
    auto first = Call("test.rename", {{"name", "Red & Blue"}});
    auto second = Call("shop.getOffers");
    auto third = Call("test.setCards", {{"deck_id", "4"}, {"cards", R"(["a","b"])"}});
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(50))) << "nothing leaves before an identity is bound";

    server->UpdateAuth(identity);
    // Waiting for the third call is enough, because calls are answered in queue order.
    ASSERT_TRUE(Pump([&] { return !third->results.empty(); }));
    EXPECT_TRUE(first->Succeeded() && second->Succeeded() && third->Succeeded());

    const auto all = Recorded(backend);
    ASSERT_EQ(all.size(), 4u);
    const std::vector<std::string> order{"auth.authenticate", "test.rename", "shop.getOffers", "test.setCards"};
    std::set<std::string> requestIds;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& entry = all[i].as_object();
        EXPECT_EQ(entry.at("method").as_string(), order[i]);
        if (i == 0) {
            EXPECT_EQ(entry.at("http").as_string(), "GET");
            EXPECT_EQ(entry.at("path").as_string(), "/auth.php");
            EXPECT_EQ(Arg(entry, "type"), "LOCALID");
            EXPECT_EQ(Arg(entry, "session_id"), "0123456789abcdef0123456789abcdef");
            continue;
        }
        EXPECT_EQ(entry.at("http").as_string(), "POST");
        EXPECT_EQ(entry.at("path").as_string(), "/entry.php");
        // The token was empty when the calls were queued; each went out with the new one.
        EXPECT_EQ(Arg(entry, "token"), "(session 1)");
        // The client appends its two fields after the caller's, token first and request_id last.
        // The size check before the indexing keeps size() - 2 from wrapping around.
        const auto names = ArgNames(entry);
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[names.size() - 2], "token");
        EXPECT_EQ(names.back(), "request_id");
        const std::string id = Arg(entry, "request_id");
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        requestIds.insert(id);
    }
    // Three calls, three different ids: an id belongs to one call and is not shared by the
    // session.
    EXPECT_EQ(requestIds.size(), 3u);
    // An unescaped ampersand would end the value at "Red " and begin another field.
    EXPECT_EQ(Arg(all[1].as_object(), "name"), "Red & Blue");

    // One exchange at a time: every send is answered before the next one leaves.
    std::vector<std::string> marks;
    for (const auto& line : log.Lines()) {
        if (line.text.rfind("SendWebRequest", 0) == 0)
            marks.push_back("send");
        else if (line.text.rfind("OnWebRequestComplete", 0) == 0)
            marks.push_back("done");
    }
    // Four exchanges, the sign-in and three calls, leave two marks each. Even positions must be
    // sends and odd ones completions.
    ASSERT_EQ(marks.size(), 8u);
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(marks[i], i % 2 == 0 ? "send" : "done");

    EXPECT_EQ(responses, 4) << "the sign-in's reply is a successful reply too";
    EXPECT_GE(authUpdates, 2);
    EXPECT_TRUE(errors.empty());
    // The outcome of this wait is not asserted; if it runs out, the next line fails and prints the
    // count that was reached.
    Pump([&] { return server->CompletedRequestCount() == 4; });
    EXPECT_EQ(server->CompletedRequestCount(), 4);
}

TEST_F(QelMainServerTest, FieldsThatTheClientAddsAreRefusedFromTheCaller)
{
    for (const char* reserved : {"token", "request_id"}) {
        // The refusal is thrown from AddRequest before anything is queued, which the count after
        // the loop confirms.
        EXPECT_THROW(server->AddRequest({{"method", "x"}, {reserved, "1"}}, nullptr, nullptr), std::invalid_argument);
    }
    EXPECT_EQ(server->QueuedCount(), 0u);
}

struct RetryCase {
    const char* name;
    std::string script; // query of /_test/script for the method "m"
    std::string code;
    // Wait before each resend; the same spacing applies to the second and the third send.
    int delayMs;
};

class QelMainServerRetryTest : public QelMainServerTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(QelMainServerRetryTest, AFailingCallIsSentThreeTimesAtItsSpacingThenFailsOnce)
{
    const RetryCase& c = GetParam();
    SignIn();
    // Exactly three failures are scripted. A fourth send would be answered with success, so the
    // single error result also proves that the client gave up after three.
    Script(backend, "method=m&count=3&" + c.script);
    auto call = Call("m");
    for (int send = 1; send <= 3; ++send) {
        ASSERT_TRUE(Pump([&] { return Completed() == 1u + static_cast<std::size_t>(send); })) << send;
        if (send == 3)
            break;
        // Stops one millisecond short of the delay, then adds the last one. For 5000 the clock
        // stands at 4999 with nothing sent, and the resend comes at 5000.
        clock.AdvanceMilliseconds(c.delayMs - 1);
        EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(30))) << "resent before its delay";
        clock.AdvanceMilliseconds(1);
    }
    ASSERT_TRUE(Pump([&] { return !call->results.empty(); }));
    EXPECT_EQ(call->ErrorCode(), c.code);
    // One error for three failed sends: the attempts in between are not announced.
    EXPECT_EQ(errors, std::vector<std::string>{c.code});
    EXPECT_EQ(SendOffsetsMs(), (std::vector<std::int64_t>{0, c.delayMs, 2 * c.delayMs}));
    EXPECT_EQ(RecordedOf(backend, "m").size(), 3u);
    // A final failure is not sent again.
    clock.AdvanceSeconds(60);
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(30)));
    EXPECT_EQ(call->results.size(), 1u);
}

// Transport and parse failures are spaced 1000 ms apart, the server's internal error 5000 ms. The
// last argument turns each case's name into the test suffix, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Failures, QelMainServerRetryTest,
    ::testing::Values(RetryCase{"HttpStatus", "status=503", QelServerErrorList::ERR_TRANSPORT, 1000},
                      RetryCase{"HtmlPage", "status=200", QelServerErrorList::ERR_PARSE, 1000},
                      RetryCase{"InternalError", "errorId=1", QelServerErrorList::ERR_INTERNAL, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QelMainServerTest, CredentialsInABrokenReplyStayOutOfTheLogAndTheError)
{
    SignIn();
    struct Case {
        const char* method;
        const char* secret;
        std::string body;
    };
    // Three shapes that a JSON parser rejects, each hiding the credential differently: a string
    // that is never closed, a value without quotes after a spaced colon, and a string with an
    // escaped quote inside an HTML page. Masking therefore cannot rely on the reply having been
    // parsed.
    const std::vector<Case> cases{
        {"cut", "planted-cut-T1", R"({"success":true,"token":"planted-cut-T1)"},
        {"bare", "planted-bare-S2", R"({"support_sig" : planted-bare-S2,"x":1)"},
        {"page", "planted-page-T3", R"(<html>"token":"planted-page-T3 \" more"</html>)"},
    };
    for (const Case& c : cases) {
        log.Plant(c.secret);
        // The body travels inside a query string, so its quotes, braces and spaces have to be
        // escaped.
        Script(backend, std::string("method=") + c.method + "&count=3&body=" + HttpClient::Escape(c.body));
        auto call = Call(c.method);
        // The cases share one client, so completions are counted from where the previous case
        // ended.
        const std::size_t before = Completed();
        for (std::size_t send = 1; send <= 3; ++send) {
            ASSERT_TRUE(Pump([&] { return Completed() == before + send; })) << c.method;
            clock.AdvanceMilliseconds(1000);
        }
        ASSERT_TRUE(Pump([&] { return !call->results.empty(); })) << c.method;
        EXPECT_EQ(call->ErrorCode(), QelServerErrorList::ERR_PARSE) << c.method;
    }
    // One line for each of the three sends of "cut". The rest of the body stays readable and only
    // the value is replaced. The raw string needs the x delimiter because its text contains a
    // parenthesis followed by a quote.
    EXPECT_EQ(log.Count(R"x(OnWebRequestComplete 200 {"success":true,"token":"(hidden)")x"), 3u);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(QelMainServerTest, TheMatchTokenOfAMatchCallStaysOutOfTheLog)
{
    // Without a join secret the backend hands the match token back as the battle server's join
    // token: whoever reads it in a log can take the player's seat.
    SignIn();
    const std::string matchToken = "planted-match-M4w9";
    log.Plant(matchToken);
    auto call = Call("match.info", {{"match_token", matchToken}});
    ASSERT_TRUE(Pump([&] { return !call->results.empty(); }));
    EXPECT_TRUE(call->Succeeded());
    // Makes sure the secret is missing from a line that was really written, and not because
    // nothing was logged.
    EXPECT_EQ(log.Count("SendWebRequest Post"), 1u) << "the call's send was logged";
}

TEST_F(QelMainServerTest, AnUnreachableBackendIsATransportErrorAfterThreeSends)
{
    // A port that was free a moment ago and nobody listens on.
    QelMainServer::Settings settings;
    settings.clock = &clock;
    server = std::make_unique<QelMainServer>(settings);
    // The new client has none of the subscriptions made in SetUp, so the error hook has to be
    // attached again.
    server->OnError.Subscribe([this](const GameError& error) { errors.push_back(error.Code()); });
    // With the session data filled in by hand no sign-in is needed, so completions here count the
    // call alone, without the extra one.
    identity->UserId = "u";
    identity->SessionToken = "planted-session-Zr81";
    identity->SupportAuth = "planted-support-Kp02";
    log.Plant(identity->SessionToken);
    log.Plant(identity->SupportAuth);
    server->UpdateAuth(identity);
    server->Setup("http://127.0.0.1:1/", "s");
    auto call = Call("m");
    for (int send = 1; send <= 3; ++send) {
        ASSERT_TRUE(Pump([&] { return Completed() == static_cast<std::size_t>(send); }));
        clock.AdvanceMilliseconds(1000);
    }
    ASSERT_TRUE(Pump([&] { return !call->results.empty(); }));
    EXPECT_EQ(call->ErrorCode(), QelServerErrorList::ERR_TRANSPORT);
    EXPECT_EQ(errors, std::vector<std::string>{QelServerErrorList::ERR_TRANSPORT});
}

TEST_F(QelMainServerTest, TooFastQueryIsResentEveryFiveSecondsForAsLongAsTheServerSaysSo)
{
    SignIn();
    // Five refusals go past the limit of three sends that other failures have. The sixth send
    // finds no script left and succeeds.
    Script(backend, "method=m&count=5&errorId=10");
    auto call = Call("m");
    for (int send = 1; send <= 6; ++send) {
        ASSERT_TRUE(Pump([&] { return Completed() == 1u + static_cast<std::size_t>(send); })) << send;
        if (send < 6) {
            EXPECT_TRUE(call->results.empty());
            clock.AdvanceMilliseconds(4999);
            EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(20)));
            clock.AdvanceMilliseconds(1);
        }
    }
    ASSERT_TRUE(Pump([&] { return !call->results.empty(); }));
    EXPECT_TRUE(call->Succeeded());
    // Being told to slow down is not announced as an error, however often it happens.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(SendOffsetsMs(), (std::vector<std::int64_t>{0, 5000, 10000, 15000, 20000, 25000}));
    // Every resend is the same call.
    std::set<std::string> ids;
    for (const auto& entry : RecordedOf(backend, "m"))
        ids.insert(Arg(entry, "request_id"));
    // A set of one id over six sends: the id is made once for the call and survives its resends.
    EXPECT_EQ(ids.size(), 1u);
}

TEST_F(QelMainServerTest, MaintenanceEndsTheFailedCallAndEveryQueuedCallWithTheMaintenanceError)
{
    SignIn();
    Script(backend, "method=a&count=1&errorId=22");
    auto a = Call("a");
    auto b = Call("b");
    auto c = Call("c");
    // The script fails a single send, and that already ends the call: maintenance is not retried.
    ASSERT_TRUE(Pump([&] { return !a->results.empty(); }));
    EXPECT_EQ(a->ErrorCode(), QelServerErrorList::ERR_SERVER_MAINTENANCE);
    EXPECT_EQ(errors, std::vector<std::string>{QelServerErrorList::ERR_SERVER_MAINTENANCE});
    // The dropped calls are never sent, but their callers hear the same error.
    ASSERT_EQ(b->results.size(), 1u);
    // Checked without another Pump, so the queued calls must have been answered by the time the
    // failed one was.
    ASSERT_EQ(c->results.size(), 1u);
    EXPECT_EQ(b->ErrorCode(), QelServerErrorList::ERR_SERVER_MAINTENANCE);
    EXPECT_EQ(c->ErrorCode(), QelServerErrorList::ERR_SERVER_MAINTENANCE);
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(30)));
    EXPECT_TRUE(RecordedOf(backend, "b").empty());
    EXPECT_EQ(server->QueuedCount(), 0u);
}

TEST_F(QelMainServerTest, AnExpiredSessionSignsInAgainAndResendsTheCallBehindTheOnesQueuedMeanwhile)
{
    SignIn();
    Script(backend, "method=a&count=1&errorId=3");
    auto a = Call("a");
    // Call "a" has to be on its way before "b" is queued. Otherwise "b" would not be waiting when
    // the refusal arrives, and the order checked below would prove nothing.
    ASSERT_TRUE(Pump([&] { return log.Count("SendWebRequest Post") == 1; }));
    auto b = Call("b"); // queued while a is in flight, with the first token in its fields
    ASSERT_TRUE(Pump([&] { return !a->results.empty(); }));

    EXPECT_TRUE(a->Succeeded());
    EXPECT_TRUE(b->Succeeded());
    // The expired session is announced through OnError although the caller of "a" sees only the
    // later success.
    EXPECT_EQ(errors, std::vector<std::string>{QelServerErrorList::ERR_AUTH_SESSION_TOKEN_INCORRECT});
    EXPECT_EQ(a->results.size(), 1u) << "no callback for the failed send";

    std::vector<std::string> order;
    for (const auto& entry : Recorded(backend))
        order.emplace_back(entry.as_object().at("method").as_string());
    // The refused call goes to the back of the queue: after the new sign-in "b" leaves first, then
    // "a" again.
    EXPECT_EQ(order, (std::vector<std::string>{"auth.authenticate", "a", "auth.authenticate", "b", "a"}));
    const auto sendsOfA = RecordedOf(backend, "a");
    ASSERT_EQ(sendsOfA.size(), 2u);
    EXPECT_EQ(Arg(sendsOfA[0], "token"), "(session 1)");
    EXPECT_EQ(Arg(sendsOfA[1], "token"), "(session 2)");
    // The resend gets the new session's token but keeps its request id, so it is still
    // recognisable as the same call.
    EXPECT_EQ(Arg(sendsOfA[0], "request_id"), Arg(sendsOfA[1], "request_id"));
    EXPECT_EQ(Arg(RecordedOf(backend, "b")[0], "token"), "(session 2)");
}

TEST_F(QelMainServerTest, AnIncorrectAuthDropsTheIdentityAndTheCallWaitsForANewOne)
{
    SignIn();
    // Stored first, so that there is a record whose removal can be observed below.
    Authentication::Save(*identity);
    ASSERT_EQ(registry.records.count("auth"), 1u);
    Script(backend, "method=a&count=1&errorId=1003");
    auto a = Call("a");
    ASSERT_TRUE(Pump([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0], QelServerErrorList::ERR_AUTH_INCORRECT);
    EXPECT_EQ(server->BoundAuthentication(), nullptr);
    EXPECT_EQ(registry.records.count("auth"), 0u);
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(50)));
    // The call is neither answered nor lost: it stays queued and leaves once another identity has
    // signed in.
    EXPECT_TRUE(a->results.empty());

    auto next = std::make_shared<LocalAuthentication>("planted-second-id-Mw3");
    log.Plant("planted-second-id-Mw3");
    server->UpdateAuth(next);
    ASSERT_TRUE(Pump([&] { return !a->results.empty(); }));
    EXPECT_TRUE(a->Succeeded());
    const auto sends = RecordedOf(backend, "a");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(Arg(sends[0], "request_id"), Arg(sends[1], "request_id"));
    EXPECT_NE(Arg(sends[0], "token"), Arg(sends[1], "token"));
}

TEST_F(QelMainServerTest, ARefusedSignInFailsTheWaitingCallsAndTheNextSignInWaitsLongerEachTime)
{
    // Refusals without a retry rule: the waiting call ends with the refusal instead of a sign-in
    // per round trip for ever.
    Script(backend, "method=auth.authenticate&count=2&errorId=77");
    auto a = Call("a");
    server->UpdateAuth(identity);
    ASSERT_TRUE(Pump([&] { return !a->results.empty(); }));
    EXPECT_EQ(a->ErrorCode(), "ServerError#77");
    EXPECT_EQ(errors, std::vector<std::string>{"ServerError#77"});
    // With no call waiting there is nothing to sign in for, so the refused client stays quiet.
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(50)));

    // The next call waits a second for its sign-in; refused again, the wait doubles.
    auto b = Call("b");
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(50)));
    clock.AdvanceSeconds(1);
    ASSERT_TRUE(Pump([&] { return !b->results.empty(); }));
    EXPECT_EQ(b->ErrorCode(), "ServerError#77");
    auto c = Call("c");
    // After two refusals the wait is two seconds: one second brings no send, the second one
    // releases the sign-in.
    clock.AdvanceSeconds(1);
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(50)));
    clock.AdvanceSeconds(1);
    ASSERT_TRUE(Pump([&] { return !c->results.empty(); }));
    EXPECT_TRUE(c->Succeeded());
    // Two refused sign-ins and the accepted one. The script covers only two, so the third
    // succeeds.
    EXPECT_EQ(RecordedOf(backend, "auth.authenticate").size(), 3u);

    // A sign-in that went through forgets the refusals.
    EXPECT_EQ(RecordedOf(backend, "c").size(), 1u);
}

TEST_F(QelMainServerTest, AnIncorrectSignInDropsTheIdentity)
{
    Script(backend, "method=auth.authenticate&count=1&errorId=1002");
    auto a = Call("a");
    server->UpdateAuth(identity);
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{QelServerErrorList::ERR_AUTH_INCORRECT});
    EXPECT_EQ(server->BoundAuthentication(), nullptr);
    // The identity is gone, so no further sign-in may be tried without a new one.
    EXPECT_FALSE(SendsWithin(std::chrono::milliseconds(50)));
    // The call that waited for the session is answered with the refusal.
    ASSERT_EQ(a->results.size(), 1u);
    EXPECT_EQ(a->ErrorCode(), QelServerErrorList::ERR_AUTH_INCORRECT);
}

TEST_F(QelMainServerTest, TheServerClockFollowsTheLastReply)
{
    // Before the first reply there is no server stamp to follow, and the local clock is used
    // unchanged.
    EXPECT_EQ(server->CurrentServerTime(), clock.GetTime());
    const std::int64_t serverSeconds = 1'900'000'000;
    HttpGet(backend.Url("/_test/clock?t=" + std::to_string(serverSeconds) + "&qt=40"));
    SignIn();
    const std::int64_t sentAt = log.Starting("SendWebRequest Get").back().time;
    // Time must pass after the reply, or a client that returned the bare stamp without ageing it
    // would go unnoticed.
    clock.AdvanceSeconds(3);
    // The server's stamp, aged by the time since the request left, plus half of (round trip - qt).
    const std::int64_t expected = SystemClock::UnixEpochTicks + serverSeconds * 10'000'000 +
                                  (clock.GetTime() - sentAt) - 20 * 10'000;
    EXPECT_EQ(server->CurrentServerTime(), expected);
}

TEST_F(QelMainServerTest, ReplyTimesBeyondTheClockRangeMakeTheReplyUnreadableAndLeaveTheClock)
{
    SignIn();
    // The distance between server and local time is compared, not the time itself, because the
    // clock is advanced inside the loop.
    const std::int64_t offset = server->CurrentServerTime() - clock.GetTime();
    // Each of these would overflow the tick arithmetic.
    const char* clocks[] = {"t=922337203686&qt=0", "t=9223372036854775807&qt=0", "t=-922337203686&qt=0",
                            "t=1900000000&qt=920000000000001", "t=1900000000&qt=-9223372036854775807"};
    for (const char* hostile : clocks) {
        SCOPED_TRACE(hostile);
        HttpGet(backend.Url(std::string("/_test/clock?") + hostile));
        auto a = Call("a");
        // An unreadable reply is sent again at its spacing before it fails.
        ASSERT_TRUE(Pump([&] {
            // Each round moves the clock a full second, so the resends come due without the test
            // counting them.
            clock.AdvanceSeconds(1);
            return !a->results.empty();
        }));
        EXPECT_EQ(a->ErrorCode(), QelServerErrorList::ERR_PARSE);
        EXPECT_EQ(server->CurrentServerTime() - clock.GetTime(), offset);
    }
}

TEST_F(QelMainServerTest, TraceLinksLeaveTheTokenOutAndGoUnderTheTraceBaseForProduction)
{
    const RequestFields fields{{"method", "deck.rename"}, {"name", "a b"}, {"token", "planted-tok"}, {"request_id", "r"}};
    log.Plant("planted-tok");
    // The token is dropped while the request id stays, and the space in the name becomes %20.
    EXPECT_EQ(QelMainServer::TraceLink("http://h/entry.php", &fields, "", ""),
              "http://h/entry.php?method=deck.rename&name=a%20b&request_id=r");
    // The address equals the given production entry, so the trace base takes its place. The base
    // already ends in a question mark, and the fields follow it directly.
    EXPECT_EQ(QelMainServer::TraceLink("http://prod.example/api/entry.php", &fields, "https://prod.example/api/entry.php",
                                       "https://trace.example/run?"),
              "https://trace.example/run?method=deck.rename&name=a%20b&request_id=r");
    // Without fields the address is returned as it is, with no trailing question mark.
    EXPECT_EQ(QelMainServer::TraceLink("http://h/auth.php", nullptr, "", ""), "http://h/auth.php");
}

} // namespace
} // namespace qel
