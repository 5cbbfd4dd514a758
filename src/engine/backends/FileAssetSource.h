#pragma once

#include "engine/backends/IAssetSource.h"

#include <filesystem>

namespace qel {

// Text assets as files under a root folder (the client's data/). Paths that IsSafePath refuses
// read as none.
class FileAssetSource final : public IAssetSource {
public:
    explicit FileAssetSource(std::filesystem::path root);
    std::optional<std::string> ReadText(std::string_view path) const override;

private:
    std::filesystem::path _root;
};

} // namespace qel
