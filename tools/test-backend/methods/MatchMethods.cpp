// The battle server's reports ("match.start", "match.end", "match.fail", checked against
// --http-key; a "match.end" settles the two players' ratings, RATING_CHANGE each way, and puts a
// "match_result" message into each one's inbox, once per match), the bot service's "bots.init"
// (a new bot id, or the one the matchmaker kept for it, and the --bot-deck cards) and the
// client's "match.info" (the battle server and the match token; with --join-secret the token is
// signed for the asking player as the battle server checks it).

#include "TestBackend.h"
#include "methods/Families.h"

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <set>

namespace testbackend {

namespace json = boost::json;

namespace {

// The join token of `playerId` for `matchToken`: the match token, ".", and the hex HMAC-SHA256
// under the secret of the match token's length in decimal, ":", the match token, ":", the id.
std::string SignJoin(const std::string& secret, const std::string& matchToken, const std::string& playerId)
{
    const std::string text = std::to_string(matchToken.size()) + ":" + matchToken + ":" + playerId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = matchToken + ".";
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

class MatchMethods final : public MethodFamily {
public:
    explicit MatchMethods(Backend& backend) : _backend(backend) {}

    void Register(MethodTable& table) override
    {
        for (const char* report : {"match.start", "match.end", "match.fail"})
            table.Add("/entry.php", report, [this](const Call& call) { return Report(call); });
        table.Add("/entry.php", "bots.init", [this](const Call& call) { return BotsInit(call); });
        table.Add("/entry.php", "match.info", [this](const Call& call) { return MatchInfo(call); });
    }

private:
    Reply Report(const Call& call)
    {
        const auto& key = _backend.Config().httpKey;
        const std::string* given = Find(call.fields, "http_key");
        if (key && (!given || *given != *key))
            return Backend::Failure(3, "report key refused", call.method);
        if (call.method == "match.end")
            Settle(call);
        return _backend.Success({}, call);
    }

    // The winner gains RATING_CHANGE and the loser loses as much (not below 0); a match without a
    // winner changes no rating. Each player's games count grows by one. A report sent again for
    // the same match (a retry whose answer was lost) settles nothing more.
    void Settle(const Call& call)
    {
        const std::string token = Value(call.fields, "token");
        const std::string winner = Value(call.fields, "winner");
        const std::string players[2] = {Value(call.fields, "p1"), Value(call.fields, "p2")};
        if (token.empty() || players[0].empty() || players[1].empty() || players[0] == players[1])
            return;
        if (!winner.empty() && winner != players[0] && winner != players[1])
            return;
        if (!_settled.insert(token).second)
            return;
        Accounts& accounts = _backend.Identities();
        std::int32_t delta[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            Accounts::Standing& standing = accounts.StandingOf(players[i]);
            if (!winner.empty()) {
                const std::int32_t wanted = winner == players[i] ? RATING_CHANGE : -RATING_CHANGE;
                const std::int32_t next = std::max<std::int32_t>(0, standing.rating + wanted);
                delta[i] = next - standing.rating;
                standing.rating = next;
            }
            ++standing.games;
        }
        const auto& secret = _backend.Config().joinSecret;
        for (int i = 0; i < 2; ++i) {
            const Accounts::Standing& mine = accounts.StandingOf(players[i]);
            const Accounts::Standing& theirs = accounts.StandingOf(players[1 - i]);
            // By the token the player was given for the match, which its client knows it by.
            const json::object content{{"battle_token", secret ? SignJoin(*secret, token, players[i]) : token},
                                       {"delta", delta[i]},
                                       {"rating", mine.rating},
                                       {"league", mine.league},
                                       {"games_count", mine.games},
                                       {"enemy_delta", delta[1 - i]},
                                       {"enemy_rating", theirs.rating},
                                       {"enemy_league", theirs.league}};
            accounts.Inbox(players[i]).push_back(json::object{{"id", "result-" + std::to_string(++_results)},
                                                              {"type", "match_result"},
                                                              {"content", json::serialize(content)}});
        }
    }

    Reply BotsInit(const Call& call)
    {
        json::array cards;
        for (const auto& id : _backend.Config().botDeck)
            cards.push_back(json::string(id));
        // A bot the matchmaker paired with a player takes the id that player was told.
        std::optional<std::string> botId = _backend.TakePairedBot(Value(call.fields, "config"));
        if (!botId)
            botId = _backend.Identities().NewUserId("bot");
        return _backend.Success({{"botId", *botId}, {"botCards", std::move(cards)}}, call);
    }

    Reply MatchInfo(const Call& call)
    {
        const std::string matchToken = Value(call.fields, "match_token");
        if (matchToken.empty())
            return Backend::Failure(1, "match_token is required", call.method);
        const auto& secret = _backend.Config().joinSecret;
        if (secret && !call.user)
            return Backend::Failure(2, "the session is not known", call.method);
        const std::string token = secret ? SignJoin(*secret, matchToken, *call.user) : matchToken;
        json::object match{{"token", token}, {"server", _backend.Config().battleServer}};
        // The deck the player takes into the match: the --bot-deck list when given.
        if (!_backend.Config().botDeck.empty()) {
            json::array deck;
            for (const auto& id : _backend.Config().botDeck)
                deck.push_back(json::string(id));
            match["deck"] = std::move(deck);
        }
        return _backend.Success({{"match", std::move(match)}}, call);
    }

    static constexpr std::int32_t RATING_CHANGE = 16;

    Backend& _backend;
    std::set<std::string> _settled; // match tokens whose end has been settled
    std::uint64_t _results = 0;
};

} // namespace

std::unique_ptr<MethodFamily> MakeMatchMethods(Backend& backend)
{
    return std::make_unique<MatchMethods>(backend);
}

} // namespace testbackend
