#pragma once

#include <functional>
#include <string>

namespace qel {

// How the games service's client is set up.
struct PlayGamesClientConfig {
    bool RequestServerAuthCode = false;
    bool ForceRefresh = false;
};

// The platform's games service (player sign-in, one-time server auth codes). Its SDK lives
// outside this program; this is the part the client uses. Main thread only; callbacks run
// later, once each, on the main thread. Server auth codes are secrets: never logged.
class IPlayGamesService {
public:
    virtual ~IPlayGamesService() = default;

    // True only where the service exists (Android).
    virtual bool IsSupported() const = 0;

    virtual void Initialize(const PlayGamesClientConfig& config) = 0;
    // Makes the service the platform's social service.
    virtual void Activate() = 0;
    // Signs the player in, without any interface when `silent`. `message` explains a failure.
    virtual void Authenticate(bool silent, std::function<void(bool success, std::string message)> done) = 0;
    // The server auth code of the last successful sign-in.
    virtual std::string GetServerAuthCode() = 0;
    // Another server auth code (re-authenticating the player when asked); empty on failure.
    virtual void GetAnotherServerAuthCode(bool reAuthenticate, std::function<void(std::string code)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    virtual std::string LocalUserName() const = 0;
    virtual std::string LocalUserId() const = 0;
};

} // namespace qel
