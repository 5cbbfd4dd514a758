#pragma once

#include "platform/signin/IPlayGamesService.h"

#include <deque>
#include <optional>
#include <string>

namespace qel {

// A scripted games service for tests; callbacks run at once on the calling thread, except a
// sign-in's while DeferSignIn is set, which waits for FinishSignIn.
class FakePlayGamesService final : public IPlayGamesService {
public:
    // Script.
    bool Supported = true;
    bool SignInSucceeds = true;
    bool DeferSignIn = false;
    std::string FailureMessage = "sign-in refused";
    std::string ServerAuthCode = "server-code-1";
    std::deque<std::string> NewCodes{"server-code-2"}; // handed out in order; "" when used up
    std::string UserName = "Player";
    std::string UserId = "g123";

    // Record.
    std::optional<PlayGamesClientConfig> Config;
    bool Activated = false;
    int SignIns = 0;
    std::optional<bool> LastSilent;
    int NewCodeRequests = 0;
    bool SignedIn = false;

    bool IsSupported() const override { return Supported; }
    void Initialize(const PlayGamesClientConfig& config) override { Config = config; }
    void Activate() override { Activated = true; }

    void Authenticate(bool silent, std::function<void(bool success, std::string message)> done) override
    {
        ++SignIns;
        LastSilent = silent;
        _pendingSignIn = std::move(done);
        if (!DeferSignIn)
            FinishSignIn();
    }

    void FinishSignIn()
    {
        auto done = std::move(_pendingSignIn);
        _pendingSignIn = nullptr;
        SignedIn = SignInSucceeds;
        if (done)
            done(SignInSucceeds, SignInSucceeds ? std::string() : FailureMessage);
    }

    std::string GetServerAuthCode() override { return ServerAuthCode; }

    void GetAnotherServerAuthCode(bool, std::function<void(std::string code)> done) override
    {
        ++NewCodeRequests;
        std::string code;
        if (!NewCodes.empty()) {
            code = NewCodes.front();
            NewCodes.pop_front();
        }
        done(code);
    }

    bool IsAuthenticated() const override { return SignedIn; }
    void SignOut() override { SignedIn = false; }
    std::string LocalUserName() const override { return UserName; }
    std::string LocalUserId() const override { return UserId; }

private:
    std::function<void(bool, std::string)> _pendingSignIn;
};

} // namespace qel
