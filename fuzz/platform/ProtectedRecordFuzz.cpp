// Saved credential records are read from files anyone with the user's rights may change:
// reading any text must give a record or none, never crash; a record read once reads the same
// again (a plain record has been sealed in between), and a sealed record never opens once
// changed.
#include "foundation/json/JsonRecord.h"
#include "foundation/storage/DictionaryStorage.h"
#include "platform/keystore/ISecureKeyStore.h"
#include "platform/records/ProtectedStorage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class FixedKeyStore final : public qel::ISecureKeyStore {
public:
    std::optional<qel::SecretKey> GetOrCreateKey(std::string_view) override
    {
        qel::SecretKey::Bytes bytes{};
        bytes.fill(0x5a);
        return qel::SecretKey(bytes);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qel::DictionaryStorage::Map map;
    map["auth"] = std::string(reinterpret_cast<const char*>(data), size);
    qel::DictionaryStorage inner(map);
    FixedKeyStore keys;
    qel::ProtectedStorage storage(inner, keys);
    const std::optional<boost::json::value> first = storage.Load("auth");
    if (!first)
        return 0;
    const std::optional<boost::json::value> again = storage.Load("auth");
    if (!again || *again != *first)
        std::abort();
    // Sealed now: one changed character of the stored text must not open.
    std::string stored = map["auth"];
    const std::size_t at = stored.find("\"data\":\"");
    if (at == std::string::npos)
        std::abort();
    char& c = stored[at + 8];
    c = c == 'A' ? 'B' : 'A';
    map["auth"] = stored;
    if (storage.Load("auth"))
        std::abort();
    return 0;
}
