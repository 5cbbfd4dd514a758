#pragma once

#include <functional>
#include <memory>

namespace qel {

class AsyncOpResult;

// The main menu's per-frame sign-in and data watch. While there is no identity (and no tutorial
// runs) it asks for a new interactive sign-in, but after a failed request it waits before the
// next one: 2 s after the first failure, doubling with each further one up to 30 s, back to no
// wait once a sign-in succeeds (a failing service is not asked again every frame, and a phone
// does not reopen its sign-in dialog each frame). It covers the menu with the "Loading" overlay
// while a request is in flight or the player's data is not ready. Main thread only.
class SignInWatch {
public:
    static constexpr double FirstRetryDelay = 2.0;
    static constexpr double MaxRetryDelay = 30.0;

    // What the watch reads and drives; each has a default on the client's real services.
    struct Hooks {
        std::function<bool()> tutorialRunning;   // default: the registry's ITutorialControl
        std::function<bool()> hasIdentity;       // default: AuthenticationProvider's Current
        std::function<bool()> inRequest;         // default: AuthenticationProvider::IsInAuthRequest
        std::function<std::shared_ptr<AsyncOpResult>()> requestSignIn; // default: non-silent request
        std::function<bool()> dataReady;         // default: PlayerDataController::IsPlayerDataReady
    };

    SignInWatch(const void* overlayOwner, Hooks hooks);

    // One frame at `now` (seconds, the engine's clock). `inMainMenu`: the flow is in MainMenu;
    // otherwise only the overlay owned by the watch's owner is hidden.
    void Frame(bool inMainMenu, double now);

    // The time before which no new sign-in is asked (0: none pending).
    double NextRequestAt() const { return _nextRequestAt; }

private:
    const void* _owner;
    Hooks _hooks;
    std::shared_ptr<AsyncOpResult> _request; // the latest request asked by this watch
    double _nextRequestAt = 0;
    double _retryDelay = 0;
};

} // namespace qel
