#pragma once

#include <functional>
#include <string_view>

namespace qel {

class EmoteItem;

// The emote items a battle may show, by id. The emote controller's list belongs to the
// collection, which sits above the battle client: it installs its look-up at start. Until then
// (a battle host without the collection) an id names the catalogue's emote item. Items belong
// to the catalogue. Process-wide, main thread only.
class EmoteCatalogue {
public:
    using Finder = std::function<const EmoteItem*(std::string_view id)>;

    // The item of `id`, or null when it is not known.
    static const EmoteItem* Find(std::string_view id);
    // Empty: the catalogue again.
    static void SetFinder(Finder finder);

private:
    static inline Finder _finder;
};

} // namespace qel
