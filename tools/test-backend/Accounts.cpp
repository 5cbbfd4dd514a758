/*
 * Issues random session tokens and keeps the maps that lead from an identity to its current token
 * and from a token to its user; SignIn keeps them in step and the lookups only read them.
 */
#include "Accounts.h"

#include <random>
#include <sstream>

namespace testbackend {

std::string NewToken()
{
    static std::mt19937_64 random{std::random_device{}()};
    std::ostringstream out;
    out << std::hex << random() << random();
    return out.str();
}

Accounts::Session Accounts::SignIn(const std::string& type, const std::string& identity)
{
    std::string userId;
    const std::string key = type + ":" + identity;
    if (auto known = _tokenByIdentity.find(key); known != _tokenByIdentity.end()) {
        userId = _userByToken[known->second];
        // The old token must go while the identity's entry still names it; the assignment further
        // down overwrites that entry.
        _userByToken.erase(known->second);
    } else {
        userId = NewUserId("u");
    }
    const std::string token = _tokenPrefix + NewToken();
    _userByToken[token] = userId;
    _sessionNumber[token] = ++_issuedSessions;
    _tokenByIdentity[key] = token;
    return Session{userId, token};
}

std::optional<std::string> Accounts::UserOfToken(const std::string& token) const
{
    auto found = _userByToken.find(token);
    if (found == _userByToken.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> Accounts::SessionNumber(const std::string& token) const
{
    // A replaced token keeps its number here, though UserOfToken no longer finds it.
    auto found = _sessionNumber.find(token);
    if (found == _sessionNumber.end())
        return std::nullopt;
    return found->second;
}

std::string Accounts::NewUserId(const std::string& prefix)
{
    return prefix + std::to_string(_nextUser++);
}

} // namespace testbackend
