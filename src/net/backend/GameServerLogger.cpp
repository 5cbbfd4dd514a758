#include "net/backend/GameServerLogger.h"

#include "foundation/core/HtmlEscape.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "net/backend/HttpClientServer.h"

#include <algorithm>

#include <boost/json/parse.hpp>

namespace qel {

namespace {

GameServerArguments WithoutSecrets(const GameServerArguments& arguments)
{
    GameServerArguments out;
    for (const auto& pair : arguments)
        if (!GameServerLogger::IsSecret(pair.first))
            out.push_back(pair);
    return out;
}

// The reply as logged: the values of credential keys, at any depth, replaced.
void HideSecrets(boost::json::value& value)
{
    if (auto* object = value.if_object()) {
        for (auto& [key, inner] : *object) {
            if (GameServerLogger::IsSecret(std::string(key)))
                inner = "(hidden)";
            else
                HideSecrets(inner);
        }
    } else if (auto* array = value.if_array()) {
        for (auto& inner : *array)
            HideSecrets(inner);
    }
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Server keys and session tokens, and the client's credentials: the push registration token,
// the support credential, the local id and the match token (which joins the battle server
// wherever the backend signs no join token of its own).
constexpr std::string_view SecretNames[] = {"http_key", "token", "secure_token", "firebase_token", "support_sig",
                                            "local_id", "match_token"};

// Text that is not JSON (a cut or broken reply, an error text, a form) may still carry
// credentials: every credential name used as a key (`name":`, `name:` or `name=`) has the value
// after it replaced, whether quoted, bare or cut off. The names are searched for themselves,
// not through the pairing of quotes, so a quote that both closes a value and opens the next
// key ("token":"x"token":"y") hides no value.
std::string HideSecretsInText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t valueStart = std::string::npos;
        bool form = false;
        if (at == 0 || !IsNameChar(text[at - 1])) {
            for (std::string_view name : SecretNames) {
                if (text.compare(at, name.size(), name) != 0)
                    continue;
                std::size_t next = at + name.size();
                if (next < text.size() && IsNameChar(text[next]))
                    continue;
                // The key's closing quote, escaped when the text is JSON inside a JSON string.
                if (next + 1 < text.size() && text[next] == '\\' && text[next + 1] == '"')
                    next += 2;
                else if (next < text.size() && text[next] == '"')
                    ++next;
                while (next < text.size() && IsSpace(text[next]))
                    ++next;
                if (next < text.size() && (text[next] == ':' || text[next] == '=')) {
                    form = text[next] == '=';
                    valueStart = next + 1;
                }
                break;
            }
        }
        if (valueStart == std::string::npos) {
            out += text[at++];
            continue;
        }
        // The value; a "value" followed by another separator was a key itself (a
        // key naming a key), so the value after it goes as well.
        for (;;) {
            std::size_t next = valueStart;
            while (next < text.size() && IsSpace(text[next]))
                ++next;
            out.append(text, at, next - at);
            std::size_t end = next;
            if (end + 1 < text.size() && text[end] == '\\' && text[end + 1] == '"') {
                // A quoted value inside a JSON string: up to the next escaped quote.
                const std::size_t close = text.find("\\\"", end + 2);
                end = close == std::string::npos ? text.size() : close + 2;
            } else if (end < text.size() && text[end] == '"') {
                for (++end; end < text.size() && text[end] != '"'; ++end)
                    if (text[end] == '\\')
                        ++end;
                end = std::min(end + 1, text.size());
            } else {
                while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' &&
                       text[end] != '&' && text[end] != '"' && !IsSpace(text[end]))
                    ++end;
            }
            out += form ? "(hidden)" : "\"(hidden)\"";
            at = end;
            std::size_t after = end;
            while (after < text.size() && IsSpace(text[after]))
                ++after;
            if (after >= text.size() || (text[after] != ':' && text[after] != '='))
                break;
            form = text[after] == '=';
            out.append(text, at, after + 1 - at);
            at = after + 1;
            valueStart = at;
        }
    }
    return out;
}

} // namespace

std::string GameServerLogger::VisibleReply(const std::string& text)
{
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(text, error);
    if (error)
        return HideSecretsInText(text);
    HideSecrets(value);
    // Credentials inside string values (a form or JSON carried as text) as well.
    return HideSecretsInText(JsonRecord::Serialize(value));
}

GameServerLogger::GameServerLogger(std::string name, std::optional<std::string> testScript)
    : _name(std::move(name)), _testScript(std::move(testScript))
{
}

bool GameServerLogger::IsSecret(const std::string& name)
{
    return std::find(std::begin(SecretNames), std::end(SecretNames), name) != std::end(SecretNames);
}

std::string GameServerLogger::ArgumentLines(const GameServerArguments& arguments)
{
    std::string out;
    for (const auto& [name, value] : arguments) {
        if (IsSecret(name))
            continue;
        if (!out.empty())
            out += '\n';
        out += name + "=" + value;
    }
    return out;
}

std::string GameServerLogger::Head(const std::string& mark, const std::string& methodName,
                                   const GameServerArguments& arguments) const
{
    std::string link;
    if (_testScript) {
        GameServerArguments query{{"method", methodName}};
        GameServerArguments visible = WithoutSecrets(arguments);
        query.insert(query.end(), visible.begin(), visible.end());
        link = *_testScript + HttpClientServer::FormEncode(query);
    }
    return _name + mark + "<a onclick=\"OpenURL\" href=\"" + HtmlEscape(link) + "\">" + HtmlEscape(methodName) + "</a>";
}

void GameServerLogger::LogRequest(const std::string& methodName, const GameServerArguments& arguments)
{
    Log::Trace(Head(" -> ", methodName, arguments) + "\n" + ArgumentLines(arguments));
}

void GameServerLogger::LogError(const std::string& methodName, const GameServerArguments& arguments,
                                const std::string& error)
{
    Log::Warning(Head(" failed <- ", methodName, arguments) + "\n" + HideSecretsInText(error));
}

void GameServerLogger::LogResponse(const std::string& methodName, const GameServerArguments& arguments,
                                   const std::string& text)
{
    Log::Trace(Head(" <- ", methodName, arguments) + "\n" + VisibleReply(text));
}

void DebugGameServerLogger::LogError(const std::string& methodName, const GameServerArguments& arguments,
                                     const std::string& error)
{
    Log::Warning(Head(" (failed) <- ", methodName, arguments) + "\n" + HideSecretsInText(error));
}

void DebugGameServerLogger::LogResponse(const std::string& methodName, const GameServerArguments& arguments,
                                        const std::string& text)
{
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(text, error);
    if (error) {
        Log::Warning(Head(" <- ", methodName, arguments) + " (" + error.message() + ")\n" + HideSecretsInText(text));
        return;
    }
    HideSecrets(value);
    const std::string indented = HideSecretsInText(JsonRecord::SerializeIndented(value));
    const boost::json::object* object = value.if_object();
    const boost::json::value* success = object ? object->if_contains("success") : nullptr;
    if (success && success->is_bool() && success->as_bool()) {
        Log::Trace(Head(" <- ", methodName, arguments) + "\n" + indented);
        return;
    }
    std::string errorId = "0";
    std::string description;
    if (object) {
        if (const auto* id = object->if_contains("errorId"); id && id->is_int64())
            errorId = std::to_string(id->as_int64());
        if (const auto* text = object->if_contains("errorDescription"); text && text->is_string())
            description = std::string(text->as_string());
    }
    Log::Warning(Head(" <- ", methodName, arguments) + " (" + errorId + " " + description + ")\n" + indented);
}

} // namespace qel
