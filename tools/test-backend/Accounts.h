#pragma once

// The players this backend knows and the session tokens it issued. Runs on the io thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace testbackend {

class Accounts {
public:
    explicit Accounts(std::string tokenPrefix) : _tokenPrefix(std::move(tokenPrefix)) {}

    struct Session {
        std::string userId;
        std::string token;
    };
    // Signs in the identity (`type` "LOCALID" or "FIREBASE" with its id or token): the same
    // identity keeps its user and gets a new token, which replaces its old one.
    Session SignIn(const std::string& type, const std::string& identity);

    std::optional<std::string> UserOfToken(const std::string& token) const;
    // The order the token was issued in (1 for the first sign-in), or none for a foreign token.
    std::optional<int> SessionNumber(const std::string& token) const;
    // A new user id that no player has ("u" and a number), shared with the bots.
    std::string NewUserId(const std::string& prefix);

private:
    std::string _tokenPrefix;
    std::map<std::string, int> _sessionNumber;
    int _issuedSessions = 0;
    std::map<std::string, std::string> _userByToken;
    std::map<std::string, std::string> _tokenByIdentity;
    std::uint64_t _nextUser = 1;
};

// A random text of hexadecimal digits (tokens and signatures).
std::string NewToken();

} // namespace testbackend
