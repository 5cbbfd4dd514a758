#pragma once

#include "engine/backends/IAssetSource.h"

#include <map>
#include <string>

namespace qel {

// Text assets held in memory, for tests and generated content. The default asset source of an
// engine made without one (empty).
class MemoryAssetSource final : public IAssetSource {
public:
    void Set(std::string path, std::string text) { _assets[std::move(path)] = std::move(text); }
    std::optional<std::string> ReadText(std::string_view path) const override;

private:
    std::map<std::string, std::string, std::less<>> _assets;
};

} // namespace qel
