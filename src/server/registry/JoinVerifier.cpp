/*
 * Turns a join token into the match token it vouches for, or into nothing, and builds such tokens
 * for the issuing side. Sign and Confirm compute the HMAC over the same signed text, so a token
 * made for one player and match fits that pair alone. Confirm splits off the hex tail, decodes it,
 * recomputes the digest and compares the two. The only state is the secret, fixed at construction.
 */
#include "server/registry/JoinVerifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>

namespace qel {

namespace {

using Digest = std::array<unsigned char, 32>;

Digest Hmac(std::string_view key, std::string_view text)
{
    Digest out{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), out.data(), &length);
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Sign writes lowercase, but uppercase digits are read too, so a digest confirms in either
    // case.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Digest> FromHex(std::string_view hex)
{
    Digest out{};
    if (hex.size() != out.size() * 2)
        return std::nullopt;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The pair "7f" gives 7 * 16 + 15 = 127.
        out[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return out;
}

// The signed text: the match token's length in decimal, ":", the match token, ":", the player
// id. The length fixes where the match token ends, so no pair of texts signs like another pair
// ("m" with "x:p" and "m:x" with "p" sign differently).
std::string SignedText(std::string_view matchToken, std::string_view playerId)
{
    std::string text = std::to_string(matchToken.size());
    // The extra 2 is for the two colons.
    text.reserve(text.size() + matchToken.size() + playerId.size() + 2);
    text.append(":").append(matchToken).append(":").append(playerId);
    return text;
}

}  // namespace

JoinVerifier::JoinVerifier(std::optional<std::string> secret) : _secret(std::move(secret))
{
    // An empty secret counts as none, so HasSecret and Confirm have a single case to tell apart.
    if (_secret && _secret->empty())
        _secret.reset();
}

std::optional<std::string> JoinVerifier::Confirm(std::string_view joinToken, std::string_view playerId) const
{
    if (playerId.empty() || joinToken.empty())
        return std::nullopt;
    if (!_secret)
        return std::string(joinToken);
    // The last dot is the separator, since a match token may hold dots and the hex tail cannot:
    // "a.b.<64 digits>" yields "a.b". A dot at position 0 would mean an empty match token.
    const auto dot = joinToken.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view matchToken = joinToken.substr(0, dot);
    const auto given = FromHex(joinToken.substr(dot + 1));
    if (!given)
        return std::nullopt;
    const Digest expected = Hmac(*_secret, SignedText(matchToken, playerId));
    // FromHex lets only 64 digits through, so both sides hold 32 bytes here.
    if (CRYPTO_memcmp(expected.data(), given->data(), expected.size()) != 0)
        return std::nullopt;
    return std::string(matchToken);
}

std::string JoinVerifier::Sign(std::string_view secret, std::string_view matchToken, std::string_view playerId)
{
    const Digest digest = Hmac(secret, SignedText(matchToken, playerId));
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out(matchToken);
    out += '.';
    for (unsigned char b : digest) {
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b)
{
    Digest da{};
    Digest db{};
    SHA256(reinterpret_cast<const unsigned char*>(a.data()), a.size(), da.data());
    SHA256(reinterpret_cast<const unsigned char*>(b.data()), b.size(), db.data());
    // The digests hide the lengths too; a collision is not a concern for an equality check.
    return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0;
}

}  // namespace qel
