/*
 * Answers each sign-in request by calling its callback before returning, with no user, token or
 * code and, where the callback takes one, the Unavailable text as the error. Nothing is stored
 * between calls.
 */
#include "platform/signin/DesktopSignInServices.h"

namespace qel {

void DesktopFirebaseAuthService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done)
{
    done(DependencyStatus::UnavailableOther);
}

void DesktopFirebaseAuthService::SignInAnonymously(UserCallback done) { done(std::nullopt, Unavailable); }

FirebaseCredential DesktopFirebaseAuthService::PlayGamesCredential(const std::string&) const
{
    // Names the provider but drops the auth code; the sign-in and link calls ignore the credential
    // anyway.
    return FirebaseCredential{"playgames", {}};
}

void DesktopFirebaseAuthService::SignInWithCredential(const FirebaseCredential&, UserCallback done)
{
    done(std::nullopt, Unavailable);
}

void DesktopFirebaseAuthService::LinkWithCredential(const FirebaseUser&, const FirebaseCredential&, UserCallback done)
{
    done(std::nullopt, Unavailable);
}

void DesktopFirebaseAuthService::GetIdToken(const FirebaseUser&, bool, TokenCallback done)
{
    done(std::nullopt, Unavailable);
}

void DesktopFirebaseAuthService::DeleteUser(const FirebaseUser&, DoneCallback done) { done(Unavailable); }

void DesktopPlayGamesService::Authenticate(bool, std::function<void(bool success, std::string message)> done)
{
    done(false, Unavailable);
}

void DesktopPlayGamesService::GetAnotherServerAuthCode(bool, std::function<void(std::string code)> done)
{
    // This callback has no error argument, so the empty code itself means failure.
    done({});
}

} // namespace qel
