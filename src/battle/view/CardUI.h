#pragma once

#include "battle/view/GameEntityUI.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace qel {

class Card;

// The battle view of one card, as its layouts and flights move it: where it is in its life on
// screen (CardState) and its pose. The card's faces and their redraw build on this. Card views
// come from the board view's pool; main thread only.
class CardUI : public GameEntityUI {
public:
    static constexpr std::int32_t SORT_ORDER_ANIM = 1100;
    static constexpr std::int32_t SORT_ORDER_QUEUE = 1200;
    static constexpr std::int32_t SORT_ORDER_DRAW = 1300;
    static constexpr std::int32_t SORT_ORDER_PLAY = 1400;

    enum class State : std::int32_t { None = 0, Draw = 1, Hand = 2, Select = 3, Played = 4 };

    Card* AttachedCard() const;
    State CardState() const { return _cardState; }
    void SetCardState(State state) { _cardState = state; }
    // Local position, rotation (Euler degrees) and scale, in that order.
    void SetLocalPosition(glm::vec3 position, glm::vec3 rotation, glm::vec3 scale);
    std::string ToString() const override;

private:
    State _cardState = State::None;
};

} // namespace qel
