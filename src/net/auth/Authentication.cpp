/*
 * Holds a sign-in identity, checks it against the running client's versions, builds its sign-in
 * query and stores it between runs. A subclass supplies the credential, both as a query parameter
 * and as a JSON text nested in the saved record. Save writes that text beside the common fields;
 * Load picks the subclass by the saved type number and then lets it parse the text. An identity
 * copies the shared current versions when it is constructed, and PerformVersionCheck later
 * compares that copy with them.
 */
#include "net/auth/Authentication.h"

#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/storage/LocalStorage.h"
#include "platform/records/ProtectedStorage.h"

#include <stdexcept>

namespace qel {

namespace {

// Turns a failed parse into an exception, so a caller never goes on with a half-read record.
template <class Content>
Content ReadContent(const std::string& content)
{
    Content out{};
    std::string error;
    if (!JsonRecord::Parse(content, out, &error))
        throw std::runtime_error("unreadable content: " + error);
    return out;
}

// Takes the raw number because a saved record can hold one outside the enum: 1 gives "Local", 7
// gives "7".
std::string TypeName(std::int32_t type)
{
    switch (type) {
    case static_cast<std::int32_t>(Authentication::AuthType::None):
        return "None";
    case static_cast<std::int32_t>(Authentication::AuthType::Local):
        return "Local";
    case static_cast<std::int32_t>(Authentication::AuthType::Firebase):
        return "Firebase";
    default:
        return std::to_string(type);
    }
}

} // namespace

Authentication::Authentication(AuthType type) : Type(type)
{
    UpdateVersions();
}

void Authentication::AssignVersionInfo(std::string clientVersion, std::string staticVersion, std::string gameVersion)
{
    CurrentClientVersion = std::move(clientVersion);
    CurrentStaticVersion = std::move(staticVersion);
    CurrentGameVersion = std::move(gameVersion);
}

void Authentication::UpdateVersions()
{
    ClientVersion = CurrentClientVersion;
    StaticVersion = CurrentStaticVersion;
    GameVersion = CurrentGameVersion;
}

void Authentication::PerformVersionCheck()
{
    if (ClientVersion == CurrentClientVersion && StaticVersion == CurrentStaticVersion &&
        GameVersion == CurrentGameVersion)
        return;
    // With a token obtained under game version 1.0 and 1.1 now current, the token is cleared and
    // 1.1 adopted, so a second call returns early. The user id and support credential stay.
    SessionToken.clear();
    UpdateVersions();
    Log::Info("Authentication.SessionToken has been reset");
}

// False after MarkExpired or a version change until a reply brings a new session token, although
// the other two values are kept.
bool Authentication::HasAllData() const
{
    return !UserId.empty() && !SessionToken.empty() && !SupportAuth.empty();
}

void Authentication::MarkExpired()
{
    SessionToken.clear();
}

void Authentication::UpdateFromData(const AuthResponse& reply)
{
    UserId = reply.user_id;
    SessionToken = reply.token;
    SupportAuth = reply.support_sig;
    Log::Trace("Authentication.UpdateFromData: UserId=" + UserId);
    // Raised last, so that handlers read the new values from the identity they are passed.
    OnUpdate.Raise(*this);
}

// Uses the versions stored in this identity, not the shared current ones, so after a version
// change PerformVersionCheck has to come first. Escaping keeps a character such as & inside a
// value from starting a new parameter.
std::string Authentication::BuildBaseRequestUrl(const std::string& authType) const
{
    return "?method=auth.authenticate&type=" + HttpClient::Escape(authType) +
           "&client_version=" + HttpClient::Escape(ClientVersion) +
           "&static_version=" + HttpClient::Escape(StaticVersion) + "&game_version=" + HttpClient::Escape(GameVersion);
}

void Authentication::Save(const Authentication& auth)
{
    Data data;
    data.type = static_cast<std::int32_t>(auth.Type);
    data.userId = auth.UserId;
    data.sessionToken = auth.SessionToken;
    data.supportAuth = auth.SupportAuth;
    // The credential goes in as text, so the record has the same fields for both subclasses.
    data.content = auth.SerializeContent();
    data.clientVersion = auth.ClientVersion;
    data.staticVersion = auth.StaticVersion;
    data.gameVersion = auth.GameVersion;
    ProtectedStorage storage = ProtectedStorage::FromRegistry();
    LocalStorage::Save(storage, SAVE_KEY, data);
}

std::shared_ptr<Authentication> Authentication::Load()
{
    ProtectedStorage storage = ProtectedStorage::FromRegistry();
    const std::optional<Data> data = LocalStorage::Load<Data>(storage, SAVE_KEY);
    if (!data)
        return nullptr;
    std::shared_ptr<Authentication> auth;
    // The subclass must exist before the content can be parsed, since only it knows the content's
    // layout. None and unknown numbers have no subclass and end in null.
    if (data->type == static_cast<std::int32_t>(AuthType::Firebase)) {
        auth = std::make_shared<FirebaseAuthentication>();
    } else if (data->type == static_cast<std::int32_t>(AuthType::Local)) {
        auth = std::make_shared<LocalAuthentication>();
    } else {
        Log::Warning("Authentication.Load: type `" + TypeName(data->type) + "` is not supported");
        return nullptr;
    }
    auth->UserId = data->userId;
    auth->SessionToken = data->sessionToken;
    auth->SupportAuth = data->supportAuth;
    // The constructor has just filled in the current versions. The saved ones must replace them,
    // or PerformVersionCheck would see no change and keep a token obtained under older versions.
    auth->ClientVersion = data->clientVersion;
    auth->StaticVersion = data->staticVersion;
    auth->GameVersion = data->gameVersion;
    try {
        auth->ParseContent(data->content);
    } catch (const std::exception& failure) {
        // The content holds the credential, so it is left out of the line.
        Log::Warning("Authentication.Load: failed to parse content  (" + ExceptionText(failure) + ")\n");
        // The partly filled identity is dropped, so the caller gets the same result as with no
        // record.
        return nullptr;
    }
    return auth;
}

void Authentication::DeleteSavedAuthentication()
{
    Log::Trace("DeleteSavedAuthentication");
    LocalStorage::Storage().Save(SAVE_KEY, nullptr);
}

LocalAuthentication::LocalAuthentication(std::string localId)
    : Authentication(AuthType::Local), _localId(std::move(localId))
{
}

void LocalAuthentication::ParseContent(const std::string& content)
{
    // ReadContent throws before the assignment, so unreadable content leaves the id as it was.
    _localId = ReadContent<ContentData>(content).localId;
}

std::string LocalAuthentication::SerializeContent() const
{
    return JsonRecord::Serialize(ContentData{_localId});
}

std::string LocalAuthentication::GetAuthRequest() const
{
    return BuildBaseRequestUrl("LOCALID") + "&local_id=" + HttpClient::Escape(_localId);
}

// The default empty token serves Load, which constructs the identity first and fills it through
// ParseContent.
FirebaseAuthentication::FirebaseAuthentication(std::string token)
    : Authentication(AuthType::Firebase), _token(std::move(token))
{
}

void FirebaseAuthentication::ParseContent(const std::string& content)
{
    _token = ReadContent<ContentData>(content).token;
}

std::string FirebaseAuthentication::SerializeContent() const
{
    return JsonRecord::Serialize(ContentData{_token});
}

std::string FirebaseAuthentication::GetAuthRequest() const
{
    return BuildBaseRequestUrl("FIREBASE") + "&firebase_token=" + HttpClient::Escape(_token);
}

} // namespace qel
