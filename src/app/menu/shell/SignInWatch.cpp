/*
 * Each frame settles the previous sign-in request, then may start a new one, then decides on the
 * overlay. That order lets a finished request set the delay before the next is considered. Outside
 * the main menu none of this runs, so a request that ends there is settled on the first frame
 * back.
 */
#include "app/menu/shell/SignInWatch.h"

#include "app/state/ITutorialControl.h"
#include "app/state/PlayerDataController.h"
#include "foundation/async/AsyncOpResult.h"
#include "foundation/core/GameContext.h"
#include "net/auth/AuthenticationProvider.h"
#include "ui/loading/Loading.h"

#include <algorithm>
#include <utility>

namespace qel {

// Only hooks left empty get a default, so a caller can replace some and keep the rest.
SignInWatch::SignInWatch(const void* overlayOwner, Hooks hooks) : _owner(overlayOwner), _hooks(std::move(hooks))
{
    if (!_hooks.tutorialRunning)
        _hooks.tutorialRunning = [] {
            GameContext& context = GameContext::Instance();
            return context.Has<ITutorialControl>() && context.Get<ITutorialControl>()->IsRunning();
        };
    if (!_hooks.hasIdentity)
        _hooks.hasIdentity = [] { return AuthenticationProvider::Instance().Current() != nullptr; };
    if (!_hooks.inRequest)
        _hooks.inRequest = [] { return AuthenticationProvider::Instance().IsInAuthRequest(); };
    if (!_hooks.requestSignIn)
        _hooks.requestSignIn = [] { return AuthenticationProvider::Instance().RequestNewAuthentication(false); };
    if (!_hooks.dataReady)
        _hooks.dataReady = [] { return PlayerDataController::IsPlayerDataReady(); };
}

void SignInWatch::Frame(bool inMainMenu, double now)
{
    if (!inMainMenu) {
        Loading::Hide(_owner);
        return;
    }
    // The outcome of our last request sets when the next may be asked.
    if (_request && _request->Completed()) {
        if (_request->IsSuccess()) {
            _retryDelay = 0;
            _nextRequestAt = 0;
        } else {
            // Failures in a row wait 2, 4, 8, 16 and then 30 seconds, as 32 is capped. A first
            // failure seen at 100 allows the next request at 102.
            _retryDelay = _retryDelay == 0 ? FirstRetryDelay : std::min(_retryDelay * 2, MaxRetryDelay);
            _nextRequestAt = now + _retryDelay;
        }
        _request.reset();
    }
    const bool tutorial = _hooks.tutorialRunning();
    if (!tutorial && !_hooks.hasIdentity() && !_request && now >= _nextRequestAt)
        _request = _hooks.requestSignIn();
    // A running tutorial waives the wait for data, but a request in flight still brings up the
    // overlay.
    if (_hooks.inRequest() || (!tutorial && !_hooks.dataReady())) {
        // An overlay that is already active is left as it is.
        if (!Loading::IsActive())
            Loading::Show(_owner, "Loading");
        return;
    }
    Loading::Hide(_owner);
}

} // namespace qel
