#pragma once

#include "foundation/core/GameError.h"

#include <exception>
#include <functional>
#include <string>

namespace qel {

// The vocabulary of backend failures: a failed reply's numeric errorId becomes a ServerError with
// a text code ("ERR::..."), and the rules the backend clients apply to those codes (retry and
// its delay, session renewal, a new sign-in) live here. Features register the numbers of their
// own refusals. Callable from any thread; registrations are expected on the main thread.
class QelServerErrorList {
public:
    static constexpr const char* ERR_PARSE = "ERR:Parse";
    static constexpr const char* ERR_INTERNAL = "ERR::InternalServerError";
    static constexpr const char* ERR_TRANSPORT = "ERR::TransportError";
    static constexpr const char* ERR_MAINTENANCE = "ERR::ServerMaintenance";
    static constexpr const char* ERR_AUTH_SESSION_TOKEN_EXPIRED = "ERR::AuthExpired";
    static constexpr const char* ERR_AUTH_BAD_SESSION = "ERR::BadSession";
    static constexpr const char* ERR_AUTH_INCORRECT = "ERR::AuthIncorrect";
    static constexpr const char* ERR_AUTH_SESSION_TOKEN_INCORRECT = "ERR::SessionTokenError";
    static constexpr const char* ERR_AUTH_SESSION_TOKEN_CORRECT_BUT_DIFFERENT_SERVER =
        "ERR::SessionTokenCorrectButDifferentServer";
    static constexpr const char* ERR_MATCHMAKING_TRANSPORT = "ERR::MatchmakingTransportError";
    static constexpr const char* ERR_TOO_FAST_QUERY = "ERR::TooFastQuery";
    static constexpr const char* ERR_SERVER_MAINTENANCE = "ERR::ServerMaintenance";
    static constexpr const char* ERR_UPDATE_CLIENT = "ERR::ClientUpdateRequired";

    // A backend failure: the code, the text meant for the user (empty for the fixed codes that
    // carry none) and debug data a developer may attach.
    class ServerError : public GameErrorBase {
    public:
        ServerError(std::string code, std::string message, std::exception_ptr exception = nullptr);

        const std::string& Message() const { return _message; }
        void AttachDebugData(std::string debugData) { _debugData = std::move(debugData); }

        // The message as it stands; the code's localized text is not consulted.
        std::string ToUserMessage() const override;
        // "(<class> Code=<code> Message=<message> <debug data>)", then the cause after a line break.
        std::string ToString() const override;

    private:
        std::string _message;
        std::string _debugData;
    };

    using ErrorFactory = std::function<GameError()>;

    // The error of a backend errorId and its errorDescription; the fixed numbers win over
    // registered ones.
    static GameError GetErrorFromCode(int code, const std::string& message);
    // The last registration of a number wins.
    static void RegisterCode(int code, ErrorFactory errorFactory);

    // Whether a request that failed with `error` after `retryCount` sends may be sent again,
    // and after how many milliseconds.
    static bool CanRetry(const GameError& error, int retryCount, int& delayMs);
    static bool RequiresNewSessionToken(const GameError& error);
    static bool RequiresNewAuth(const GameError& error);

    // A ServerError value with `code` and `message`.
    static GameError Make(std::string code, std::string message = {});

private:
    static constexpr int MAX_RETRY_COUNT = 3;
};

} // namespace qel
