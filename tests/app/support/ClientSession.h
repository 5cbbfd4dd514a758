#pragma once

// A signed-in client against the real test backend: the backend client is
// `Player::MainServer()`, the main-thread dispatcher is registered, and Pump runs both the way
// a frame does until a condition holds.

#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/Statistics.h"
#include "net/auth/Authentication.h"
#include "net/holder/Player.h"
#include "net/mainserver/QelMainServer.h"
#include "net/mainserver/ServerModule.h"
#include "net/support/BackendClientSupport.h"

#include <boost/json/serialize.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// Keeps every statistics event as "name arg arg ...".
class SessionStats final : public Statistics::IStatLogger {
public:
    SessionStats() { Statistics::RegisterLogger(this); }
    ~SessionStats() override { Statistics::Dispose(); }
    void Send(const std::string& data, const std::vector<std::string>& args) override
    {
        std::string line = data;
        for (const auto& arg : args)
            line += "|" + arg;
        events.push_back(line);
    }
    void SendBig(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    // Events of one name.
    std::vector<std::string> Of(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const auto& event : events)
            if (event == name || event.rfind(name + "|", 0) == 0)
                out.push_back(event);
        return out;
    }
    std::vector<std::string> events;
};

class ClientSession {
public:
    explicit ClientSession(bool signIn = true)
    {
        server = std::make_shared<QelMainServer>();
        server->Setup(backend.Url("/"), "22222222222222222222222222222222");
        identity = std::make_shared<LocalAuthentication>("planted-app-local-id-7");
        log.Plant("planted-app-local-id-7");
        Player::SetMainServer(server);
        if (signIn)
            SignIn();
    }
    ~ClientSession()
    {
        Player::SetMainServer(nullptr);
        log.ExpectNoSecret();
    }

    void SignIn()
    {
        server->UpdateAuth(identity);
        ASSERT_TRUE(Pump([&] { return identity->HasAllData(); }));
        log.Plant(identity->SessionToken);
        log.Plant(identity->SupportAuth);
    }
    // One frame: the backend client, then the dispatcher's posted actions and callbacks.
    void Frame()
    {
        server->Update();
        dispatcher.Update();
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return Eventually([&] {
            Frame();
            return condition();
        });
    }
    // Pumps until every call queued so far, and every call their replies queued, has ended: a
    // marker call ("drain") goes last, again until one ends with no other call ended meanwhile
    // and nothing queued behind it.
    bool Drain()
    {
        for (int round = 0; round < 10; ++round) {
            Frame();
            const int before = server->CompletedRequestCount();
            auto done = std::make_shared<bool>(false);
            server->AddRequest({{"method", "drain"}},
                               std::make_shared<Callback<BaseResponse>>([done](auto) { *done = true; },
                                                                       [done](const GameError&) { *done = true; }),
                               nullptr);
            if (!Pump([&] { return *done; }))
                return false;
            Frame();
            if (server->QueuedCount() == 0 && server->CompletedRequestCount() == before + 1)
                return true;
        }
        return false;
    }
    // A call of `method` with no callback.
    void Call(const std::string& method) { server->AddRequest({{"method", method}}, nullptr, nullptr); }
    const std::string& User() const { return identity->UserId; }
    void Control(const std::string& pathAndQuery) { ASSERT_FALSE(HttpGet(backend.Url(pathAndQuery)).empty()); }

    TestBackendProcess backend;
    TestRegistry registry;
    LogCapture log;
    VantorMainThreadDispatcher dispatcher;
    std::shared_ptr<QelMainServer> server;
    std::shared_ptr<LocalAuthentication> identity;
};

} // namespace qel::test
