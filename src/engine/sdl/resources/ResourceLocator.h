#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qel {

// Finds the file behind a resource path ("UI/cursor_default", "Sounds/drawCard") under the
// client's data folder: <data>/resources/<path><extension>, trying the extensions of the kind
// in order (a path that already ends in one of them is taken as it is). Paths that
// IAssetSource::IsSafePath refuses resolve to nothing. The first miss of each path writes one
// engine warning "Resource not found: <path>"; later misses stay quiet, so a missing resource
// loads as empty without flooding the log. Main thread only.
class ResourceLocator {
public:
    // `dataRoot`: the data folder ("data" under the working directory in the client and tests).
    explicit ResourceLocator(std::filesystem::path dataRoot = "data");

    const std::filesystem::path& DataRoot() const { return _dataRoot; }
    std::filesystem::path ResourcesRoot() const { return _dataRoot / "resources"; }

    std::optional<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions);
    // The same without the warning: for probing several places.
    std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions) const;
    // Writes the one warning for a path that loaded as empty for another reason (a broken file).
    void WarnMissing(std::string_view path, std::string_view reason = {});

private:
    std::filesystem::path _dataRoot;
    std::set<std::string, std::less<>> _warned;
};

} // namespace qel
