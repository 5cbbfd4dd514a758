// The matchmaking channel against the test backend's WebSocket, plain and over TLS with a
// certificate made for the run. The reopen spacing runs on a fake clock.

#include "net/matchmaking/WebSocketServer.h"

#include "foundation/time/FakeClock.h"
#include "net/backend/QelServerErrorList.h"
#include "net/support/BackendClientSupport.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace qel {
namespace {

using namespace test;

// A session token of the backend for a new local identity.
std::string SignIn(const TestBackendProcess& backend, const std::string& localId)
{
    // localId goes into the query unescaped, so callers must pass characters that are valid in a
    // URL.
    const auto reply =
        boost::json::parse(HttpGet(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=" + localId)));
    return std::string(reply.at("token").as_string());
}

// Records what one server raises. statuses and data grow together, so data[i] belongs to
// statuses[i]. The handlers capture this, so a Channel must stay at its address; the fixture holds
// each one through a unique_ptr.
struct Channel {
    Channel(FakeClock& clock, WebSock::Settings sock = {})
    {
        WebSocketServer::Settings settings;
        settings.clock = &clock;
        settings.sock = std::move(sock);
        server = std::make_unique<WebSocketServer>(settings);
        server->StatusUpdated.Subscribe([this](const std::string& status, const MatchmakingEventData& data) {
            statuses.push_back(status);
            this->data.push_back(data);
        });
        server->MaintenanceMessage.Subscribe([this](const MaintenanceData& m) { maintenance.push_back(m); });
        server->OnError.Subscribe([this](const GameError& e) { errors.push_back(e.Code()); });
    }
    std::unique_ptr<WebSocketServer> server;
    std::vector<std::string> statuses;
    std::vector<MatchmakingEventData> data;
    std::vector<MaintenanceData> maintenance;
    std::vector<std::string> errors;
};

class WebSocketServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(backend.Port(), 0); }
    void TearDown() override
    {
        // Channels are destroyed before the check, so that lines logged while they close are
        // searched for secrets too.
        channels.clear();
        log.ExpectNoSecret();
    }

    // Leaves the channel ready but not started, so a test decides when the first connection may
    // open. The returned reference stays valid when more channels are added, because the vector
    // holds pointers and not the channels themselves.
    Channel& NewChannel(const std::string& localId, WebSock::Settings sock = {}, const std::string& url = {})
    {
        channels.push_back(std::make_unique<Channel>(clock, std::move(sock)));
        Channel& c = *channels.back();
        c.server->SetUrl(url.empty() ? "ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws" : url);
        const std::string token = SignIn(backend, localId);
        log.Plant(token);
        c.server->UpdateToken(token);
        return c;
    }

    bool Pump(const std::function<bool()>& condition)
    {
        return Eventually([&] {
            for (auto& c : channels)
                c->server->Update();
            return condition();
        });
    }
    // Measures real time while the fake clock stands still. Network traffic gets a chance to
    // arrive without the reopen spacing moving on, which lets a test show that something does not
    // happen.
    void PumpFor(std::chrono::milliseconds span)
    {
        Pump([end = std::chrono::steady_clock::now() + span] { return std::chrono::steady_clock::now() >= end; });
    }

    std::size_t Connects() const { return RecordedOf(backend, "connect").size(); }
    // The JSON travels as a query argument and must be escaped, or its quotes and braces would not
    // form a valid URL.
    void Push(const std::string& json) { HttpGet(backend.Url("/_test/push?message=" + HttpClient::Escape(json))); }

    // The battle server address given here is the one that paired players later receive as
    // serverUri.
    TestBackendProcess backend{{"--battle-server", "127.0.0.1:7001"}};
    FakeClock clock;
    LogCapture log{&clock};
    std::vector<std::unique_ptr<Channel>> channels;
};

TEST_F(WebSocketServerTest, NothingOpensBeforeStartAndTheFirstOpenIsAtOnce)
{
    Channel& c = NewChannel("a");
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(Connects(), 0u);
    c.server->Start();
    ASSERT_TRUE(Pump([&] { return c.server->IsConnected(); }));
    // Being connected and having heard the greeting are separate moments, so each gets its own
    // wait.
    ASSERT_TRUE(Pump([&] { return !c.statuses.empty(); }));
    EXPECT_EQ(c.statuses[0], "normal");
    EXPECT_EQ(Connects(), 1u);
    // The address is logged without its query.
    const auto lines = log.Starting("Web Sock connecting to: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Web Sock connecting to: ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws");
}

TEST_F(WebSocketServerTest, ALostConnectionIsReopenedNoSoonerThanFiveSecondsAfterThePreviousOpen)
{
    Channel& c = NewChannel("a");
    c.server->Start();
    ASSERT_TRUE(Pump([&] { return c.server->IsConnected(); }));
    clock.AdvanceMilliseconds(1000);
    HttpGet(backend.Url("/_test/close"));
    ASSERT_TRUE(Pump([&] { return !c.errors.empty(); }));
    EXPECT_EQ(c.errors, std::vector<std::string>{QelServerErrorList::ERR_MATCHMAKING_TRANSPORT});
    // The first open was at fake time 0. 1000 + 3999 = 4999 ms leaves the channel one millisecond
    // short of the limit, and the later step of 1 ms reaches exactly 5000.
    clock.AdvanceMilliseconds(3999);
    // A request made while disconnected is held; it does not bring the reopening forward.
    c.server->DoRequest(WebSocketServer::FindMatchRequest(false, "1"));
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(Connects(), 1u);
    EXPECT_FALSE(c.server->IsConnected());
    clock.AdvanceMilliseconds(1);
    ASSERT_TRUE(Pump([&] { return c.server->IsConnected(); }));
    EXPECT_EQ(Connects(), 2u);
    // The request kept over the loss goes out on the new connection.
    ASSERT_TRUE(Pump([&] { return RecordedOf(backend, "find_opponent").size() == 1; }));
}

TEST_F(WebSocketServerTest, OnlyTheNewestUnsentRequestSurvivesUntilTheConnectionOpens)
{
    Channel& c = NewChannel("a");
    c.server->Start();
    // Both calls come before the first Update, so neither message can have left yet. The cancel
    // takes the place of the search in the single waiting slot.
    c.server->DoRequest(WebSocketServer::FindMatchRequest(true, std::nullopt));
    c.server->CancelFindMatch();
    ASSERT_TRUE(Pump([&] { return RecordedOf(backend, "message").size() == 1; }));
    // Gives a wrongly kept search time to arrive, so that the count of one below means something.
    PumpFor(std::chrono::milliseconds(50));
    const auto messages = RecordedOf(backend, "message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Arg(messages[0], "text"), R"({"method":"stop_find_opponent"})");
}

TEST_F(WebSocketServerTest, ALongMessageLeavesInFragmentsOfAtMost1024Bytes)
{
    Channel& c = NewChannel("a");
    c.server->Start();
    ASSERT_TRUE(Pump([&] { return c.server->IsConnected(); }));
    std::string message = R"({"method":"pad","pad":")";
    // The opening part has 23 bytes and the closing part 2, so 2024 fill bytes make 2049. That is
    // two full fragments of 1024 and one byte over, which forces a third.
    message += std::string(2049 - message.size() - 2, 'x') + "\"}";
    ASSERT_EQ(message.size(), 2049u);
    c.server->DoRequest(message);
    ASSERT_TRUE(Pump([&] { return RecordedOf(backend, "message").size() == 1; }));
    std::vector<std::string> frames;
    for (const auto& f : RecordedOf(backend, "frame"))
        frames.push_back(Arg(f, "opcode") + "/" + Arg(f, "fin") + "/" + Arg(f, "bytes"));
    // Each entry reads opcode/fin/bytes. In the WebSocket protocol the first fragment carries the
    // text opcode 1, later ones the continuation opcode 0, and only the last has fin set.
    EXPECT_EQ(frames, (std::vector<std::string>{"1/0/1024", "0/0/1024", "0/1/1"}));
    EXPECT_EQ(Arg(RecordedOf(backend, "message")[0], "text"), message);
}

TEST_F(WebSocketServerTest, PushesRaiseTheirEvents)
{
    Channel& c = NewChannel("a");
    c.server->Start();
    ASSERT_TRUE(Pump([&] { return c.statuses.size() == 1; })); // the greeting "normal"
    Push(R"({"status":"findmatch","data":{"enemyId":""}})");
    Push(R"({"status":"ingame","data":{"token":""}})");
    // "online" adds no status, error or unexpected-reply warning, while the unknown type "what"
    // further down adds exactly one such warning.
    Push(R"({"type":"online"})");
    Push(R"({"type":"maintenance","maintenanceData":{"mm_stop_in":60,"all_stop_in":300}})");
    Push(R"({"type":"what"})");
    // One message longer than the receive buffer, with two-byte characters across its chunks.
    std::string wide;
    // 900 characters of two bytes make 1800 bytes. The text before them is 27 bytes long, so each
    // character starts at an odd offset and a chunk ending at an even offset cuts one in half.
    for (int i = 0; i < 900; ++i)
        wide += "\xC3\xA9";
    Push(R"({"status":"normal","note":")" + wide + "\"}");
    // The long message was pushed last, so its status is the fourth, after the greeting,
    // "findmatch" and "ingame". Waiting for it lets the earlier pushes be handled first.
    ASSERT_TRUE(Pump([&] { return c.statuses.size() == 4; }));
    EXPECT_EQ(c.statuses, (std::vector<std::string>{"normal", "findmatch", "ingame", "normal"}));
    ASSERT_TRUE(std::holds_alternative<FindingMatchResult>(c.data[1]));
    EXPECT_TRUE(std::get<FindingMatchResult>(c.data[1]).CanCancel()) << "can_stop is true when missing";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c.data[2])) << "no match without a token";
    ASSERT_EQ(c.maintenance.size(), 1u);
    EXPECT_EQ(c.maintenance[0].mm_stop_in, 60);
    EXPECT_EQ(c.maintenance[0].all_stop_in, 300);
    const auto warnings = log.Starting("WebSockeServer: unexpected reply ");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("what"), std::string::npos);
    EXPECT_TRUE(c.errors.empty());
}

