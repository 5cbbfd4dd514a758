#pragma once

#include "foundation/storage/ILocalStorage.h"

#include <string>
#include <string_view>

namespace qel {

class ISecureKeyStore;

// Records that hold credentials, kept encrypted and authenticated in front of a plain record
// storage: same keys, one stored record per key. The record's JSON text is sealed with
// AES-256-GCM under a key of the platform's secure key store, with a fresh random nonce for
// every save and the record's key bound in as associated data (a sealed record moved under
// another key does not open). What the inner storage keeps is an envelope
//   {"protected": "aes-256-gcm", "nonce": <base64>, "data": <base64 of ciphertext + tag>}
// which shows nothing of the record.
//
// Reading: an envelope that does not open (changed bytes, another key, a damaged form) is
// reported by a warning and treated as no record. A record in plain form (written before the
// records were protected) is accepted and at once written back protected. Without a key from
// the store nothing is saved and only plain records are read (and not rewritten).
//
// Borrows both stores; they must outlive it. Main thread only, like the stores.
class ProtectedStorage final : public ILocalStorage {
public:
    // `keyName` names the store's key that protects these records.
    ProtectedStorage(ILocalStorage& inner, ISecureKeyStore& keys, std::string keyName = "records");

    bool Save(std::string_view key, const boost::json::value* data) override;
    std::optional<boost::json::value> Load(std::string_view key) override;
    bool Remove(std::string_view key) override;
    void OnRecordUnreadable(std::string_view key, std::string_view error) override;

    // Whether `stored` is a sealed envelope (as the inner storage holds it).
    static bool IsEnvelope(const boost::json::value& stored);

    // The registry's local storage behind the registry's key store. When the registry has no
    // ISecureKeyStore, the desktop file store in the persistent data folder is registered first.
    static ProtectedStorage FromRegistry();

private:
    ILocalStorage& _inner;  // borrowed
    ISecureKeyStore& _keys; // borrowed
    std::string _keyName;
};

} // namespace qel
