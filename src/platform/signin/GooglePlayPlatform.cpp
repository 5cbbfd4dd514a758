/*
 * Forwards sign-in calls to whichever IPlayGamesService the GameContext registry holds. Each
 * public method reaches it through Service(), which registers the desktop service when none is
 * there, so callers need no platform check. Authenticate turns the service's success flag and
 * message into a flag and auth code for its caller. Init has to run before Authenticate, because
 * it asks for the server auth codes read there.
 */
#include "platform/signin/GooglePlayPlatform.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "platform/signin/DesktopSignInServices.h"
#include "platform/signin/IPlayGamesService.h"
#include "platform/signin/SignInEvent.h"

#include <memory>

namespace qel {

IPlayGamesService& GooglePlayPlatform::Service()
{
    GameContext& context = GameContext::Instance();
    // A registered but null entry counts as absent too, so the dereference below has an object.
    if (!context.Has<IPlayGamesService>() || !context.Get<IPlayGamesService>())
        context.Add<IPlayGamesService>(std::make_shared<DesktopPlayGamesService>());
    return *context.Get<IPlayGamesService>();
}

void GooglePlayPlatform::Init()
{
    IPlayGamesService& service = Service();
    service.Initialize(PlayGamesClientConfig{.RequestServerAuthCode = true, .ForceRefresh = false});
    service.Activate();
}

bool GooglePlayPlatform::IsSupported() { return Service().IsSupported(); }

bool GooglePlayPlatform::IsSignedIn() { return Service().IsAuthenticated(); }

void GooglePlayPlatform::SignOut() { Service().SignOut(); }

void GooglePlayPlatform::Authenticate(AuthCallback callback, bool silent)
{
    Service().Authenticate(silent, [callback = std::move(callback)](bool success, std::string message) {
        // The answer arrives later, so the service is looked up again instead of capturing a
        // reference from the time of the call.
        IPlayGamesService& service = Service();
        if (!success) {
            Log::Warning("GooglePlayPlatform: can't authenticate - " + message);
            callback(false, {});
            return;
        }
        std::string code = service.GetServerAuthCode();
        EngineLog::Log("GooglePlayPlatform: authentication successful " + service.LocalUserName() + " " +
                       service.LocalUserId());
        GameContext& context = GameContext::Instance();
        // The bus is optional: without one the event is dropped and the caller still gets its
        // code.
        if (context.Has<IMessagingCenter>()) {
            if (IMessagingCenter* bus = context.Get<IMessagingCenter>())
                bus->Send(SignInEvent{});
        }
        callback(true, std::move(code));
    });
}

void GooglePlayPlatform::GetNewAuthCode(std::function<void(std::string code)> callback)
{
    Service().GetAnotherServerAuthCode(true, std::move(callback));
}

} // namespace qel
