// The production sources of the backend and battle statistics: the handles of Player.

#include "devtools/stats/IBackendRequestTimes.h"
#include "devtools/stats/IBattleConnectionProbe.h"

#include "foundation/async/Task.h"
#include "net/client/CardsTcpClient.h"
#include "net/client/PingStats.h"
#include "net/holder/Player.h"
#include "net/mainserver/QelMainServer.h"

namespace qel {

namespace {

// Asks Player for the server on every call instead of keeping it, so a replaced server is picked
// up at the next read. Each getter checks for null itself and falls back to 0, and thus does not
// depend on an earlier Available call.
class PlayerBackendRequestTimes final : public IBackendRequestTimes {
public:
    bool Available() const override { return Current() != nullptr; }
    int CompletedRequestCount() const override
    {
        const auto server = Current();
        return server ? server->CompletedRequestCount() : 0;
    }
    std::int64_t LastRoundtripTime() const override
    {
        const auto server = Current();
        return server ? server->LastRoundtripTime() : 0;
    }

private:
    // The cast gives null both when there is no server and when it is of another type, so
    // Available answers false in either case.
    static std::shared_ptr<QelMainServer> Current() { return std::dynamic_pointer_cast<QelMainServer>(Player::MainServer()); }
};

// Keeps no connection of its own. State, ping and host look up the current client on each call,
// while the two measurements come from static values of PingStats, so they can be read without a
// client and are not tied to a particular connection.
class PlayerBattleConnectionProbe final : public IBattleConnectionProbe {
public:
    std::optional<ServerState> State() const override
    {
        const auto client = Current();
        if (!client)
            return std::nullopt;
        return client->GetState();
    }
    void StartPing() override
    {
        auto client = Current();
        if (!client)
            return;
        // The callback ignores both the error and the result, so nothing comes back to the caller
        // of StartPing; measurements are read through the two getters below.
        Spawn(Executor(MainThread()), PingStats::PerformPing(std::move(client)),
              [](std::exception_ptr, std::shared_ptr<PingStats>) {});
    }
    std::string Host() const override
    {
        const auto client = Current();
        return client ? client->IP() : std::string();
    }
    std::int64_t LastServerQueueTime() const override { return PingStats::LastServerQueueTime.load(); }
    std::int64_t LastTotalPing() const override { return PingStats::LastTotalPing.load(); }

private:
    static std::shared_ptr<CardsTcpClient> Current()
    {
        return std::dynamic_pointer_cast<CardsTcpClient>(Player::BattleServer());
    }
};

} // namespace

std::unique_ptr<IBackendRequestTimes> MakePlayerBackendRequestTimes()
{
    return std::make_unique<PlayerBackendRequestTimes>();
}

// Works with no battle running: the probe then reports no state, and StartPing does nothing until
// a client appears.
std::unique_ptr<IBattleConnectionProbe> MakePlayerBattleConnectionProbe()
{
    return std::make_unique<PlayerBattleConnectionProbe>();
}

} // namespace qel
