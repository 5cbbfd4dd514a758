/*
 * Keeps the local player's record in step with the sign-in state and builds profiles of players on
 * request. Init ties the controller to a message bus, whose events either reload the record or
 * clear it. A reload writes the id first and fills the rest when the reply comes, provided the
 * controller is alive and the id still matches. Profiles take a separate path, a coroutine that
 * leaves the shared record alone.
 */
#include "app/state/PlayerDataController.h"

#include "app/state/IPlayerDataPart.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Statistics.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/auth/Authentication.h"
#include "net/auth/AuthenticationProvider.h"
#include "net/backend/QelServerErrorList.h"
#include "net/holder/Player.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "net/mainserver/ServerModule.h"

#include <stdexcept>

namespace qel {

namespace {

struct GetPlayerArgs {
    std::string player_id;
};
BOOST_DESCRIBE_STRUCT(GetPlayerArgs, (), (player_id))

template <class T>
bool PartReady()
{
    // Has is asked first because Get raises KeyNotFound for a service that is not registered.
    const GameContext& context = GameContext::Instance();
    if (!context.Has<T>())
        return false;
    const T* part = context.Get<T>();
    return part && part->Ready();
}

} // namespace

// An empty function is replaced by the provider lookup, so _currentAuth can be called without a
// test. Of _self just the lifetime matters: callbacks hold it weakly and see it expire with the
// controller.
PlayerDataController::PlayerDataController(CurrentAuth currentAuth)
    : _currentAuth(currentAuth ? std::move(currentAuth)
                               : CurrentAuth([]() -> const Authentication* {
                                     return AuthenticationProvider::Instance().Current().get();
                                 })),
      _self(std::make_shared<PlayerDataController*>(this))
{
}

PlayerDataController::~PlayerDataController()
{
    Unsubscribe();
}

PlayerDataController& PlayerDataController::Instance()
{
    static PlayerDataController instance;
    return instance;
}

void PlayerDataController::Unsubscribe()
{
    if (!_bus)
        return;
    // _bus is a raw pointer and dangles once the registry's bus is gone, so the expiry test must
    // come before any call on it.
    if (_busFromRegistry && _registryBus.expired()) {
        _bus = nullptr;
        return;
    }
    // The owner and the key identify a handler, so the callbacks can be empty here; the keys must
    // match those used in Init.
    _bus->Unsubscribe(MessageHandler<AuthenticationUpdateEvent>::Keyed(this, "reload", {}));
    _bus->Unsubscribe(MessageHandler<NewAuthenticationEvent>::Keyed(this, "clear", {}));
    _bus = nullptr;
}

void PlayerDataController::Init(IMessagingCenter* bus)
{
    // Drops the subscriptions of an earlier Init. It must run before _busFromRegistry changes,
    // because it reads the flag that belongs to the old bus.
    Unsubscribe();
    _busFromRegistry = bus == nullptr;
    if (bus) {
        _bus = bus;
        _registryBus.reset();
    } else {
        std::shared_ptr<IMessagingCenter> shared = GameContext::Instance().GetShared<IMessagingCenter>();
        _registryBus = shared;
        _bus = shared.get();
    }
    if (!_bus)
        throw std::logic_error("PlayerDataController: the registry holds no IMessagingCenter");
    Reload();
    _bus->Subscribe(MessageHandler<AuthenticationUpdateEvent>::Keyed(this, "reload",
                                                                     [this](const AuthenticationUpdateEvent&) { Reload(); }));
    // The id is reset with the rest, which is what makes a reply still on its way fail the id test
    // in Reload.
    _bus->Subscribe(MessageHandler<NewAuthenticationEvent>::Keyed(
        this, "clear", [](const NewAuthenticationEvent&) { Player::MyData() = PlayerData(); }));
}

void PlayerDataController::Reload()
{
    const Authentication* auth = _currentAuth();
    if (!auth)
        return;
    // Set before the request because the reply is checked against it. If the request went out for
    // id 7 and the record now holds 9, the reply is dropped.
    Player::MyData().SetId(auth->UserId);
    std::weak_ptr<PlayerDataController*> self = _self;
    PlayerDataBackend::GetPlayerData(
        "",
        [self, id = auth->UserId](const PlayerDataBackend::Response& reply) {
            // A new sign-in since the request cleared the record: the reply is the previous
            // player's.
            if (self.expired() || Player::MyData().Id() != id)
                return;
            FillPlayerData(reply, Player::MyData());
            Statistics::Send("PlayerInfo",
                             {reply.nickname, std::to_string(reply.rating), reply.avatar, reply.battleground});
        },
        nullptr);
}

bool PlayerDataController::IsPlayerDataReady()
{
    // Looks at the two services alone; whether the "getPlayer" reply has arrived plays no part.
    return PartReady<IDeckListPart>() && PartReady<IInventoryPart>();
}

void PlayerDataController::FillPlayerData(const PlayerDataBackend::Response& response, PlayerData& data)
{
    // The id is left as it is, so callers set it themselves.
    data.SetName(response.nickname);
    data.SetRating(response.rating);
    data.SetGamesCount(response.games_count);
}

void PlayerDataController::FillPlayerProfile(const PlayerDataBackend::Response& response, PlayerProfile& profile)
{
    profile.Update(response.avatar, response.wins, response.lifetime_max_rating, response.cards_count,
                   response.show_cards);
}

Task<std::shared_ptr<PlayerProfile>> PlayerDataController::GetPlayerProfile(std::string playerId)
{
    auto server = Player::MainServer();
    // Thrown inside a coroutine, so the error reaches the caller through the task.
    if (!server)
        throw GameException(QelServerErrorList::Make(QelServerErrorList::ERR_TRANSPORT));
    ServerModule module(server);
    // Named before the await: a temporary with a destructor inside a co_await operand is
    // destroyed twice by GCC 12.
    const GetPlayerArgs args{playerId};
    auto request = module.Request<PlayerDataBackend::Response>("getPlayer", args);
    auto reply = co_await std::move(request);
    PlayerData data;
    data.SetId(playerId);
    FillPlayerData(*reply, data);
    // The record is filled before it is moved in, since the profile gives just const access to it.
    // The rank stays 0 until UpdateRank is called.
    auto profile = std::make_shared<PlayerProfile>(std::move(data));
    FillPlayerProfile(*reply, *profile);
    co_return profile;
}

} // namespace qel
