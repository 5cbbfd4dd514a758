#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The named draw layers, bottom to top. The default list is "Default", "AboveBoard",
// "Windows", "AboveAll", "FloatingText"; a host may replace it from its project settings before
// anything draws. Owned by the Engine; main thread only.
class SortingLayers {
public:
    SortingLayers();

    // Replaces the list; an empty list keeps "Default" alone. Duplicate names keep the first.
    void SetLayers(std::vector<std::string> bottomToTop);
    const std::vector<std::string>& Layers() const { return _layers; }

    // The position of the named layer (0 at the bottom); an unknown name counts as "Default"
    // (or 0 when "Default" is not listed).
    std::int32_t IndexOf(std::string_view name) const;

private:
    std::vector<std::string> _layers;
};

} // namespace qel
