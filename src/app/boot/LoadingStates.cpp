/*
 * Implements the boot's loading states as main-thread coroutines that hand their outcome over
 * through `result`. The gate reply that GateInit stores in the loader is read again by
 * Authenticating and LoadGameDataConfig, so the gate call has to come before both. Services that
 * answer by callback are bridged by polling: the callback completes the shared result and the
 * coroutine yields a frame at a time until it sees that. The data states instead pass `result`
 * into RManager's frame routines and step those to their end.
 */
#include "app/boot/LoadingStates.h"

#include "app/boot/SupportConfig.h"
#include "app/flow/ClientBackend.h"
#include "app/settings/ABTestManager.h"
#include "app/state/InitServerGameStateController.h"
#include "engine/core/Engine.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/async/ProgressInfo.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/core/PlatformUtils.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/data/RManager.h"
#include "net/auth/Authentication.h"
#include "net/auth/AuthenticationProvider.h"
#include "net/holder/Player.h"
#include "platform/signin/GooglePlayPlatform.h"
#include "ui/facade/UIGameInfo.h"

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include <algorithm>
#include <cctype>

namespace qel {

namespace {

// Steps one of the data loader's frame routines: once now, then once a frame until it ends.
Routine RunTimed(TimedRoutine routine)
{
    // The routine is taken by value, so it lives in this coroutine's frame across the waits. If
    // the first Step returns false, no frame is spent.
    while (!routine.Step())
        co_await NextFrame{};
}

} // namespace

Routine PlatformInit::Perform()
{
    result->AssignProgressInfo(std::make_shared<DummyProgressInfo>("Connecting..."));
    // The label is assigned before this wait, so a frame passes with it in place before the
    // platform hook runs.
    co_await NextFrame{};
    if (const auto& init = GameLoader::GetHooks().initPlatform)
        init();
    result->CompleteOk();
}

Routine AuthenticateWithSavedAuth::Perform()
{
    AuthenticationProvider& provider = AuthenticationProvider::Instance();
    // The order matters: the Google Play request is made only if the saved record was accepted,
    // silent sign-in is on and the platform supports it.
    if (provider.UseSavedAuthentication() && _loader.silentAuth && GooglePlayPlatform::IsSupported())
        provider.RequestGooglePlayAuth(); // its outcome is not waited for
    result->CompleteOk();
    co_await NextFrame{};
}

void GateInit::StartBackend(const GateServer::GateResponse& reply, const std::string& sessionId)
{
    // The support paths are appended as plain text, so support_url must end in a slash.
    ClientBackend::Start({reply.server_url, reply.ws_url}, sessionId);
    GameContext::Instance().Add<SupportConfig>(std::make_shared<SupportConfig>(
        SupportConfig{reply.support_url + "mobile-history/", reply.support_url + "mobile-send/"}));
}

Routine GateInit::Perform()
{
    result->AssignProgressInfo(std::make_shared<DummyProgressInfo>("Connecting..."));
    // The callbacks come on the main thread; the state's result outlives a loader torn down
    // meanwhile, and the loader is reached only while it is current.
    std::shared_ptr<AsyncOpResult> state = result;
    GateServer::Request(
        [state](const GateServer::GateResponse& reply) {
            GameLoader* loader = GameLoader::Current().Get();
            if (!loader || state->Completed())
                return;
            // Stored before the state completes, because later states read the reply from the
            // loader. It is stored even when an update is required; then only the backend start is
            // skipped and this state still succeeds.
            loader->SetGateResponse(reply);
            if (!reply.update_required)
                StartBackend(reply, GameLoader::SESSION_ID());
            state->CompleteOk();
        },
        [state](const GameError& error) {
            if (!state->Completed())
                state->CompleteFail(error);
        });
    while (!state->Completed())
        co_await NextFrame{};
}

Routine Authenticating::Perform()
{
    result->AssignProgressInfo(std::make_shared<DummyProgressInfo>("Authenticating..."));
    const auto& reply = _loader.GateResponse();
    // The version info is set before either branch, so it is in place for the version check and
    // for a new sign-in. Without a gate reply both server versions are empty strings.
    Authentication::AssignVersionInfo(PlayerInfo::Load().version, reply ? reply->data_ver : std::string(),
                                      reply ? reply->game_version : std::string());
    AuthenticationProvider& provider = AuthenticationProvider::Instance();
    if (const auto& current = provider.Current()) {
        current->PerformVersionCheck();
        result->CompleteOk();
        co_return;
    }
    std::shared_ptr<AsyncOpResult> state = result;
    // The callback holds the shared result and not `this`, so it can still run after the state
    // object is gone.
    provider.RequestNewAuthentication(_loader.silentAuth)->CallOnComplete([state](AsyncOpResult& request) {
        if (state->Completed())
            return;
        if (request.IsSuccess())
            state->CompleteOk();
        else
            state->CompleteFail(request.Error());
    });
    while (!state->Completed())
        co_await NextFrame{};
}

std::optional<std::string> LoadGameDataConfig::DataBaseUri(const std::string& dataUrl, const std::string& dataVer,
                                                           const std::string& platform)
{
    // The version names one folder under data_url: a value that climbs out of it or names
    // another host ("..", "//host", "?", an absolute address) is refused, not followed.
    const auto plain = [](const std::string& segment) {
        return !segment.empty() && segment != "." && segment != ".." &&
               std::all_of(segment.begin(), segment.end(), [](char c) {
                   // The cast is needed because isalnum is undefined for negative char values.
                   return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
               });
    };
    if (!plain(dataVer) || !plain(platform))
        return std::nullopt;
    // The views parsed below point into these strings, which must outlive them.
    const std::string relative = dataVer + "/" + platform + "/";
    auto base = boost::urls::parse_absolute_uri(dataUrl);
    auto reference = boost::urls::parse_uri_reference(relative);
    if (!base || !reference)
        return std::nullopt;
    boost::urls::url resolved;
    // Resolution replaces whatever follows the last slash of the base path. With version "12" and
    // platform "android", a base path "/data/" gives "/data/12/android/", but "/data" gives
    // "/12/android/".
    if (boost::urls::resolve(*base, *reference, resolved).has_error())
        return std::nullopt;
    return std::string(resolved.buffer());
}

Routine LoadGameDataConfig::Perform()
{
    const auto& reply = _loader.GateResponse();
    const std::optional<std::string> base =
        reply ? DataBaseUri(reply->data_url, reply->data_ver, PlatformUtils::GetPlatformName()) : std::nullopt;
    if (!base) {
        // The two causes stay distinguishable: a refused address is quoted in the error, a missing
        // reply gives "NoGateResponse".
        result->CompleteFail(GameError(reply ? "Bad data address " + reply->data_url : std::string("NoGateResponse")));
        co_return;
    }
    co_await RunTimed(RManager::LoadGameDataConfig(*base, "ver.json", result));
}

Routine LoadMissingBundles::Perform()
{
    co_await RunTimed(RManager::LoadMissingBundles(result));
}

Routine LoadGameData::Perform()
{
    co_await RunTimed(RManager::LoadGameStartData(result, false));
}

Routine ABTestInit::Perform()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<InitServerGameStateController>())
        if (auto* gameInit = context.Get<InitServerGameStateController>())
            ABTestManager::Instance().Init(*gameInit);
    // Reached with or without the controller, so a missing one does not stop the boot.
    result->CompleteOk();
    co_await NextFrame{};
}

Routine WaitAllReady::Perform()
{
    float elapsed = 0;
    // The object is tested before the limit, so one that appears in the last frame still counts.
    // With a limit of 20 and frames of 0.5 s, 40 frames give exactly 20, which is not over it; the
    // state fails after the 41st, at 20.5.
    while (!UIGameInfo::current) {
        if (elapsed > _timeout) {
            Log::Warning("WaitAllReady: no client configuration after " + std::to_string(static_cast<int>(_timeout)) +
                         " s");
            result->CompleteFail(GameError(ERROR_CODE));
            co_return;
        }
        co_await NextFrame{};
        elapsed += _engine.Time().DeltaTime();
    }
    result->CompleteOk();
}

} // namespace qel
