#pragma once

#include "rules/cards/Aura.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qel {

class Board;
class Card;
class DeckCardList;
class GameEntity;
class Hero;

// Snapshots of a board: taken and restored around a tried move, and read by the bots' emote
// reactions. Snapshot objects come from one process-wide pool. Board thread only.
class BoardStateStack {
public:
    struct HeroState {
        HeroState();
        ~HeroState();
        void Fill(const Hero& hero);
        void Restore(Hero& hero) const;
        // Drops every reference into the live hero; the detached copies stay for reuse.
        void Release();

        std::unique_ptr<DeckCardList> PlayerDeck;  // the same cards as the hero's deck
        std::vector<std::shared_ptr<Card>> PlayerDeckState;  // detached copies of their fields
        std::vector<std::shared_ptr<Card>> PlayerHand;
        std::vector<Aura> PlayerAuras;
        int Hp = 0;
        int Mana = 0;
        int MaxMana = 0;
        int TowerLeftHp = 0;
        int TowerRightHp = 0;
    };

    struct BoardState {
        void Fill(Board& board);
        // Puts the saved state back onto the board it was taken from.
        void Restore() const;
        // Before the snapshot goes back to the shared pool, which outlives the board: no
        // pooled snapshot keeps a board's cards alive or points into a destroyed board.
        void Release();

        Board* board = nullptr;  // not owned
        std::int64_t Seed = 0;
        std::vector<GameEntity*> Entities;
        // Per entity, a detached copy of a card's battle fields; null for other entities.
        std::vector<std::shared_ptr<Card>> EntitiesStates;
        // The table list in arrival order, so a restore leaves the line order as it was.
        std::vector<Card*> TableCards;
        HeroState H1State;
        HeroState H2State;
    };

    explicit BoardStateStack(Board& board);  // the board outlives the stack
    BoardStateStack(const BoardStateStack&) = delete;
    BoardStateStack& operator=(const BoardStateStack&) = delete;
    ~BoardStateStack();

    void PushState();
    // Restores the newest snapshot and drops it; nothing on an empty stack.
    void PopState();
    std::size_t Count() const { return _states.size(); }

private:
    Board* _board;
    std::vector<std::unique_ptr<BoardState>> _states;
};

}  // namespace qel
