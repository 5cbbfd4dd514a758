#pragma once

#include "platform/keystore/ISecureKeyStore.h"

#include <map>
#include <string>

namespace qel {

// Keys in memory for tests: made on first use, kept for the life of the store.
class MemoryKeyStore final : public ISecureKeyStore {
public:
    std::optional<SecretKey> GetOrCreateKey(std::string_view name) override
    {
        auto it = _keys.find(std::string(name));
        if (it == _keys.end()) {
            SecretKey key;
            if (!SecretKey::Generate(key))
                return std::nullopt;
            it = _keys.emplace(std::string(name), key).first;
        }
        return it->second;
    }

private:
    std::map<std::string, SecretKey> _keys;
};

} // namespace qel
