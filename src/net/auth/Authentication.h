#pragma once

// The client's identity on the main backend: the credential of a sign-in provider plus what the
// backend answered to it (user id, session token, support credential) and the versions it was
// obtained under. Main thread only; no locks.
//
// Ownership: identities are shared (std::shared_ptr) between the sign-in provider, the
// main-server controller and the backend client; none of them owns it alone.
//
// Credentials (the session token, the support credential, the provider's token or local id)
// never reach a log line: the only line that names the identity carries its user id.

#include "foundation/core/Event.h"
#include "net/mainserver/BaseResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Authentication {
public:
    enum class AuthType : std::int32_t {
        None = 0,
        Local = 1,
        Firebase = 2,
    };

    // The saved record "auth".
    struct Data {
        std::int32_t type = 0;
        std::string userId;
        std::string sessionToken;
        std::string supportAuth;
        // The JSON text of the subclass's content record.
        std::string content;
        std::string clientVersion;
        std::string staticVersion;
        std::string gameVersion;
    };

    static constexpr const char* SAVE_KEY = "auth";

    // Versions of the running client and of what the gate named; main thread.
    static inline std::string CurrentClientVersion;
    static inline std::string CurrentStaticVersion;
    static inline std::string CurrentGameVersion;

    virtual ~Authentication() = default;
    Authentication(const Authentication&) = delete;
    Authentication& operator=(const Authentication&) = delete;

    AuthType Type;
    std::string UserId;
    std::string SessionToken;
    std::string SupportAuth;
    std::string ClientVersion;
    std::string StaticVersion;
    std::string GameVersion;

    // Raised after UpdateFromData stored a reply.
    Event<Authentication&> OnUpdate;

    // Reads the subclass's content record; throws std::runtime_error on unreadable content.
    virtual void ParseContent(const std::string& content) = 0;
    // The subclass's content record as JSON text.
    virtual std::string SerializeContent() const = 0;
    // The sign-in query, beginning "?method=auth.authenticate&type="; every value is
    // percent-encoded.
    virtual std::string GetAuthRequest() const = 0;

    static void AssignVersionInfo(std::string clientVersion, std::string staticVersion, std::string gameVersion);
    void UpdateVersions();
    // Clears the session token when any of the three versions changed since the sign-in.
    void PerformVersionCheck();
    bool HasAllData() const;
    void MarkExpired();
    // Stores user id, session token and support credential of a sign-in reply.
    void UpdateFromData(const AuthResponse& reply);

    // "?method=auth.authenticate&type=..&client_version=..&static_version=..&game_version=..".
    std::string BuildBaseRequestUrl(const std::string& authType) const;

    // The record "auth" of the registry's local storage, sealed under the registry's secure key
    // store (see ProtectedStorage); a record saved in plain form is still read, and rewritten
    // sealed.
    static void Save(const Authentication& auth);
    // Null when there is none or it is unusable (reported by a warning): a type other than
    // Local or Firebase, unreadable content, a sealed record that does not open.
    static std::shared_ptr<Authentication> Load();
    static void DeleteSavedAuthentication();

protected:
    explicit Authentication(AuthType type);
};

class LocalAuthentication final : public Authentication {
public:
    struct ContentData {
        std::string localId;
    };

    explicit LocalAuthentication(std::string localId = {});

    void ParseContent(const std::string& content) override;
    std::string SerializeContent() const override;
    std::string GetAuthRequest() const override;

    const std::string& LocalId() const { return _localId; }

private:
    std::string _localId;
};

class FirebaseAuthentication final : public Authentication {
public:
    struct ContentData {
        std::string token;
    };

    explicit FirebaseAuthentication(std::string token = {});

    void ParseContent(const std::string& content) override;
    std::string SerializeContent() const override;
    std::string GetAuthRequest() const override;

    const std::string& Token() const { return _token; }

private:
    std::string _token;
};

BOOST_DESCRIBE_STRUCT(Authentication::Data, (),
                      (type, userId, sessionToken, supportAuth, content, clientVersion, staticVersion, gameVersion))
BOOST_DESCRIBE_STRUCT(LocalAuthentication::ContentData, (), (localId))
BOOST_DESCRIBE_STRUCT(FirebaseAuthentication::ContentData, (), (token))

} // namespace qel
