/*
 * Keeps the layer names in a vector whose index is the draw position, so a lookup is a linear
 * search from the bottom.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace qel {

SortingLayers::SortingLayers() : _layers{"Default", "AboveBoard", "Windows", "AboveAll", "FloatingText"} {}

void SortingLayers::SetLayers(std::vector<std::string> bottomToTop)
{
    _layers.clear();
    for (std::string& name : bottomToTop)
        if (std::find(_layers.begin(), _layers.end(), name) == _layers.end())
            _layers.push_back(std::move(name));
    if (_layers.empty())
        _layers.push_back("Default");
}

std::int32_t SortingLayers::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i] == name)
            return static_cast<std::int32_t>(i);
    // This test ends the recursion: when "Default" itself is not listed, the second call falls
    // through to 0.
    if (name != "Default")
        return IndexOf("Default");
    return 0;
}

} // namespace qel