TEST_F(WebSocketServerTest, AChangedTokenDropsTheConnectionAndTheNextOneCarriesTheNewToken)
{
    Channel& c = NewChannel("a");
    c.server->Start();
    ASSERT_TRUE(Pump([&] { return c.server->IsConnected(); }));
    const std::string second = SignIn(backend, "b");
    log.Plant(second);
    c.server->UpdateToken(second);
    // Checked without pumping: UpdateToken itself drops the connection instead of leaving that to
    // the next Update.
    EXPECT_FALSE(c.server->IsConnected());
    // The spacing also holds after a token change. The clock has not moved since the first open,
    // so the full five seconds are needed.
    clock.AdvanceSeconds(5);
    ASSERT_TRUE(Pump([&] { return c.server->IsConnected(); }));
    EXPECT_TRUE(c.errors.empty()) << "a token change is not a lost connection";
    const auto connects = RecordedOf(backend, "connect");
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_NE(Arg(connects[0], "user"), Arg(connects[1], "user"));
}

TEST_F(WebSocketServerTest, TwoPlayersLookingForAnOpponentArePairedAndToldTheMatch)
{
    Channel& a = NewChannel("a");
    Channel& b = NewChannel("b");
    a.server->Start();
    b.server->Start();
    a.server->DoRequest(WebSocketServer::FindMatchRequest(false, "12"));
    // The first player must already be searching before the second asks. This fixes the order of
    // the recorded messages checked at the end.
    ASSERT_TRUE(Pump([&] { return !a.statuses.empty() && a.statuses.back() == "findmatch"; }));
    b.server->DoRequest(WebSocketServer::FindMatchRequest(true, std::nullopt));
    ASSERT_TRUE(Pump([&] { return a.statuses.back() == "ingame" && !b.statuses.empty() && b.statuses.back() == "ingame"; }));
    const auto& matchA = std::get<MatchMakingResult>(a.data.back());
    const auto& matchB = std::get<MatchMakingResult>(b.data.back());
    // The match token is known only now, but ExpectNoSecret searches every captured line, so lines
    // written earlier are covered as well.
    log.Plant(matchA.token);
    EXPECT_FALSE(matchA.token.empty());
    EXPECT_EQ(matchA.token, matchB.token);
    EXPECT_EQ(matchA.serverUri, "127.0.0.1:7001");
    EXPECT_EQ(matchB.serverUri, "127.0.0.1:7001");
    // Each side is told the id of the other, so the two values must differ although the match
    // token is shared.
    EXPECT_NE(matchA.enemyId, matchB.enemyId);
    const auto searches = RecordedOf(backend, "message");
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(Arg(searches[0], "text"), R"({"method":"find_opponent","deck_id":"12","use_customization":false})");
    // A search without a deck sends deck_id as JSON null and does not leave the key out.
    EXPECT_EQ(Arg(searches[1], "text"), R"({"method":"find_opponent","deck_id":null,"use_customization":true})");
}

