/*
 * Sends "game_init" to the main server, at once on RequestUpdate and then whenever the scheduled
 * time has passed, and keeps the user group from the replies. Each request schedules the next a
 * day ahead, and a reply may move that time. Listeners hear only about a group that differs from
 * the last.
 */
#include "app/state/InitServerGameStateController.h"

#include "foundation/core/Statistics.h"
#include "foundation/time/SystemClock.h"
#include "foundation/time/Ticks.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/mainserver/ServerModule.h"

namespace qel {

namespace {
constexpr std::int64_t SecondsOfDay = 24 * 60 * 60;
} // namespace

// The shared pointer to this is a lifetime token: requests hold it weakly, so a reply arriving
// after destruction finds it expired and is dropped.
InitServerGameStateController::InitServerGameStateController(IClock* clock)
    : _clock(clock ? clock : &SystemClock::Instance()), _self(std::make_shared<InitServerGameStateController*>(this))
{
    _nextTimeToSend = Now();
}

InitServerGameStateController::~InitServerGameStateController()
{
    if (_subscribed)
        VantorMainThreadDispatcher::SafeRemoveFromUpdate(_update);
}

InitServerGameStateController& InitServerGameStateController::Instance()
{
    static InitServerGameStateController instance;
    return instance;
}

std::int64_t InitServerGameStateController::Now() const
{
    return _clock->GetTime();
}

void InitServerGameStateController::RequestUpdate()
{
    _nextTimeToSend = Now();
    Send();
    // The update callback is registered once, however often RequestUpdate is called.
    if (!_subscribed) {
        _update = VantorMainThreadDispatcher::Instance().CallOnUpdate([this] { Update(); });
        _subscribed = true;
    }
}

void InitServerGameStateController::Update()
{
    if (Now() > _nextTimeToSend)
        Send();
}

void InitServerGameStateController::Send()
{
    auto server = Player::MainServer();
    if (!server)
        return;
    // Moved before the request goes out, so Update does not send again each frame while waiting.
    // Without a server the time stays put and later updates retry.
    _nextTimeToSend = Now() + SaturatedTicks(SecondsOfDay).count();
    std::weak_ptr<InitServerGameStateController*> self = _self;
    auto done = std::make_shared<Callback<GameInitResponse>>(
        [self](std::shared_ptr<const GameInitResponse> reply) {
            if (auto controller = self.lock(); controller && reply)
                (*controller)->OnReply(*reply);
        },
        nullptr);
    server->AddRequest({{"method", "game_init"}}, done, &ResponseType::Of<GameInitResponse>());
}

void InitServerGameStateController::OnReply(const GameInitResponse& reply)
{
    // A delay of 3600 puts the next request an hour after this reply; zero or less keeps the day
    // set in Send.
    if (reply.next_send_delay_s > 0)
        _nextTimeToSend = Now() + SaturatedTicks(reply.next_send_delay_s).count();
    std::optional<std::string> group;
    if (reply.ab_groups && !reply.ab_groups->empty())
        group = reply.ab_groups->front();
    if (group == _userGroup)
        return;
    Statistics::Send("UserGroup", {group.value_or("")});
    // Stored before the event is raised, because listeners such as ABTestManager read the group
    // back from this controller.
    _userGroup = std::move(group);
    OnUserGroupUpdated.Raise();
}

} // namespace qel
