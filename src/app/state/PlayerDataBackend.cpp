/*
 * Sends the two player data requests through the current backend client and encodes text for a
 * form. Both calls take the same path: get the client, wrap the handlers in a shared callback,
 * then add the request with the type its reply is read as. No state is kept here, but a nickname
 * update also registers error makers in QelServerErrorList.
 */
#include "app/state/PlayerDataBackend.h"

#include "foundation/localization/LocalizationService.h"
#include "net/backend/QelServerErrorList.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/mainserver/ServerModule.h"

namespace qel {

std::string PlayerDataBackend::FormEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps bytes above 127 positive, so c >> 4 stays within 0 to 15 as an index
    // into hex. The UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')';
        if (kept) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void PlayerDataBackend::GetPlayerData(const std::string& playerId, std::function<void(const Response&)> onComplete,
                                      std::function<void(const GameError&)> onError)
{
    auto server = Player::MainServer();
    if (!server) {
        if (onError)
            onError(QelServerErrorList::Make(QelServerErrorList::ERR_TRANSPORT));
        return;
    }
    auto done = std::make_shared<Callback<Response>>(
        [onComplete = std::move(onComplete)](std::shared_ptr<const Response> reply) {
            // A null reply is dropped here, since the handler takes a reference.
            if (onComplete && reply)
                onComplete(*reply);
        },
        std::move(onError));
    server->AddRequest({{"method", "getPlayer"}, {"player_id", playerId}}, done, &ResponseType::Of<Response>());
}

void PlayerDataBackend::UpdateNickname(const std::string& nickname, std::function<void(const std::string&)> onComplete)
{
    for (int code : {2110, 2111, 2108})
        QelServerErrorList::RegisterCode(code, [] {
            // The text is looked up inside the lambda, so it is read when the error is made and
            // not at registration.
            return QelServerErrorList::Make(ERR_INCORRECT_NICKNAME, LocalizationService::Instance().GetValue(INCORRECT_NICK));
        });
    auto server = Player::MainServer();
    if (!server)
        return;
    auto done = std::make_shared<Callback<Response>>(
        [onComplete = std::move(onComplete)](std::shared_ptr<const Response> reply) {
            if (onComplete && reply)
                onComplete(reply->nickname);
        },
        nullptr);
    server->AddRequest({{"method", "player.setData"}, {"nickname", FormEncode(nickname)}}, done,
                       &ResponseType::Of<Response>());
}

} // namespace qel
