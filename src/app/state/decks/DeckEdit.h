#pragma once

#include <memory>

namespace qel {

class IDeck;

// Bus request to open the deck editor on a deck.
struct DeckEdit {
    std::shared_ptr<IDeck> deck;
};

} // namespace qel
