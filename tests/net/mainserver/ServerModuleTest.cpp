// Feature requests: argument records flattened into form fields, and the task and callback
// adapters over a real backend client.

#include "net/mainserver/ServerModule.h"

#include "foundation/data/IUniqueKind.h"
#include "foundation/time/FakeClock.h"
#include "net/auth/Authentication.h"
#include "net/backend/QelServerErrorList.h"
#include "net/mainserver/QelMainServer.h"
#include "net/support/BackendClientSupport.h"

#include <boost/asio/io_context.hpp>
#include <boost/describe/class.hpp>

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

struct DeckId {
    std::string deck_id;
};
// The described member names become the form field names: DeckId{"d7"} is sent as deck_id=d7.
// Renaming a member therefore changes the request.
BOOST_DESCRIBE_STRUCT(DeckId, (), (deck_id))

struct Mission {
    std::int32_t chapter = 0;
    std::int64_t mission = 0;
    // An empty optional still takes its place in the request, as a field with an empty value; it
    // is not left out.
    std::optional<std::string> note;
};
BOOST_DESCRIBE_STRUCT(Mission, (), (chapter, mission, note))

struct MethodField {
    // Clashes on purpose with the "method" field that Request puts first, to show that a record
    // cannot supply a second one.
    std::string method;
};
BOOST_DESCRIBE_STRUCT(MethodField, (), (method))

struct RenameReply : BaseResponse {
    std::string name;
};
BOOST_DESCRIBE_STRUCT(RenameReply, (BaseResponse), (name))

// Keeps what it was asked to queue.
class QueueingServer final : public IMainServerInterface {
public:
    // The three vectors grow together, so one index describes one call. The result is kept but
    // never answered, so tasks made over this server stay pending.
    void AddRequest(RequestFields getFields, std::shared_ptr<IServerCallResult> result, const ResponseType* type) override
    {
        fields.push_back(std::move(getFields));
        results.push_back(std::move(result));
        types.push_back(type);
    }
    std::int64_t CurrentServerTime() const override { return 0; }
    std::vector<RequestFields> fields;
    std::vector<std::shared_ptr<IServerCallResult>> results;
    std::vector<const ResponseType*> types;
};

TEST(ServerModuleFieldsTest, ArgumentRecordsBecomeFieldsInOrderAfterTheMethod)
{
    auto queue = std::make_shared<QueueingServer>();
    ServerModule module(queue);
    const Mission* none = nullptr;
    // The request is queued by the call itself; the task is neither awaited nor spawned here. The
    // null Mission pointer adds no fields, so the deck_id field follows directly after those of
    // the first Mission.
    auto task = module.Request<RenameReply>("campaign.claim", Mission{2, 31, std::nullopt}, none, DeckId{"d7"});
    ASSERT_EQ(queue->fields.size(), 1u);
    EXPECT_EQ(queue->fields[0],
              (RequestFields{{"method", "campaign.claim"}, {"chapter", "2"}, {"mission", "31"}, {"note", ""}, {"deck_id", "d7"}}));
    // Compared by address: the queued type must be the very object that ResponseType::Of returns
    // for this reply.
    EXPECT_EQ(queue->types[0], &ResponseType::Of<RenameReply>());

    auto bare = module.Request<BaseResponse>("shop.getOffers");
    EXPECT_EQ(queue->fields[1], (RequestFields{{"method", "shop.getOffers"}}));
}

TEST(ServerModuleFieldsTest, ARepeatedFieldIsRefusedAtOnceAndNothingIsQueued)
{
    auto queue = std::make_shared<QueueingServer>();
    ServerModule module(queue);
    // The exception comes out of Request itself and not out of the task, so the caller sees it
    // without awaiting anything. Two DeckId records would both give deck_id, even though their
    // values differ.
    EXPECT_THROW(module.Request<BaseResponse>("deck.x", DeckId{"1"}, DeckId{"2"}), std::invalid_argument);
    EXPECT_THROW(module.Request<BaseResponse>("deck.x", MethodField{"y"}), std::invalid_argument);
    EXPECT_TRUE(queue->fields.empty());
}

TEST(ServerModuleFieldsTest, UniqueKindListIsACompactJsonArray)
{
    struct Kind final : IUniqueKind {
        explicit Kind(std::string k) : kind(std::move(k)) {}
        const std::string& UniqueKind() const override { return kind; }
        std::string kind;
    };
    const Kind a("card_a"), b("card \"b\"");
    const std::vector<const IUniqueKind*> both{&a, &b};
    // Quotes inside a kind are escaped, and no spaces stand between the elements. An empty list
    // gives "[]", not an empty string.
    EXPECT_EQ(ServerModule::JsonUniqueKindList(both), R"(["card_a","card \"b\""])");
    EXPECT_EQ(ServerModule::JsonUniqueKindList({}), "[]");
}

