#pragma once

#include <memory>

namespace qel {

class Hero;
class ManaPoolData;
class Turn;

// A player's mana: what is available now and its cap, grown at each turn start from the
// authored table.
class ManaPool {
public:
    ManaPool(std::shared_ptr<const ManaPoolData> manaPoolData, Hero& hero);  // hero owns this

    // Null when the host gave no table.
    const ManaPoolData* Data() const { return data.get(); }
    int CurrentMana() const { return currentMana; }
    // Stores min(value, MaximumMana); raises ManaChanged when the stored value changed.
    void SetCurrentMana(int value);
    int MaximumMana() const { return maximumMana; }
    void SetMaximumMana(int value) { maximumMana = value; }

    // The round's gains; the second mover also gets the bonus columns.
    void AddManaForNewTurn(const Turn& turn);
    bool HaveEnoughMana(int amount) const { return currentMana >= amount; }
    void UseMana(int amount) { SetCurrentMana(currentMana - amount); }

private:
    std::shared_ptr<const ManaPoolData> data;
    int currentMana = 0;
    Hero* _hero;
    int maximumMana = 0;
};

}  // namespace qel
