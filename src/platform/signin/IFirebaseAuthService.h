#pragma once

#include <boost/describe/enum.hpp>

#include <functional>
#include <optional>
#include <string>

namespace qel {

// Outcome of the platform's check of the sign-in service's dependencies; only Available lets
// the service work.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
BOOST_DESCRIBE_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                    UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther)

// A user of the sign-in service.
struct FirebaseUser {
    std::string UserId;
    std::string DisplayName;
    // The providers the user signed in with (for example "anonymous", "playgames"); no secrets.
    std::string ProviderData;
};

// A credential to sign in with or to link: the provider's name and its secret (a server auth
// code). Only the provider's name may be written anywhere.
struct FirebaseCredential {
    std::string Provider;
    std::string Secret;
};

// The sign-in service of the platform (anonymous accounts, accounts from a games-service
// credential, their ID tokens). Its SDK lives outside this program; this is the part the
// client uses. Every operation starts and returns at once; its callback runs later, exactly
// once, on the main thread, except the dependency check's, which runs on a platform worker
// thread. A failure is the callback's non-empty `error` text (never holding a secret).
class IFirebaseAuthService {
public:
    using UserCallback = std::function<void(std::optional<FirebaseUser> user, std::string error)>;
    using TokenCallback = std::function<void(std::optional<std::string> token, std::string error)>;
    using DoneCallback = std::function<void(std::string error)>;

    virtual ~IFirebaseAuthService() = default;

    // False where the service does not exist at all (desktop builds).
    virtual bool IsSupported() const = 0;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The signed-in user the service keeps between launches, if any.
    virtual std::optional<FirebaseUser> CurrentUser() const = 0;
    virtual void SignInAnonymously(UserCallback done) = 0;
    // A credential from a games-service server auth code.
    virtual FirebaseCredential PlayGamesCredential(const std::string& serverAuthCode) const = 0;
    virtual void SignInWithCredential(const FirebaseCredential& credential, UserCallback done) = 0;
    // Links `credential` to `user`. The user is absent (without error) when the link gave none.
    virtual void LinkWithCredential(const FirebaseUser& user, const FirebaseCredential& credential,
                                    UserCallback done) = 0;
    virtual void GetIdToken(const FirebaseUser& user, bool forceRefresh, TokenCallback done) = 0;
    virtual void DeleteUser(const FirebaseUser& user, DoneCallback done) = 0;
};

} // namespace qel
