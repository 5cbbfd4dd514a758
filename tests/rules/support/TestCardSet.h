#pragma once

// A small card set of the real ability kinds for the battle tests, installed as the catalogue
// (and its mana table as the game configuration) for the lifetime of the object.

#include "rules/CardDescription.h"
#include "rules/GameInfo.h"
#include "rules/ManaPoolData.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

class TestCardSet {
public:
    TestCardSet();
    ~TestCardSet();
    TestCardSet(const TestCardSet&) = delete;
    TestCardSet& operator=(const TestCardSet&) = delete;

    // The ids a deck may hold (obtainable, costing mana), in catalogue order.
    const std::vector<std::string>& Playable() const { return _playable; }

private:
    std::vector<std::shared_ptr<DataObject>> _objects;
    std::vector<std::string> _playable;
    std::shared_ptr<ManaPoolData> _mana;
    GameInfo _info;
};

}  // namespace qel::test
