#pragma once

#include "net/backend/GameServerWrapper.h"
#include "server/registry/IMatchListener.h"

#include <optional>
#include <string>

namespace qel {

enum class GameCompleteReason : std::int32_t;
class IGameServer;

// Tells the main backend what became of each match: "match.start", then "match.end" (a result)
// or "match.fail" (an error, or a disconnection without a winner). Each report is a form POST
// through the backend stack: its record's fields, then "request_id" (one per report, kept across
// attempts), "http_key" and "try_count"; every failure is retried 3 s apart, up to 100 attempts,
// after which the report is logged at Fatal with its fields (never the key) and dropped.
//
// Threads: MatchStart and MatchEnd are called on a match's strand and only start the post; the
// attempts and their waits run on the shared thread pool and never block the caller. Without a
// report address nothing is sent.
class ServerToServerLink final : public IMatchListener {
public:
    static constexpr int RETRY_COUNT = 100;
    static constexpr double RETRY_DELAY_SECONDS = 3.0;

    // `retryDelay` replaces the timer between attempts (tests); empty: real 3 s waits.
    ServerToServerLink(std::optional<std::string> uri, std::optional<std::string> httpKey,
                       GameServerWrapper::Retry::Delay retryDelay = {});
    ~ServerToServerLink() override;

    void MatchStart(const GameDataSerialization::SrvGameStartData& data) override;
    void MatchEnd(GameCompleteReason reason, const EndRecord& data) override;

    // The report a match end is sent as.
    static std::string ReportName(GameCompleteReason reason, const EndRecord& data);
    // The record's fields as form pairs, in declaration order.
    template <class T>
    static GameServerArguments Fields(const T& record);

    // Reports still being sent (for an orderly shutdown and for tests).
    int InFlight() const { return _inFlight->load(); }

private:
    void PostRequest(std::string commandName, GameServerArguments arguments);

    std::shared_ptr<IGameServer> _srv; // null without a report address
    std::shared_ptr<std::atomic<int>> _inFlight = std::make_shared<std::atomic<int>>(0);
};

} // namespace qel
