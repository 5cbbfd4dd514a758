#pragma once

#include <memory>
#include <vector>

namespace qel {

class IDeck;

// The list every deck chooser shows.
class DeckHelper {
public:
    // A new list: the server decks in list order once their service is ready, then the
    // templates not hidden once theirs is. Both services must be registered (the registry's
    // KeyNotFound otherwise).
    static std::vector<std::shared_ptr<IDeck>> GetList();
};

} // namespace qel
