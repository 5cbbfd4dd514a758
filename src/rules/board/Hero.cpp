/*
 * Builds a hero with its parts and applies damage, healing and deck changes to it. With a board,
 * construction ends by registering the hero, its towers and its table quarters. Damage and forced
 * health updates both lead to Die at 0 or below, which leaves it to the board to decide whether
 * the game is over.
 */
#include "rules/board/Hero.h"

#include "rules/cards/AurasManager.h"
#include "rules/board/Board.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/GameInfo.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/ManaPool.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

// Called from the constructor's initializer list, so a missing deck or configuration throws before
// any entity is registered.
std::shared_ptr<const ManaPoolData> Hero::CheckedManaTable(const PlayerData& playerData)
{
    if (playerData.Deck() == nullptr)
        throw std::invalid_argument("Hero: the player data has no deck");
    GameInfo* info = GameInfo::Current();
    if (info == nullptr)
        throw std::logic_error("Hero: GameInfo is not set");
    return info->manaPoolData;
}

Hero::Hero(Board* playerBoard, const PlayerData& playerData, CardSide playerSide)
    : GameEntity(StaticKind),
      _hand(this),
      _playerBoard(playerBoard),
      _playerData(playerData),
      _deck(playerData.Deck()),
      _side(playerSide),
      _manaPool(CheckedManaTable(playerData), *this)
{
    if (_playerBoard != nullptr) {
        _aurasManager.emplace(*this);
        PrepareEntities();
    }
}

Hero::~Hero() = default;

void Hero::PrepareEntities()
{
    // The hero is its own owner: Init asks it for PlayerBoard, so _playerBoard must be set by now.
    Init(this, CardLocation(CardPosition::HeroCastle, _side, CardType::Hero, CardLocation::CASTLE_INDEX));
    _towerLeft.Init(this, CardLocation(CardPosition::TableLeft, _side, CardType::Tower, CardLocation::TOWER_INDEX));
    _towerRight.Init(this, CardLocation(CardPosition::TableRight, _side, CardType::Tower, CardLocation::TOWER_INDEX));
    _tableLeft.Init(this, CardLocation(CardPosition::TableLeft, _side, CardType::Table, -1));
    _tableRight.Init(this, CardLocation(CardPosition::TableRight, _side, CardType::Table, -1));
}

int Hero::ReceiveDamage(int damageAmount, DamageType)
{
    // A hit of 5 on 3 health leaves -2 and returns 5, not the 3 that were left. The event goes out
    // before the death check, so its handlers see the lowered health, and a change they make to it
    // counts in the check.
    Health -= damageAmount;
    if (_playerBoard != nullptr)
        _playerBoard->HandleBattleEvent({BattleEventType::DamageReceived, this});
    if (Health <= 0)
        Die();
    return damageAmount;
}

int Hero::ForceUpdateHealth(int healthUpdate)
{
    // The update is signed and capped above only: 24 plus 3 gives 25, yet 3 is returned. Unlike
    // ReceiveDamage, no event is raised here.
    Health = std::min(Health + healthUpdate, MaxHealth);
    if (Health <= 0)
        Die();
    return healthUpdate;
}

void Hero::Heal(int healAmount)
{
    Health = std::min(Health + healAmount, MaxHealth);
}

void Hero::Die()
{
    // A hero without a board keeps its health at 0 or below and nothing else happens. No flag
    // marks the death, so a further hit at that health comes here again.
    if (_playerBoard == nullptr)
        return;
    _playerBoard->LogMessage("Hero died.", Log::Severity::Debug);
    _playerBoard->CheckGameEnd();
}

void Hero::UpdateMaxHealthAndAttack()
{
    MaxHealth = STARTING_HEALTH;
    Health = STARTING_HEALTH;
    Attack = STARTING_ATTACK;
}

void Hero::SetDeck(std::shared_ptr<DeckCardList> deck)
{
    if (deck == nullptr)
        throw std::invalid_argument("Hero: null deck");
    _deck = std::move(deck);
    UpdateMaxHealthAndAttack();
}

std::string Hero::ToString() const
{
    return "(Hero Side=" + std::string(qel::ToString(_side)) + " NetworkId=" + NetworkId() + ")";
}

}  // namespace qel