TEST(WebSocketServerTokenTest, ATokenThatNeedsEscapingReachesTheServerAsIssued)
{
    // Every character here would change the token or the query when put in as it stands.
    TestBackendProcess backend{{"--token-prefix", "a+b&c=d%2F #/?\xC3\xA9-"}};
    ASSERT_GT(backend.Port(), 0);
    FakeClock clock;
    LogCapture log{&clock};
    Channel c(clock);
    c.server->SetUrl("ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws");
    const std::string token = SignIn(backend, "escaped");
    ASSERT_EQ(token.rfind("a+b&c=d%2F #/?", 0), 0u);
    log.Plant(token);
    // The URL carries the escaped form, in which the raw token would not be found. Both forms are
    // planted so that a logged URL is caught too.
    log.Plant(HttpClient::Escape(token));
    c.server->UpdateToken(token);
    c.server->Start();
    ASSERT_TRUE(Eventually([&] {
        c.server->Update();
        // Stops on an error as well as on the greeting, so a refused token fails the checks below
        // without using up the whole wait.
        return !c.statuses.empty() || !c.errors.empty();
    }));
    EXPECT_TRUE(c.errors.empty());
    ASSERT_EQ(c.statuses.size(), 1u);
    const auto connects = RecordedOf(backend, "connect");
    ASSERT_EQ(connects.size(), 1u);
    // Counting connects is not enough, because an entry can also stand for a refused user.
    EXPECT_NE(Arg(connects[0], "user"), "(refused)");
    // Closes the channel first, so that whatever it logs on the way out is part of the secret
    // check.
    c.server.reset();
    log.ExpectNoSecret();
}

