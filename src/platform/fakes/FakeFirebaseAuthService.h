#pragma once

#include "platform/signin/IFirebaseAuthService.h"

#include <string>
#include <vector>

namespace qel {

// A scripted sign-in service for tests. Callbacks run at once on the calling thread, except
// the dependency check, which waits for FinishDependencyCheck when DeferDependencyCheck is set.
class FakeFirebaseAuthService final : public IFirebaseAuthService {
public:
    // Script.
    bool DeferDependencyCheck = false;
    DependencyStatus Status = DependencyStatus::Available;
    std::optional<FirebaseUser> Current;
    std::string AnonymousError;          // non-empty: anonymous sign-in fails
    std::string SignInError;             // non-empty: credential sign-in fails
    bool LinkGivesUser = true;           // false: the link gives no user
    std::string LinkError;               // non-empty: the link fails
    std::string TokenError;              // non-empty: the ID token cannot be had
    std::string TokenPrefix = "idtoken-";

    // Record.
    int DependencyChecks = 0;
    int AnonymousSignIns = 0;
    std::vector<std::string> CredentialSignIns; // the secrets signed in with, in order
    std::vector<std::string> LinkedSecrets;
    std::vector<bool> TokenRefreshFlags;
    int Deletions = 0;

    void FinishDependencyCheck(DependencyStatus status)
    {
        auto done = std::move(_pendingCheck);
        _pendingCheck = nullptr;
        if (done)
            done(status);
    }

    bool IsSupported() const override { return true; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override
    {
        ++DependencyChecks;
        if (DeferDependencyCheck)
            _pendingCheck = std::move(done);
        else
            done(Status);
    }

    std::optional<FirebaseUser> CurrentUser() const override { return Current; }

    void SignInAnonymously(UserCallback done) override
    {
        ++AnonymousSignIns;
        if (!AnonymousError.empty()) {
            done(std::nullopt, AnonymousError);
            return;
        }
        Current = FirebaseUser{"anon-user", "", "anonymous"};
        done(Current, {});
    }

    FirebaseCredential PlayGamesCredential(const std::string& serverAuthCode) const override
    {
        return FirebaseCredential{"playgames", serverAuthCode};
    }

    void SignInWithCredential(const FirebaseCredential& credential, UserCallback done) override
    {
        CredentialSignIns.push_back(credential.Secret);
        if (!SignInError.empty()) {
            done(std::nullopt, SignInError);
            return;
        }
        Current = FirebaseUser{"games-user", "Player", "playgames"};
        done(Current, {});
    }

    void LinkWithCredential(const FirebaseUser& user, const FirebaseCredential& credential,
                            UserCallback done) override
    {
        LinkedSecrets.push_back(credential.Secret);
        if (!LinkError.empty()) {
            done(std::nullopt, LinkError);
            return;
        }
        if (!LinkGivesUser) {
            done(std::nullopt, {});
            return;
        }
        FirebaseUser linked = user;
        linked.ProviderData += ",playgames";
        Current = linked;
        done(linked, {});
    }

    void GetIdToken(const FirebaseUser& user, bool forceRefresh, TokenCallback done) override
    {
        TokenRefreshFlags.push_back(forceRefresh);
        if (!TokenError.empty()) {
            done(std::nullopt, TokenError);
            return;
        }
        done(TokenPrefix + user.UserId, {});
    }

    void DeleteUser(const FirebaseUser&, DoneCallback done) override
    {
        ++Deletions;
        Current.reset();
        done({});
    }

private:
    std::function<void(DependencyStatus)> _pendingCheck;
};

} // namespace qel
