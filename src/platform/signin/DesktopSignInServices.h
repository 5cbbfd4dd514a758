/*
 * Implements the two sign-in interfaces for a platform that has neither service. The classes hold
 * no state and do not depend on each other. Since callbacks run inside the call, a caller must not
 * hold a lock that its callback also takes. FirebaseHelper creates the first class itself when it
 * is given no service.
 */
#pragma once

#include "platform/signin/IFirebaseAuthService.h"
#include "platform/signin/IPlayGamesService.h"

namespace qel {

// Desktop builds have neither the sign-in service nor the games service: every call reports
// them unavailable, at once, on the calling thread. Desktop builds sign in with the local id.
class DesktopFirebaseAuthService final : public IFirebaseAuthService {
public:
    static constexpr const char* Unavailable = "the sign-in service is not available on this platform";

    bool IsSupported() const override { return false; }
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    // With no user here, FirebaseHelper::GooglePlayAuth signs in instead of linking, and its
    // DeleteUser stops with a warning.
    std::optional<FirebaseUser> CurrentUser() const override { return std::nullopt; }
    void SignInAnonymously(UserCallback done) override;
    FirebaseCredential PlayGamesCredential(const std::string& serverAuthCode) const override;
    void SignInWithCredential(const FirebaseCredential& credential, UserCallback done) override;
    void LinkWithCredential(const FirebaseUser& user, const FirebaseCredential& credential,
                            UserCallback done) override;
    void GetIdToken(const FirebaseUser& user, bool forceRefresh, TokenCallback done) override;
    void DeleteUser(const FirebaseUser& user, DoneCallback done) override;
};

// Setup and sign-out do nothing, so they can be called in any order; the queries keep returning
// false or empty text, even after Authenticate.
class DesktopPlayGamesService final : public IPlayGamesService {
public:
    static constexpr const char* Unavailable = "the games service is not available on this platform";

    bool IsSupported() const override { return false; }
    void Initialize(const PlayGamesClientConfig&) override {}
    void Activate() override {}
    void Authenticate(bool silent, std::function<void(bool success, std::string message)> done) override;
    std::string GetServerAuthCode() override { return {}; }
    void GetAnotherServerAuthCode(bool reAuthenticate, std::function<void(std::string code)> done) override;
    bool IsAuthenticated() const override { return false; }
    void SignOut() override {}
    std::string LocalUserName() const override { return {}; }
    std::string LocalUserId() const override { return {}; }
};

} // namespace qel
