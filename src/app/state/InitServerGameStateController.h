#pragma once

#include "foundation/core/Event.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "net/mainserver/BaseResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class IClock;

// The periodic "game_init" call: sent when asked (at start and after every sign-in) and then
// whenever it is due (one day after sending, or `next_send_delay_s` after a reply that names
// a delay); its reply names the player's A/B group. Main thread only; the per-frame check runs
// from the main-thread dispatcher, which must exist at the first RequestUpdate.
class InitServerGameStateController {
public:
    struct GameInitResponse : BaseResponse {
        std::int32_t next_send_delay_s = 0;
        std::optional<std::vector<std::string>> ab_groups;
    };

    // `clock` (the device clock, not owned; must outlive the controller); null: the system clock.
    explicit InitServerGameStateController(IClock* clock = nullptr);
    ~InitServerGameStateController();
    InitServerGameStateController(const InitServerGameStateController&) = delete;
    InitServerGameStateController& operator=(const InitServerGameStateController&) = delete;

    // The process-wide controller, made on first use.
    static InitServerGameStateController& Instance();

    // Sends "game_init" now (or in the first frame a backend client exists) and keeps it
    // periodic from then on.
    void RequestUpdate();
    // The first group of the last reply; none before a reply or after one without groups.
    const std::optional<std::string>& UserGroup() const { return _userGroup; }
    // In device clock ticks.
    std::int64_t NextTimeToSend() const { return _nextTimeToSend; }

    // Raised when a reply names another group than before (also none after a group).
    Event<> OnUserGroupUpdated;

private:
    void Send();
    void Update();
    void OnReply(const GameInitResponse& reply);
    std::int64_t Now() const;

    IClock* _clock; // not owned
    std::shared_ptr<InitServerGameStateController*> _self;
    std::int64_t _nextTimeToSend = 0;
    bool _subscribed = false;
    VantorMainThreadDispatcher::UpdateToken _update = 0;
    std::optional<std::string> _userGroup;
};

BOOST_DESCRIBE_STRUCT(InitServerGameStateController::GameInitResponse, (BaseResponse), (next_send_delay_s, ab_groups))

} // namespace qel
