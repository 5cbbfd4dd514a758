/*
 * Turns backend pushes into a matchmaking state and passes the changes on to the flow and the
 * message bus. The constructor subscribes to the server's events; Init then configures the backend
 * client and starts the per-frame pump. A status push goes through OnStatusUpdated, which records
 * the state in an atomic and posts OnMainThread when it changed. Requests to find or cancel a
 * match only go out on the channel: the state moves when a push answers them. Maintenance times
 * are kept separately and turned into text on demand.
 */
#include "app/flow/MatchmakingController.h"

#include "app/state/InitServerGameStateController.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/localization/CompositeFormat.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/holder/Player.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"
#include "ui/facade/UI.h"

#include <stdexcept>

namespace qel {

namespace {

// "h:mm:ss" of whole seconds.
std::string TimeText(std::int32_t seconds)
{
    // For 3725 the parts are 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, giving "1:02:05".
    // Hours are not wrapped into days.
    const std::int64_t s = seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}

} // namespace

MatchmakingController::MatchmakingController(MainServerController& server, InitServerGameStateController& gameInit,
                                             Hooks hooks)
    : _server(server), _gameInit(gameInit), _hooks(std::move(hooks)),
      _self(std::make_shared<MatchmakingController*>(this))
{
    // These two hooks get a fallback here, before any subscription, so later calls need no check.
    // showMaintenanceScreen has none and is tested when used.
    if (!_hooks.showError)
        _hooks.showError = [](const GameError& error) { UI::ShowError(error); };
    if (!_hooks.showTopmostMessage)
        _hooks.showTopmostMessage = [](const std::string& text) { UI::ShowTopmostMessage(text); };
    _status = _server.MatchmakingStatus.Subscribe(
        [this](const std::string& status, const MatchmakingEventData& data) { OnStatusUpdated(status, data); });
    _maintenance = _server.MatchmakingMaintenance.Subscribe(
        [this](const MaintenanceData& data) { OnMaintenanceMessage(data.mm_stop_in, data.all_stop_in); });
    _maintenanceScreen = _server.ShowMaintenance.Subscribe([this](const GameError&) {
        if (_hooks.showMaintenanceScreen)
            _hooks.showMaintenanceScreen();
    });
    _error = _server.ShowError.Subscribe([this](const GameError& error) {
        // A std::exception thrown while showing the error ends here and does not reach whoever
        // raised the event.
        try {
            _hooks.showError(error);
        } catch (const std::exception&) {
        }
    });
    _gameInitRequested = _server.GameInitRequested.Subscribe([this] { _gameInit.RequestUpdate(); });
}

MatchmakingController::~MatchmakingController()
{
    // The handlers capture a raw this, so they must be unsubscribed before the members go. Posted
    // actions need no such step: they find _self expired.
    _server.MatchmakingStatus.Unsubscribe(_status);
    _server.MatchmakingMaintenance.Unsubscribe(_maintenance);
    _server.ShowMaintenance.Unsubscribe(_maintenanceScreen);
    _server.ShowError.Unsubscribe(_error);
    _server.GameInitRequested.Unsubscribe(_gameInitRequested);
    if (_pumping)
        VantorMainThreadDispatcher::SafeRemoveFromUpdate(_update);
}

IMessagingCenter& MatchmakingController::Bus() const
{
    // A bus given in the hooks wins. Otherwise the registry is asked on each call, so a bus
    // registered after construction is still found.
    IMessagingCenter* bus = _hooks.bus ? _hooks.bus : GameContext::Instance().Get<IMessagingCenter>();
    if (!bus)
        throw std::logic_error("MatchmakingController: the registry holds no IMessagingCenter");
    return *bus;
}

void MatchmakingController::Init(const std::string& serverUrl, const std::string& wsUrl, const std::string& sessionId)
{
    _currentState.store(PlayerState::Default);
    _server.MainServer().Setup(serverUrl, sessionId);
    _gameInit.RequestUpdate();
    // The session id names this run to the backend and in crash reports; it signs nothing in,
    // so the request's log line may show it (the session token never does).
    _server.MainServer().AddRequest({{"method", "setSession"}, {"session_id", sessionId}}, nullptr, nullptr);
    _server.Channel().SetUrl(wsUrl);
    Player::SetMainServer(_server.SharedMainServer());
    // A repeated Init applies the new addresses and session but keeps the first pump, so the
    // server is not updated twice per frame.
    if (!_pumping) {
        _update = VantorMainThreadDispatcher::Instance().CallOnUpdate([this] { _server.Update(); });
        _pumping = true;
    }
}

void MatchmakingController::StartListeningMM()
{
    _server.Channel().Start();
}

void MatchmakingController::FindMatch(bool useCustomization, const std::optional<std::string>& deckId)
{
    // This is the state of the latest push, which may be ahead of what the flow has been told on
    // the main thread.
    if (CurrentState() == PlayerState::InGame) {
        _hooks.showTopmostMessage(LocalizationService::Instance().GetValue(SERVER_BUSY_MESSAGE));
        return;
    }
    _server.Channel().DoRequest(WebSocketServer::FindMatchRequest(useCustomization, deckId));
}

void MatchmakingController::CancelFindMatch()
{
    _server.Channel().CancelFindMatch();
}

PlayerState MatchmakingController::StateOfStatus(const std::string& status)
{
    if (status == "findmatch")
        return PlayerState::FindMatch;
    if (status == "ingame")
        return PlayerState::InGame;
    // Any other text, an empty one included, counts as Default.
    return PlayerState::Default;
}

void MatchmakingController::OnStatusUpdated(const std::string& status, const MatchmakingEventData& data)
{
    const PlayerState next = StateOfStatus(status);
    // Stored before the state, so a reader that sees the new FindMatch also sees its flag. It also
    // precedes the equality test below, so a repeated "findmatch" push can still change whether
    // cancelling is allowed.
    if (next == PlayerState::FindMatch)
        if (const auto* finding = std::get_if<FindingMatchResult>(&data))
            _canCancelMM.store(finding->CanCancel());
    // Exchange reads the old state and writes the new one in a single step, so two pushes cannot
    // both claim the same transition.
    const PlayerState previous = _currentState.exchange(next);
    if (previous == next)
        return;
    std::weak_ptr<MatchmakingController*> self = _self;
    VantorMainThreadDispatcher::Instance().Invoke([self, previous, next, data] {
        if (auto controller = self.lock())
            (*controller)->OnMainThread(previous, next, data);
    });
}

void MatchmakingController::OnMainThread(PlayerState previous, PlayerState next, MatchmakingEventData data)
{
    // A later push may have changed the state meanwhile: the flow follows the state as it is.
    if (_hooks.flow) {
        // Suppose "findmatch" and "ingame" both arrive before the first action runs. That action
        // already sees InGame, but its data holds no MatchMakingResult, so it starts nothing; the
        // second action carries the match and starts the battle.
        switch (CurrentState()) {
        case PlayerState::InGame:
            if (const auto* match = std::get_if<MatchMakingResult>(&data))
                _hooks.flow->StartMMBattle(*match);
            break;
        case PlayerState::FindMatch:
            _hooks.flow->FindingMatch();
            break;
        case PlayerState::Default:
            _hooks.flow->SetDefaultState();
            break;
        }
    }
    // Sent even without a flow, and after it has moved. The event carries the states of its own
    // push, which may be older than CurrentState.
    Bus().Send(MatchmakingStateChangedEvent(previous, next, std::move(data)));
}

void MatchmakingController::OnMaintenanceMessage(std::int32_t mmStopIn, std::int32_t allStopIn)
{
    // Each time passes through uint32 so that a negative value keeps to its own 32 bits; a
    // sign-extended -1 in the low half would overwrite the high half. For 600 and 1800 the high
    // half holds 600 and the low half 1800.
    _maintenanceTimes.store(std::uint64_t{static_cast<std::uint32_t>(mmStopIn)} << 32 |
                            static_cast<std::uint32_t>(allStopIn));
}

MatchmakingController::MaintenanceTimes MatchmakingController::Maintenance() const
{
    const std::uint64_t both = _maintenanceTimes.load();
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(both >> 32)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(both))};
}

std::optional<std::string> MatchmakingController::GetCurrentServerNotification() const
{
    const auto [mmStop, allStop] = Maintenance();
    // Both times come from one load above, so the text cannot mix two pushes.
    if (mmStop < 0 || allStop < 0)
        return std::nullopt;
    const std::string pattern = LocalizationService::Instance().GetValue(SERVER_MAINTENANCE_MESSAGE);
    try {
        return Format(pattern, TimeText(mmStop), TimeText(allStop));
    } catch (const std::exception&) {
        // A pattern that cannot be formatted is returned as it stands, placeholders included.
        return pattern;
    }
}

} // namespace qel
