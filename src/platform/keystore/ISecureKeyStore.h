#pragma once

#include "platform/keystore/SecretKey.h"

#include <optional>
#include <string_view>

namespace qel {

// The platform's store of the keys that protect saved credentials. A key is named by the
// caller and made on first use; later calls give the same key for as long as the store keeps
// it. Main thread only.
class ISecureKeyStore {
public:
    virtual ~ISecureKeyStore() = default;

    // The key named `name`, made when the store has none. None when the store cannot give a
    // key (the caller must then neither save nor read protected data).
    virtual std::optional<SecretKey> GetOrCreateKey(std::string_view name) = 0;
};

} // namespace qel
