#pragma once

#include "platform/keystore/ISecureKeyStore.h"

#include <filesystem>

namespace qel {

// The desktop key store: one file of 32 random bytes per key name in a private folder (mode
// 0700), each file readable and writable by its owner only (mode 0600). This protects the keys
// from other users of the machine, not from the user's own programs: it is weaker than a
// hardware-backed store.
//
// A key file is opened without following links and must be a regular file of the running
// user; looser permissions are tightened (with a warning). A missing key, or a file in its
// place that cannot be a key (a link, a socket, not a regular file, the wrong size), is
// replaced by a new one, which leaves the data it protected unreadable; a key file that merely
// cannot be read now is left as it is and no key is given. A new key never replaces one that
// another client made at the same time: both then use the first. Main thread only.
class FileKeyStore final : public ISecureKeyStore {
public:
    // Keys in `directory` (made when missing).
    explicit FileKeyStore(std::filesystem::path directory);

    // The default folder: "keys" in the persistent data folder.
    static std::filesystem::path DefaultDirectory();

    std::optional<SecretKey> GetOrCreateKey(std::string_view name) override;

    // The key file of `name`; empty for a name that is not [A-Za-z0-9_-]{1,64}.
    std::filesystem::path PathOf(std::string_view name) const;

private:
    bool PrepareDirectory() const;
    // Missing: no file; Read: `key` holds it; Unusable: what is there is not a key (a link, a
    // socket, not a regular file of this user, the wrong size); Unavailable: it could not be
    // read now (no descriptors left, an input error, no permission), so it may still be a good
    // key.
    enum class ReadOutcome { Missing, Read, Unusable, Unavailable };
    ReadOutcome ReadKey(const std::filesystem::path& path, SecretKey& key) const;
    enum class WriteOutcome { Written, Exists, Failed };
    // Writes `key` as the key file `path`: over the file there when `replace`, else only when
    // none exists (Exists: another process made one first).
    WriteOutcome WriteKey(const std::filesystem::path& path, const SecretKey& key, bool replace) const;

    std::filesystem::path _directory;
};

} // namespace qel