TEST(WebSocketServerPushTest, UnreadablePushesAreRefusedWithoutThrowing)
{
    // Covers text that is empty, cut off or not an object, a status and a can_stop of the wrong
    // type, and maintenance without its data. None may decode to a kind that carries a status or
    // maintenance notice.
    for (const char* text : {"", "{", "[]", R"({"status":5})", R"({"data":{"can_stop":"yes"},"status":"x"})",
                             R"({"type":"maintenance"})"}) {
        const auto push = WebSocketServer::DecodePush(text);
        EXPECT_NE(push.kind, WebSocketServer::Push::Kind::Status) << text;
        EXPECT_NE(push.kind, WebSocketServer::Push::Kind::Maintenance) << text;
    }
}

// A self-signed certificate for "localhost", made with the openssl tool for this run.
class TlsFiles {
public:
    TlsFiles()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _folder = std::filesystem::temp_directory_path() / ("qel-test-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                                    " -days 1 -subj /CN=localhost -addext subjectAltName=DNS:localhost -keyout " +
                                    Key() + " -out " + Cert() + " >/dev/null 2>&1";
        // A constructor cannot fail a test with an ASSERT, so the outcome is kept here and SetUp
        // checks it.
        ok = std::system(command.c_str()) == 0;
    }
    ~TlsFiles()
    {
        std::error_code ignored;
        // The overload with an error_code reports failure without throwing a filesystem error out
        // of the destructor.
        std::filesystem::remove_all(_folder, ignored);
    }
    std::string Cert() const { return (_folder / "cert.pem").string(); }
    std::string Key() const { return (_folder / "key.pem").string(); }
    bool ok = false;

private:
    std::filesystem::path _folder;
};

class SecureWebSocketServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tls.ok) << "openssl could not make a certificate";
        // The process needs the finished certificate files on its command line, so it is created
        // here and not as a plain member.
        backend = std::make_unique<TestBackendProcess>(std::vector<std::string>{"--tls-cert", tls.Cert(), "--tls-key", tls.Key()});
        auto port = backend->Process().WaitForNumberAfter("listening-tls 127.0.0.1:");
        ASSERT_TRUE(port);
        tlsPort = std::stoi(*port);
    }
    void TearDown() override { log.ExpectNoSecret(); }

    // Opens a channel to `host` and reports whether it connected and heard the greeting.
    bool Connects(const std::string& host, const std::string& caFile, std::vector<std::string>* errors)
    {
        WebSocketServer::Settings settings;
        settings.clock = &clock;
        settings.sock.extraCaFile = caFile;
        WebSocketServer channel(settings);
        bool greeted = false;
        channel.StatusUpdated.Subscribe([&](const std::string& s, const MatchmakingEventData&) { greeted = s == "normal"; });
        channel.OnError.Subscribe([&](const GameError& e) { errors->push_back(e.Code()); });
        channel.SetUrl("wss://" + host + ":" + std::to_string(tlsPort) + "/ws");
        const std::string token = SignIn(*backend, "tls-" + host + std::to_string(errors->size()));
        log.Plant(token);
        channel.UpdateToken(token);
        channel.Start();
        // The list of errors is shared between calls, so only growth beyond this count ends the
        // wait. An error left by an earlier call must not stop a later attempt.
        const std::size_t before = errors->size();
        Eventually([&] {
            channel.Update();
            return greeted || errors->size() > before;
        });
        return greeted;
    }

    // Declared before the backend, so the certificate files are removed only after the process
    // that was given them is gone.
    TlsFiles tls;
    std::unique_ptr<TestBackendProcess> backend;
    int tlsPort = 0;
    FakeClock clock;
    LogCapture log{&clock};
};

TEST_F(SecureWebSocketServerTest, TheServerIsVerifiedByItsCertificateAndItsName)
{
    std::vector<std::string> errors;
    EXPECT_TRUE(Connects("localhost", tls.Cert(), &errors));
    EXPECT_TRUE(errors.empty());

    // Not trusted without the CA file.
    EXPECT_FALSE(Connects("localhost", "", &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QelServerErrorList::ERR_MATCHMAKING_TRANSPORT);

    // Trusted certificate, wrong name.
    EXPECT_FALSE(Connects("127.0.0.1", tls.Cert(), &errors));
    EXPECT_EQ(errors.size(), 2u);
    // Only the two refused attempts log this line: one for the unknown certificate and one for the
    // wrong name.
    EXPECT_EQ(log.Count("Can't connect to websocket: "), 2u);
}

} // namespace
} // namespace qel
