/*
 * Fills a key from OpenSSL's random generator and wipes it with OPENSSL_cleanse, which
 * optimisation does not remove.
 */
#include "platform/keystore/SecretKey.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace qel {

SecretKey::~SecretKey() { OPENSSL_cleanse(_bytes.data(), _bytes.size()); }

bool SecretKey::Generate(SecretKey& key)
{
    return RAND_bytes(key._bytes.data(), static_cast<int>(key._bytes.size())) == 1;
}

} // namespace qel
