/*
 * Checks how a join token, a match token and a hex signature joined by a dot, is confirmed for a
 * player. `Sign` makes the tokens and `Confirm` gives back the match token or nothing. The last
 * test takes its tokens from a running test backend instead, so that the signatures made there and
 * the check made here have to agree on one secret.
 */
#include "server/registry/JoinVerifier.h"

#include "foundation/http/HttpClient.h"
#include "net/support/TestBackendProcess.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

namespace qel {
namespace {

// Signs the tokens made here and is also handed to the test backend, so both sides work with the
// same secret.
constexpr const char* SECRET = "a-join-secret-of-some-length";

TEST(JoinVerifierTest, OnlyTheSignatureOfThatPlayerForThatMatchIsConfirmed)
{
    const JoinVerifier verifier{std::string(SECRET)};
    const std::string good = JoinVerifier::Sign(SECRET, "match-1", "alice");
    std::string upper = good;
    // The first 8 characters are "match-1." and stay as they are: the match token is part of what
    // is signed, while the hex digits after it may change case.
    std::transform(upper.begin() + 8, upper.end(), upper.begin() + 8, [](unsigned char c) { return std::toupper(c); });
    std::string flipped = good;
    // Swaps the last digit for another valid hex digit, so length and format stay right and the
    // signature's value alone can cause the refusal.
    flipped.back() = flipped.back() == '0' ? '1' : '0';

    struct Case {
        std::string token;
        std::string playerId;
        // The match token `Confirm` should return; none when the token must be refused.
        std::optional<std::string> match;
    };
    // The rows on the boundary use texts that run together alike: match "m" with player "x:p" and
    // match "m:x" with player "p" both read m:x:p when joined by a colon. A signature for one must
    // not pass for the other. In the row with dots the match token has dots of its own, so the
    // signature starts after the last one.
    const Case cases[] = {
        {good, "alice", "match-1"},
        {upper, "alice", "match-1"},                                     // hex in either case
        {good, "bob", std::nullopt},                                     // another player's token
        {JoinVerifier::Sign(SECRET, "match-2", "alice"), "alice", "match-2"},
        {"match-2" + good.substr(good.find('.')), "alice", std::nullopt}, // signature moved to another match
        {JoinVerifier::Sign("another-secret-entirely", "match-1", "alice"), "alice", std::nullopt},
        {flipped, "alice", std::nullopt},
        {good.substr(0, good.size() - 2), "alice", std::nullopt},        // cut short
        {"match-1", "alice", std::nullopt},                              // no signature at all
        {"match-1.", "alice", std::nullopt},
        {"." + good.substr(good.find('.') + 1), "alice", std::nullopt},  // no match token
        {good, "", std::nullopt},                                        // empty player id
        {"", "alice", std::nullopt},
        {JoinVerifier::Sign(SECRET, "match.with.dots", "alice"), "alice", "match.with.dots"},
        // The boundary between match token and player id is part of what is signed.
        {"m:x" + JoinVerifier::Sign(SECRET, "m", "x:p").substr(1), "p", std::nullopt},
        {"m" + JoinVerifier::Sign(SECRET, "m:x", "p").substr(3), "x:p", std::nullopt},
        {JoinVerifier::Sign(SECRET, "m", "x:p"), "x:p", "m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verifier.Confirm(c.token, c.playerId), c.match) << c.token << " / " << c.playerId;
}

TEST(JoinVerifierTest, WithoutASecretTheTokenIsTheMatchAndOnlyEmptyIdsAreRefused)
{
    const JoinVerifier verifier{std::nullopt};
    EXPECT_FALSE(verifier.HasSecret());
    // The dot is not a separator here: without a secret the whole text is the match token.
    EXPECT_EQ(verifier.Confirm("any.token", "alice"), "any.token");
    EXPECT_FALSE(verifier.Confirm("any.token", ""));
    EXPECT_FALSE(verifier.Confirm("", "alice"));
    // An empty secret counts as none, just like an absent one.
    EXPECT_FALSE(JoinVerifier{std::string()}.HasSecret());
}

// The pairs cover a text that is a prefix of the other, a difference in the last character alone,
// and empty texts on either or both sides.
TEST(JoinVerifierTest, ConstantTimeEqualsComparesWholeTexts)
{
    EXPECT_TRUE(ConstantTimeEquals("token", "token"));
    EXPECT_FALSE(ConstantTimeEquals("token", "token2"));
    EXPECT_FALSE(ConstantTimeEquals("token", "tokem"));
    EXPECT_FALSE(ConstantTimeEquals("", "x"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
}

// The test backend hands out what the battle server accepts: a "match.info" token signed for
// the player who asks, and the plain match token without a secret. The secret comes as an
// argument or, kept out of the process list, from the environment.
TEST(JoinVerifierTest, TheBackendsMatchInfoTokenIsConfirmedForItsPlayerOnly)
{
    auto get = [](const std::string& url) {
        HttpRequest request;
        request.url = url;
        return boost::json::parse(HttpClient::Perform(request).body).as_object();
    };
    const struct {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        bool withSecret;
    } cases[] = {
        {{"--join-secret", SECRET}, {}, true},
        {{}, {{"QEL_JOIN_SECRET", SECRET}}, true},
        {{}, {}, false},
    };
    for (const auto& [args, env, withSecret] : cases) {
        SCOPED_TRACE(withSecret ? (args.empty() ? "secret from the environment" : "secret as an argument")
                                : "no secret");
        test::TestBackendProcess backend(args, env);
        // Logging in yields the user id and a session token; the session token is what the
        // match.info request below is made with.
        const auto session = get(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=device-1"));
        const std::string user(session.at("user_id").as_string());
        const std::string token(session.at("token").as_string());
        const auto info = get(backend.Url("/entry.php?method=match.info&match_token=m7-abc&token=" + token));
        const std::string joinToken(info.at("match").at("token").as_string());
        if (withSecret) {
            const JoinVerifier verifier{std::string(SECRET)};
            EXPECT_EQ(verifier.Confirm(joinToken, user), "m7-abc") << joinToken;
            // One character more in the player id is enough to lose the match.
            EXPECT_FALSE(verifier.Confirm(joinToken, user + "x"));
        } else {
            EXPECT_EQ(joinToken, "m7-abc");
        }
        EXPECT_FALSE(std::string(info.at("match").at("server").as_string()).empty());
    }
}

}  // namespace
}  // namespace qel
