#pragma once

#include "foundation/storage/ILocalStorage.h"

#include <filesystem>
#include <string>

namespace qel {

// One file per key: <directory>/<prefix><key>.cgd holding indented JSON. A record is replaced
// by writing a temporary file, flushing it to disk and renaming it over the old one, so an
// interrupted save leaves the previous record readable. Keys holding a path separator, ".."
// or a NUL are refused.
class FilesystemStorage final : public ILocalStorage {
public:
    // The persistent data folder; prefix "editor_" in editor runs (never in this program).
    FilesystemStorage();
    FilesystemStorage(std::filesystem::path directory, std::string prefix);

    bool Save(std::string_view key, const boost::json::value* data) override;
    std::optional<boost::json::value> Load(std::string_view key) override;
    bool Remove(std::string_view key) override;
    void OnRecordUnreadable(std::string_view key, std::string_view error) override;

    // The record file of `key`, empty for a refused key.
    std::filesystem::path PathOf(std::string_view key) const;
    static bool IsValidKey(std::string_view key);

private:
    std::filesystem::path _directory;
    std::string _prefix;
};

} // namespace qel
