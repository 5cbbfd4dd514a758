/*
 * Seals JSON records on their way into an inner storage and opens them on the way back. Save gets
 * the key, draws a nonce, serializes the record, passes the text through Seal and stores both byte
 * strings as base64 in an envelope; Load undoes these steps in reverse and ends with no record if
 * one fails. The helpers at the top keep no state and log nothing, they only return none, so the
 * warnings come from Save and Load. Seal and Open have to agree on the associated data and on the
 * tag's place at the end.
 */
#include "platform/records/ProtectedStorage.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/storage/LocalStorage.h"
#include "platform/keystore/FileKeyStore.h"

#include <boost/json.hpp>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qel {

namespace {

// Written by Save and compared by IsEnvelope. An envelope naming anything else is handled as a
// plain record, so after a change of this text Load would return old envelopes as if they were the
// records themselves.
constexpr std::string_view kAlgorithm = "aes-256-gcm";
// Twelve bytes become 16 base64 characters without padding. Open refuses a nonce of any other
// length.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// A sealed record's text is bounded like any record read from outside.
constexpr std::size_t kMaxSealedText = 1 << 20;

using Bytes = std::vector<std::uint8_t>;

// Frees the context on every early return of Seal and Open; the free also clears the key material
// held inside it.
struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// Save and Load must build the same bytes for a record: the key "session" gives "qel protected
// record 1:session". Changing the prefix makes every record already sealed fail its tag check.
std::string AssociatedData(std::string_view key) { return "qel protected record 1:" + std::string(key); }

std::string ToBase64(const Bytes& bytes)
{
    // Base64 takes four characters for each started group of three bytes: 12 bytes need 16, 20
    // bytes need 28. EVP_EncodeBlock also writes a closing zero, which lands on the string's own
    // terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text)
{
    // EVP_DecodeBlock works on whole groups of four characters, and the upper bound also keeps the
    // cast to int in range.
    if (text.size() % 4 != 0 || text.size() > kMaxSealedText)
        return std::nullopt;
    Bytes bytes(3 * (text.size() / 4));
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    // For 20 bytes stored as 28 characters with one '=', the decoder reports 21 and one is taken
    // off; a text ending in "==" loses two. Without this the extra zeros would count as part of
    // the tag.
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (!text.empty() && text.back() == '=')
        --size;
    if (text.size() >= 2 && text[text.size() - 2] == '=')
        --size;
    bytes.resize(size);
    return bytes;
}

std::optional<Bytes> Seal(const SecretKey& key, const Bytes& nonce, std::string_view aad, std::string_view plain)
{
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // GCM ciphertext is as long as the plain text, and the tag follows it: 5 bytes of text give 21
    // bytes of output.
    Bytes out(plain.size() + kTagSize);
    // The order matters: cipher first, then the nonce length, then key and nonce together, since
    // the nonce is read at the length set before. The associated data goes in with a null output
    // pointer and must precede the text. The chain stops at the first step that fails.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.Data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                          static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    std::size_t total = static_cast<std::size_t>(len);
    // For GCM this adds no bytes but completes the tag, which can be fetched only afterwards.
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + total, &len) != 1)
        return std::nullopt;
    total += static_cast<std::size_t>(len);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), out.data() + total) != 1)
        return std::nullopt;
    out.resize(total + kTagSize);
    return out;
}

// The plain text, none when the data was changed or sealed under another key or key name.
std::optional<std::string> Open(const SecretKey& key, const Bytes& nonce, std::string_view aad, Bytes sealed)
{
    // The size check also keeps the subtraction below from wrapping around when the data is
    // shorter than a tag.
    if (nonce.size() != kNonceSize || sealed.size() < kTagSize)
        return std::nullopt;
    const std::size_t cipherSize = sealed.size() - kTagSize;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    std::string plain(cipherSize, '\0');
    // What was decrypted before the tag failed is wiped, like the opened text after use.
    const auto fail = [&plain]() -> std::optional<std::string> {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    };
    // Same order as in Seal, with the expected tag handed over before the final step. That call
    // takes a non-const pointer, which is why the sealed bytes come in by value.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.Data(), nonce.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                          static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, sealed.data(),
                          static_cast<int>(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                            sealed.data() + cipherSize) != 1)
        return fail();
    std::size_t total = static_cast<std::size_t>(len);
    // This is where the tag is compared. Until it returns 1 the decrypted bytes are unverified and
    // must not leave the function.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) != 1)
        return fail();
    total += static_cast<std::size_t>(len);
    plain.resize(total);
    return plain;
}

} // namespace

ProtectedStorage::ProtectedStorage(ILocalStorage& inner, ISecureKeyStore& keys, std::string keyName)
    : _inner(inner), _keys(keys), _keyName(std::move(keyName))
{
}

