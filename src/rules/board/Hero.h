#pragma once

#include "rules/board/GameEntity.h"
#include "rules/board/ManaPool.h"
#include "rules/board/PlayerData.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/cards/AurasManager.h"
#include "rules/cards/HandCardList.h"

#include <memory>
#include <optional>
#include <string>

namespace qel {

class Board;
class DeckCardList;

// One player's castle, holding that player's battle state: health, mana, hand, deck, towers,
// table quarters and the auras of the side. Made by the board; owns its towers, table
// entities, hand, mana pool and auras manager, all held in the hero itself.
class Hero final : public GameEntity {
public:
    static constexpr int STARTING_HEALTH = 25;
    static constexpr int STARTING_ATTACK = 4;

    // With a board, also makes the auras manager and registers the hero's five entities
    // (castle, left tower, right tower, left table, right table). Needs GameInfo::Current()
    // for the mana table. A player data without a deck is a failure (std::invalid_argument).
    Hero(Board* playerBoard, const PlayerData& playerData, CardSide playerSide);
    ~Hero() override;

    static constexpr EntityKind StaticKind = EntityKind::Hero;

    std::string_view TypeName() const override { return "Hero"; }

    // Subtracts the whole amount (no floor), raises DamageReceived, dies at 0 or below.
    int ReceiveDamage(int damageAmount, DamageType damageSource) override;
    int ForceUpdateHealth(int healthUpdate) override;
    // Capped at MaxHealth; never kills.
    void Heal(int healAmount);
    // Logs "Hero died." and asks the board to check the game end.
    void Die();
    void UpdateMaxHealthAndAttack();
    // "(Hero Side=" + side + " NetworkId=" + id + ")"
    std::string ToString() const override;

    CardSide Side() const { return _side; }
    Board* PlayerBoard() const { return _playerBoard; }
    const PlayerData& GetPlayerData() const { return _playerData; }
    const std::string& Name() const { return _playerData.Name(); }

    ManaPool& GetManaPool() const { return _manaPool; }
    // Null on a hero built without a board.
    AurasManager* GetAurasManager() const { return _aurasManager ? &*_aurasManager : nullptr; }
    DeckCardList& Deck() const { return *_deck; }
    const std::shared_ptr<DeckCardList>& DeckPtr() const { return _deck; }
    // Also resets health and attack to the starting values. A null deck is refused.
    void SetDeck(std::shared_ptr<DeckCardList> deck);
    HandCardList& AttachedHand() const { return _hand; }

    Tower* TowerLeft() const { return &_towerLeft; }
    Tower* TowerRight() const { return &_towerRight; }
    TableEntity* TableLeft() const { return &_tableLeft; }
    TableEntity* TableRight() const { return &_tableRight; }

    int MaxHealth = STARTING_HEALTH;
    int Health = STARTING_HEALTH;
    int Attack = STARTING_ATTACK;
    // Index into Turn::TURN_TIME_STEPS: raised by idle turns, reset by a move.
    int turnTimeIndex = 0;

private:
    void PrepareEntities();
    // The mana table of GameInfo::Current(), after the checks the constructor promises.
    static std::shared_ptr<const ManaPoolData> CheckedManaTable(const PlayerData& playerData);

    // Mutable: the accessors hand out the parts of a const hero, as when they were held apart.
    mutable HandCardList _hand;
    Board* _playerBoard;  // owns this hero
    PlayerData _playerData;
    std::shared_ptr<DeckCardList> _deck;  // shared with the player data
    CardSide _side;
    mutable ManaPool _manaPool;
    mutable Tower _towerLeft;
    mutable Tower _towerRight;
    mutable TableEntity _tableLeft;
    mutable TableEntity _tableRight;
    mutable std::optional<AurasManager> _aurasManager;  // with a board only
};

}  // namespace qel
