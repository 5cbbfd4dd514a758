#pragma once

#include "rules/cards/CardList.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qel {

class CardDescription;

// The catalogue's cards as the rules and deck screens see them.
class AvailableCards {
public:
    // Null when unknown. One lookup table is kept per catalogue set-up for the life of the
    // process, so no reader ever holds a freed table.
    static const CardDescription* GetCard(std::string_view id);
    // New cards, in catalogue order, of every card that costs mana and is obtainable in game.
    static std::unique_ptr<CardList> GetPlayableCards();
    // The descriptions of those cards, in the same order, with no cards made.
    static std::vector<const CardDescription*> GetPlayableDescriptions();
};

}  // namespace qel