ProtectedStorage ProtectedStorage::FromRegistry()
{
    GameContext& context = GameContext::Instance();
    // An entry that is registered but null counts as absent too, because the result is
    // dereferenced below.
    if (!context.Has<ISecureKeyStore>() || !context.Get<ISecureKeyStore>())
        context.Add<ISecureKeyStore>(std::make_shared<FileKeyStore>(FileKeyStore::DefaultDirectory()));
    // The returned object holds references into the registry, so both stores have to stay alive
    // there while it is in use.
    return ProtectedStorage(LocalStorage::Storage(), *context.Get<ISecureKeyStore>());
}

bool ProtectedStorage::IsEnvelope(const boost::json::value& stored)
{
    const boost::json::object* object = stored.if_object();
    // Exactly three members are required, so a plain record that merely has similar fields among
    // others is not taken for an envelope. Only names and types are checked here; bad base64 shows
    // up later, in Load.
    if (!object || object->size() != 3)
        return false;
    const boost::json::value* algorithm = object->if_contains("protected");
    const boost::json::value* nonce = object->if_contains("nonce");
    const boost::json::value* data = object->if_contains("data");
    return algorithm && algorithm->is_string() && algorithm->get_string() == kAlgorithm && nonce &&
           nonce->is_string() && data && data->is_string();
}

bool ProtectedStorage::Save(std::string_view key, const boost::json::value* data)
{
    // Null data is passed on as it is, without asking for a key; its meaning is left to the inner
    // storage.
    if (!data)
        return _inner.Save(key, nullptr);
    const std::optional<SecretKey> secret = _keys.GetOrCreateKey(_keyName);
    if (!secret) {
        Log::Warning("ProtectedStorage: no key to protect the record \"" + std::string(key) + "\"; not saved");
        return false;
    }
    // Drawn anew on each save because GCM loses its protection when a nonce repeats under one key.
    Bytes nonce(kNonceSize);
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
        Log::Warning("ProtectedStorage: the random source failed; the record \"" + std::string(key) + "\" is not saved");
        return false;
    }
    std::string plain = JsonRecord::Serialize(*data);
    const std::optional<Bytes> sealed = Seal(*secret, nonce, AssociatedData(key), plain);
    // Wiped before the result is looked at, so the failure path below is covered as well.
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!sealed) {
        Log::Warning("ProtectedStorage: sealing the record \"" + std::string(key) + "\" failed; not saved");
        return false;
    }
    boost::json::object envelope;
    envelope["protected"] = kAlgorithm;
    envelope["nonce"] = ToBase64(nonce);
    envelope["data"] = ToBase64(*sealed);
    const boost::json::value stored(std::move(envelope));
    return _inner.Save(key, &stored);
}

std::optional<boost::json::value> ProtectedStorage::Load(std::string_view key)
{
    std::optional<boost::json::value> stored = _inner.Load(key);
    if (!stored)
        return std::nullopt;
    if (!IsEnvelope(*stored)) {
        // Written before the records were protected: keep it, protected from now on.
        if (_keys.GetOrCreateKey(_keyName)) {
            Log::Info("ProtectedStorage: the record \"" + std::string(key) + "\" was plain; saving it protected");
            // The result is not looked at: the caller gets the record even when writing it back
            // fails.
            Save(key, &*stored);
        }
        return stored;
    }
    // IsEnvelope has confirmed the object and its string members, so the accesses below cannot
    // miss.
    const boost::json::object& envelope = stored->get_object();
    const std::optional<SecretKey> secret = _keys.GetOrCreateKey(_keyName);
    const std::optional<Bytes> nonce = FromBase64(envelope.at("nonce").get_string());
    std::optional<Bytes> sealed = FromBase64(envelope.at("data").get_string());
    std::optional<std::string> plain;
    // A missing key, bad base64 and a failed tag all leave the text empty and so share the one
    // warning below.
    if (secret && nonce && sealed)
        plain = Open(*secret, *nonce, AssociatedData(key), std::move(*sealed));
    if (!plain) {
        Log::Warning("ProtectedStorage: the record \"" + std::string(key) +
                     "\" cannot be opened (changed, or sealed under another key); treated as absent");
        return std::nullopt;
    }
    std::optional<boost::json::value> record = JsonRecord::ParseValue(*plain);
    // The text is wiped whether or not it parsed; the parsed value itself goes to the caller.
    OPENSSL_cleanse(plain->data(), plain->size());
    if (!record)
        Log::Warning("ProtectedStorage: the record \"" + std::string(key) + "\" holds no JSON; treated as absent");
    return record;
}

// Needs no key, so a record that no longer opens can still be removed.
bool ProtectedStorage::Remove(std::string_view key) { return _inner.Remove(key); }

void ProtectedStorage::OnRecordUnreadable(std::string_view key, std::string_view error)
{
    _inner.OnRecordUnreadable(key, error);
}

} // namespace qel
