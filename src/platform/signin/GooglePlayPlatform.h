#pragma once

#include <functional>
#include <string>

namespace qel {

class IPlayGamesService;

// The client's use of the games service: set-up, sign-in with its one-time server auth code,
// fresh codes, sign-out. Works on the registry's IPlayGamesService (the desktop one, which
// reports the service unavailable, when none is registered). Main thread only; callbacks run
// on the main thread. Auth codes are never logged.
class GooglePlayPlatform {
public:
    using AuthCallback = std::function<void(bool success, std::string authCode)>;

    // Sets the service up to request server auth codes (no forced refresh) and activates it.
    static void Init();
    static bool IsSupported();
    static bool IsSignedIn();
    static void SignOut();
    // Signs in (without interface when `silent`); on success `callback(true, code)`, else
    // `callback(false, "")`, once. A success also sends SignInEvent on the registry's bus.
    static void Authenticate(AuthCallback callback, bool silent);
    // Another server auth code, re-authenticating the player; "" when none could be had.
    static void GetNewAuthCode(std::function<void(std::string code)> callback);

private:
    static IPlayGamesService& Service();
};

} // namespace qel
