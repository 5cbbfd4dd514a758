// Every path that writes reply text to the log goes through the one scrubber: the texts a
// hostile or broken backend may answer keep no credential value, whatever the quoting.

#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"

#include "foundation/http/HttpTaskClient.h"
#include "net/support/BackendClientSupport.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_future.hpp>

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

constexpr const char* Secret = "planted-SECRET-91ab";

TEST(ReplyScrubberTest, NoCredentialValueSurvivesInBrokenOrNestedReplyTexts)
{
    const std::string s = Secret;
    const std::string cases[] = {
        // One quote closes a value and opens the next key.
        R"({"token":"x"token":")" + s + R"("})",
        R"({"a":1,"token":")" + s,                       // cut inside the value
        R"({"support_sig" : )" + s + R"( ,"b":2)",         // bare value
        "token=" + s + "&method=a",                        // a form
        "<html>secure_token: " + s + "</html>",            // an error page
        R"({"errorDescription":"{\"token\":\")" + s + R"(\"}"})", // JSON inside a JSON string
        R"({"errorDescription":"http_key=)" + s + R"("})",  // a form inside a JSON string
        R"([{"local_id":")" + s + R"("},{"firebase_token":")" + s + R"("}])",
        R"({"token":"a\")" + s + R"("})",                  // an escaped quote in the value
        R"(,"token":"token":")" + s + R"(")",               // a key naming a key (found by fuzzing)
    };
    for (const auto& text : cases) {
        const std::string shown = GameServerLogger::VisibleReply(text);
        EXPECT_EQ(shown.find(s), std::string::npos) << text << " -> " << shown;
    }
    // Other keys and values stay readable.
    EXPECT_EQ(GameServerLogger::VisibleReply(R"({"tokens":"keep","method":"a")"), R"({"tokens":"keep","method":"a")");
    EXPECT_EQ(GameServerLogger::VisibleReply("mytoken=keep"), "mytoken=keep");
}

template <class T>
T Await(Task<T> task)
{
    static boost::asio::thread_pool pool(2);
    return boost::asio::co_spawn(pool, std::move(task), boost::asio::use_future).get();
}

// Failed and unreadable replies through the transport, with either logger.
TEST(ReplyScrubberTest, FailedAndUnreadableRepliesReachNeitherLoggerWithTheirCredentials)
{
    TestBackendProcess backend;
    LogCapture log;
    log.Plant(Secret);
    const std::string body = R"({"success":false,"token":"x"token":")" + std::string(Secret) + R"("})";
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "battle server logger" : "logger");
        std::shared_ptr<IGameServerLogger> logger;
        if (debug)
            logger = std::make_shared<DebugGameServerLogger>("Test", std::nullopt);
        else
            logger = std::make_shared<GameServerLogger>("Test", std::nullopt);
        auto transport = std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(),
                                                            backend.Url("/entry.php"), HttpClientServer::Settings{}, logger);
        Script(backend, "method=a&status=500&body=" + HttpClient::Escape(body));
        Script(backend, "method=b&body=" + HttpClient::Escape("not json token=" + std::string(Secret)));
        for (const char* method : {"a", "b"}) {
            try {
                Await(transport->Request(method, {}));
            } catch (const std::exception&) {
            }
        }
    }
    EXPECT_GE(log.Lines().size(), 4u);
    log.ExpectNoSecret();
}

} // namespace
} // namespace qel
