#pragma once

// The records of the matchmaking channel: what the client sends, what the server pushes, and
// the event data made from a status push.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace qel {

// The player's matchmaking state as the application flow keeps it.
enum class PlayerState : std::int32_t {
    Default = 0,
    FindMatch = 1,
    InGame = 2,
};
BOOST_DESCRIBE_ENUM(PlayerState, Default, FindMatch, InGame)

struct MatchmakingResponseData {
    // The battle token of a found match (a credential of that match: never logged).
    std::string token;
    std::string enemyId;
    // The battle server: a host alone, or host ":" port.
    std::string srv;
    bool can_stop = true;
};
BOOST_DESCRIBE_STRUCT(MatchmakingResponseData, (), (token, enemyId, srv, can_stop))

struct MaintenanceData {
    // Seconds until matchmaking stops.
    std::int32_t mm_stop_in = 0;
    // Seconds until the whole service stops.
    std::int32_t all_stop_in = 0;
};
BOOST_DESCRIBE_STRUCT(MaintenanceData, (), (mm_stop_in, all_stop_in))

struct MatchmakingResponse {
    std::string type;
    std::string status;
    std::optional<MatchmakingResponseData> data;
    std::optional<MaintenanceData> maintenanceData;
};
BOOST_DESCRIBE_STRUCT(MatchmakingResponse, (), (type, status, data, maintenanceData))

// Event data of a "findmatch" push.
class FindingMatchResult {
public:
    explicit FindingMatchResult(bool canCancel) : _canCancel(canCancel) {}
    bool CanCancel() const { return _canCancel; }

private:
    bool _canCancel;
};

// Event data of a push that names a match.
struct MatchMakingResult {
    std::string token;
    std::string serverUri;
    std::string enemyId;
};

// The event data of a status push: absent, a search in progress, or a match.
using MatchmakingEventData = std::variant<std::monostate, FindingMatchResult, MatchMakingResult>;

// The cancel message.
struct CancelFindRequest {
    std::string method = "stop_find_opponent";
};
BOOST_DESCRIBE_STRUCT(CancelFindRequest, (), (method))

// Bus message: the matchmaking state changed.
class MatchmakingStateChangedEvent {
public:
    MatchmakingStateChangedEvent(PlayerState oldState, PlayerState newState, MatchmakingEventData data)
        : _oldState(oldState), _newState(newState), _data(std::move(data))
    {
    }
    PlayerState OldState() const { return _oldState; }
    PlayerState NewState() const { return _newState; }
    const MatchmakingEventData& Data() const { return _data; }

private:
    PlayerState _oldState;
    PlayerState _newState;
    MatchmakingEventData _data;
};

} // namespace qel
