#pragma once

// The players this backend knows: the session tokens it issued, each player's rating standing
// and game-message inbox. Runs on the io thread.

#include <boost/json/array.hpp>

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

    // A player's (or a bot's) rating standing; every id starts at START_RATING in league 1 with
    // no games.
    static constexpr std::int32_t START_RATING = 1000;
    struct Standing {
        std::int32_t rating = START_RATING;
        std::int32_t league = 1;
        std::int32_t games = 0;
    };
    Standing& StandingOf(const std::string& userId) { return _standings[userId]; }

    // The game messages held for a player, oldest first (see MessagesMethods.cpp).
    boost::json::array& Inbox(const std::string& userId) { return _inboxes[userId]; }
    void ClearInboxes() { _inboxes.clear(); }

private:
    std::string _tokenPrefix;
    std::map<std::string, int> _sessionNumber;
    int _issuedSessions = 0;
    std::map<std::string, std::string> _userByToken;
    std::map<std::string, std::string> _tokenByIdentity;
    std::uint64_t _nextUser = 1;
    std::map<std::string, Standing> _standings;
    std::map<std::string, boost::json::array> _inboxes;
};

// A random text of hexadecimal digits (tokens and signatures).
std::string NewToken();

} // namespace testbackend
