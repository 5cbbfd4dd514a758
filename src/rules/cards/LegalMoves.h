#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace qel {

class Card;
class GameEntity;
class Hero;

// The plays a hero can make in the current state, computed once and shared by every player
// that searches for a move (the bots, the random battle driver). Cards come in hand order. A
// card whose aiming slot needs a chosen target is listed once per accepted target, in the
// order of the candidates given; any other playable card once, with no target (it accepts any
// place). Board entities stay owned by the board; the list is valid until the state changes.
class LegalMoves {
public:
    struct Play {
        Card* card = nullptr;
        GameEntity* target = nullptr;  // null: the play takes no chosen target
        bool anyTarget = false;        // the card takes no chosen target: any place will do
    };

    // Fills the list for `hero`'s hand, trying `candidates` as targets (a null candidate is
    // "no target"). Reuses the list's storage.
    void Find(Hero& hero, std::span<GameEntity* const> candidates);
    // The same search stopped after the first card in hand order that has a play (that card's
    // plays listed): whether there is any play. FinishFind then lists the rest, so that the
    // list is Find's; a caller that needs only whether there is a play skips the rest. The
    // hero and the candidates must stay as they are until FinishFind. After Find, or once
    // finished, FinishFind has nothing left to list.
    bool FindFirst(Hero& hero, std::span<GameEntity* const> candidates);
    void FinishFind();

    const std::vector<Play>& Plays() const { return _plays; }
    bool Empty() const { return _plays.empty(); }
    // Whether playing `card` at `target` is among the plays.
    bool Allows(const Card& card, const GameEntity* target) const;

private:
    // Searches the hand from card `next` on; with `stopAtPlay`, stops after the first card
    // that adds a play. Returns the card to go on from (the hand's size when done).
    std::size_t Search(std::size_t next, bool stopAtPlay);
    // Lists the plays of one card of the hand.
    void AddPlays(Card& card);

    std::vector<Play> _plays;
    Hero* _hero = nullptr;                        // of the search under way
    std::span<GameEntity* const> _candidates;     // of the search under way
    std::size_t _next = 0;                        // the card FinishFind goes on from
};

} // namespace qel
