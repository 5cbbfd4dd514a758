// Saved credential records are read from files anyone with the user's rights may change:
// reading any record must give a record or none, never crash; a record read once reads the
// same again (a plain record has been sealed in between; doubles aside), and a sealed record
// never opens once changed.
#include "foundation/json/JsonRecord.h"
#include "foundation/storage/DictionaryStorage.h"
#include "platform/keystore/ISecureKeyStore.h"
#include "platform/records/ProtectedStorage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Boost.JSON 1.81 does not read every double back bit for bit; records hold texts and integers.
bool HasDouble(const boost::json::value& v)
{
    if (v.is_double())
        return true;
    if (const auto* a = v.if_array()) {
        for (const auto& e : *a)
            if (HasDouble(e))
                return true;
    }
    if (const auto* o = v.if_object()) {
        for (const auto& e : *o)
            if (HasDouble(e.value()))
                return true;
    }
    return false;
}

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
    // The file storage reads the file's JSON (and refuses anything else) before this layer.
    const std::optional<boost::json::value> input =
        qel::JsonRecord::ParseValue(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!input)
        return 0;
    qel::DictionaryStorage::Map map;
    map["auth"] = qel::JsonRecord::Serialize(*input);
    qel::DictionaryStorage inner(map);
    FixedKeyStore keys;
    qel::ProtectedStorage storage(inner, keys);
    const std::optional<boost::json::value> first = storage.Load("auth");
    if (!first)
        return 0;
    const std::optional<boost::json::value> again = storage.Load("auth");
    if (!again || again->kind() != first->kind() || (!HasDouble(*first) && *again != *first))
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
