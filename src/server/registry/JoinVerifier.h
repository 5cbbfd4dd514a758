#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qel {

// Confirms that a "joingame" comes from the player it names, as a participant of the match its
// token names. With a join secret (shared with the backend that issues the tokens), a join token
// is the match token, ".", and the hex HMAC-SHA256 of the signed text below under the
// secret; the match is keyed by the match token alone. The signed text is the match token's
// length in decimal, ":", the match token, ":", the player id, so it names one pair of texts
// only. Without a secret every join is confirmed and the token is the match token as it stands
// (a development setup).
//
// Immutable after construction; Confirm may be called from any thread.
class JoinVerifier {
public:
    explicit JoinVerifier(std::optional<std::string> secret);

    bool HasSecret() const { return _secret.has_value(); }

    // The match token when the join is confirmed; none otherwise. An empty player id or match
    // token is never confirmed.
    std::optional<std::string> Confirm(std::string_view joinToken, std::string_view playerId) const;

    // The join token for a player of a match (what the backend hands out); lowercase hex.
    static std::string Sign(std::string_view secret, std::string_view matchToken, std::string_view playerId);

private:
    std::optional<std::string> _secret;
};

// Equal texts, in time that depends on neither text's content (digests of both are compared).
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace qel
