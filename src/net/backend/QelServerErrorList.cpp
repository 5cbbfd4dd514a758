/*
 * Maps a backend error number to an error value in two stages, a fixed switch and then a
 * mutex-guarded table of registered factories, with a code built from the number as the fallback.
 * The retry and renewal rules compare just the text code of an error, so they also apply to errors
 * made elsewhere. A registration has to precede the lookups that need it, since an earlier lookup
 * gets the fallback.
 */
#include "net/backend/QelServerErrorList.h"

#include "foundation/core/ExceptionText.h"
#include "foundation/localization/LocalizationService.h"

#include <map>
#include <mutex>

namespace qel {

namespace {

// Registrations come from the main thread while pool threads map replies; the lock keeps a
// lookup from racing a registration.
struct Code2Error {
    std::mutex mutex;
    std::map<int, QelServerErrorList::ErrorFactory> factories; // guarded by mutex
};

Code2Error& Factories()
{
    // A function-local static is built on first use, so a registration made during static
    // initialisation finds a live table.
    static Code2Error table;
    return table;
}

} // namespace

QelServerErrorList::ServerError::ServerError(std::string code, std::string message, std::exception_ptr exception)
    : GameErrorBase(std::move(code), std::move(exception)), _message(std::move(message))
{
}

std::string QelServerErrorList::ServerError::ToUserMessage() const
{
    return _message;
}

std::string QelServerErrorList::ServerError::ToString() const
{
    std::string out = "(" + ClassName() + " Code=" + Code() + " Message=" + _message + " " + _debugData + ")";
    if (Exception()) {
        out += "\n";
        out += ExceptionText(Exception());
    }
    return out;
}

GameError QelServerErrorList::Make(std::string code, std::string message)
{
    return GameError::Make<ServerError>(std::move(code), std::move(message));
}

GameError QelServerErrorList::GetErrorFromCode(int code, const std::string& message)
{
    switch (code) {
    case 1:
        return Make(ERR_INTERNAL, message);
    case 2:
        return Make(ERR_AUTH_SESSION_TOKEN_CORRECT_BUT_DIFFERENT_SERVER);
    case 3:
        return Make(ERR_AUTH_SESSION_TOKEN_INCORRECT);
    case 4:
        return Make(ERR_AUTH_SESSION_TOKEN_EXPIRED);
    case 10:
        return Make(ERR_TOO_FAST_QUERY);
    case 20:
        return Make(ERR_AUTH_BAD_SESSION);
    case 22:
        // The text comes from localization, keyed by the code itself; the backend's own message is
        // dropped here.
        return Make(ERR_SERVER_MAINTENANCE, LocalizationService::Instance().GetValue(ERR_SERVER_MAINTENANCE));
    case 1002:
    case 1003:
    case 1004:
        return Make(ERR_AUTH_INCORRECT);
    default:
        break;
    }
    // Copied out under the lock, so a registration replacing the entry meanwhile cannot destroy
    // the function being run.
    ErrorFactory factory;
    {
        Code2Error& table = Factories();
        std::lock_guard lock(table.mutex);
        if (auto found = table.factories.find(code); found != table.factories.end())
            factory = found->second;
    }
    if (factory)
        return factory(); // run outside the lock: a factory may look up texts
    // Number 77 without a factory gives "ServerError#77", which CanRetry refuses.
    return Make("ServerError#" + std::to_string(code), message);
}

void QelServerErrorList::RegisterCode(int code, ErrorFactory errorFactory)
{
    Code2Error& table = Factories();
    std::lock_guard lock(table.mutex);
    table.factories[code] = std::move(errorFactory);
}

// With "ERR:Parse", retryCount 2 gives true and 1000 ms; retryCount 3 gives false and leaves
// delayMs at 0.
bool QelServerErrorList::CanRetry(const GameError& error, int retryCount, int& delayMs)
{
    delayMs = 0;
    const std::string& code = error.Code();
    if (code == ERR_TOO_FAST_QUERY) {
        delayMs = 5000;
        return true;
    }
    if (code == ERR_PARSE || code == ERR_TRANSPORT) {
        if (retryCount >= MAX_RETRY_COUNT)
            return false;
        delayMs = 1000;
        return true;
    }
    if (code == ERR_INTERNAL) {
        if (retryCount >= MAX_RETRY_COUNT)
            return false;
        delayMs = 5000;
        return true;
    }
    return false;
}

bool QelServerErrorList::RequiresNewSessionToken(const GameError& error)
{
    // These are the codes of numbers 2, 3, 4 and 20; numbers 1002 to 1004 lead to RequiresNewAuth
    // instead.
    const std::string& code = error.Code();
    return code == ERR_AUTH_SESSION_TOKEN_CORRECT_BUT_DIFFERENT_SERVER || code == ERR_AUTH_SESSION_TOKEN_INCORRECT ||
           code == ERR_AUTH_SESSION_TOKEN_EXPIRED || code == ERR_AUTH_BAD_SESSION;
}

bool QelServerErrorList::RequiresNewAuth(const GameError& error)
{
    return error.Code() == ERR_AUTH_INCORRECT;
}

} // namespace qel