TEST(ServerModuleFieldsTest, CallbackSendsErrorsAndRepliesToTheirFunctions)
{
    std::vector<std::string> seen;
    Callback<RenameReply> both([&](std::shared_ptr<const RenameReply> r) { seen.push_back(r ? r->name : "null"); },
                               [&](const GameError& e) { seen.push_back(e.Code()); });
    auto reply = std::make_shared<RenameReply>();
    reply->name = "n";
    both.OnServerCall(std::shared_ptr<const RenameReply>(reply));
    both.OnServerCall(GameError("E1"));
    // An empty std::any counts as a reply without a value: it reaches the reply function as a null
    // pointer, not the error function. Reply functions must therefore cope with null.
    both.OnServerCall(std::any());
    EXPECT_EQ(seen, (std::vector<std::string>{"n", "E1", "null"}));
    // Either function may be absent; an error with nobody to receive it is dropped without
    // throwing.
    Callback<RenameReply> silent(nullptr, nullptr);
    EXPECT_NO_THROW(silent.OnServerCall(GameError("E2")));
}

// The tasks against the backend: they resume on the test's io_context, which the pump runs.
class ServerModuleTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QelMainServer::Settings settings;
        settings.clock = &clock;
        server = std::make_shared<QelMainServer>(settings);
        server->Setup(backend.Url("/"), "00000000000000000000000000000000");
        identity = std::make_shared<LocalAuthentication>("planted-module-id-9");
        // ExpectNoSecret fails when no secret was planted, so the identity's id has to be
        // registered here for TearDown to pass.
        log.Plant("planted-module-id-9");
        server->UpdateAuth(identity);
    }
    void TearDown() override { log.ExpectNoSecret(); }

    template <class R>
    void Start(Task<std::shared_ptr<const R>> task, std::shared_ptr<const R>* reply, std::string* code, bool* done)
    {
        // Nothing runs until Pump polls the io_context. The handler copies the three pointers, so
        // their targets must outlive the completion. It sets done on success and on failure alike,
        // so a wait on done ends either way. Only GameException is turned into a code; another
        // exception type would leave through io.poll().
        boost::asio::co_spawn(io, std::move(task), [=](std::exception_ptr failure, std::shared_ptr<const R> value) {
            *done = true;
            if (!failure) {
                *reply = value;
                return;
            }
            try {
                std::rethrow_exception(failure);
            } catch (const GameException& e) {
                *code = e.Error().Code();
            }
        });
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return Eventually([&] {
            server->Update();
            // An io_context that has run out of work is stopped, and poll() would then return at
            // once without running newly posted handlers. restart() clears that state on each
            // round.
            io.restart();
            io.poll();
            return condition();
        });
    }

    TestBackendProcess backend;
    FakeClock clock;
    TestRegistry registry;
    // Members are destroyed in reverse order, so the server and the log go before the clock that
    // both point to.
    LogCapture log{&clock};
    boost::asio::io_context io;
    std::shared_ptr<QelMainServer> server;
    std::shared_ptr<LocalAuthentication> identity;
};

TEST_F(ServerModuleTaskTest, ACallGoesOutAsMethodFieldsTokenAndRequestIdAndItsTaskGetsTheTypedReply)
{
    ServerModule module(server);
    std::shared_ptr<const RenameReply> reply;
    std::string code;
    bool done = false;
    // A method no family of the test backend serves: success with no data.
    Start(module.Request<RenameReply>("test.rename", DeckId{"d1"}), &reply, &code, &done);
    ASSERT_TRUE(Pump([&] { return done; }));
    ASSERT_TRUE(reply) << code;
    EXPECT_TRUE(reply->success);
    EXPECT_EQ(reply->method, "test.rename");
    EXPECT_FALSE(reply->Data.empty());
    const auto sent = RecordedOf(backend, "test.rename");
    ASSERT_EQ(sent.size(), 1u);
    // The client adds token and request_id after the call's own fields.
    EXPECT_EQ(ArgNames(sent[0]), (std::vector<std::string>{"deck_id", "token", "request_id"}));
}

TEST_F(ServerModuleTaskTest, FailedAndMaintenanceDroppedCallsFaultTheirTasks)
{
    ServerModule module(server);
    // Signed in first, so that the two calls below are queued together.
    ASSERT_TRUE(Pump([&] { return identity->HasAllData(); }));
    // The scripted errorId 22 answers call "a", and the client reports it as
    // ERR_SERVER_MAINTENANCE. Call "b" is still queued then and is dropped with the same code.
    Script(backend, "method=a&count=1&errorId=22");
    std::shared_ptr<const BaseResponse> replyA, replyB;
    std::string codeA, codeB;
    bool doneA = false, doneB = false;
    Start(module.Request<BaseResponse>("a"), &replyA, &codeA, &doneA);
    Start(module.Request<BaseResponse>("b"), &replyB, &codeB, &doneB);
    ASSERT_TRUE(Pump([&] { return doneA && doneB; })) << "a dropped call's task must not hang";
    EXPECT_EQ(codeA, QelServerErrorList::ERR_SERVER_MAINTENANCE);
    EXPECT_EQ(codeB, QelServerErrorList::ERR_SERVER_MAINTENANCE);
    // Shows that "b" failed without ever being sent, rather than by an answer of its own.
    EXPECT_TRUE(RecordedOf(backend, "b").empty());
}

} // namespace
} // namespace qel
