#pragma once

#include "rules/board/GameEntity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class Aura;
class AurasManager;
class CardDescription;
struct CardAbility;

// One copy of a catalogue card in a battle: in a deck, a hand, on the table or in the
// graveyard. Its numbers are computed on demand from the description, its own fields and the
// auras of its side. Made with std::make_shared (card lists share cards; the board keeps every
// registered card alive until it is destroyed). The description is owned by the catalogue,
// which outlives every battle.
class Card final : public GameEntity, public std::enable_shared_from_this<Card> {
public:
    // Bit flags.
    enum class Status : std::int32_t {
        None = 0,
        HiddenFromOpponent = 1,
        DivineShield = 2,
        Taunt = 4,
        Enrage = 8,
        Initiative = 16,
        Silence = 32,
        HeavyArmor = 64,
        MagicImmune = 128,
        CantAttackMinion = 256,
        CantAttackPlayer = 512,
        WeakenAttack = 1024,
        WeakenHealth = 2048,
    };
    static constexpr Status NegativeStatuses = static_cast<Status>(1024 | 2048);
    // HiddenFromOpponent, Taunt, WeakenAttack, WeakenHealth: kept by Dispel.
    static constexpr Status NonDispellable = static_cast<Status>(1 | 4 | 1024 | 2048);

    explicit Card(const CardDescription& description);

    static constexpr EntityKind StaticKind = EntityKind::Card;

    std::string_view TypeName() const override { return "Card"; }
    const CardDescription* Description() const { return _description; }

    // Resets health, maxHealth and maxActionsInRound from the description.
    void Initialize();

    int CurrentHealth() const { return health; }
    int CurrentMaxHealth() const;
    int CurrentAttack() const;
    int ManaCost() const;
    bool AttackOnlyOnTurnEnd() const;
    // Not a summon and the description is a spell.
    bool IsSpell() const;
    // On a board: Value + GetUseCounts() x HardeningValue.
    int GetAbilityValue(const CardAbility& cardAbility) const;
    // Earlier plays of this description by the owner in this battle; 0 off a board.
    int GetUseCounts() const;
    bool HaveActionsInRound() const { return actionsInRound < maxActionsInRound; }

    // Runs the handlers of exactly that value first (also when already set), then false when
    // every bit was set already, else sets them and true.
    bool AddStatus(Status newStatus);
    void RemoveStatus(Status status);
    bool HasStatus(Status status) const;

    bool AddToBonusAttack(int value);
    bool AddToBonusHealth(int value);
    bool Heal(int value);
    void SetRageAttack(int value) { rageAttack = value; }
    void SetReceivedDamageIncrease(int value) { receivedDamageIncrease = value; }
    bool SetMaxActionsInRound(int value);
    void SetIsSummon() { isSummon = true; }
    void IncreaseActionsInRound() { ++actionsInRound; }
    void ApplyWeakenAttack(int value);
    void ApplyWeakenMaxHealth(int value);
    void NotifyAuraAdded(const Aura& aura);
    void NotifyAuraRemoved(const Aura& aura);

    int ReceiveDamage(int damageAmount, DamageType damageSource) override;
    int ForceUpdateHealth(int healthUpdate) override;
    // Marks the card dying and queues its death abilities and its die action (main queue);
    // the die action later takes it off the table. Nothing on a dying card.
    void Die();
    // Position Graveyard, auras removed, CardRemovedFromBoard raised.
    void RemoveFromBoard();
    // Clears bonuses and dispellable statuses and removes the auras the card carries.
    void Dispel();
    void DispelAuras();
    // Queues a table position update (main queue).
    void Taunt();
    // Queues one attack (hold queue) per attack left this round.
    void Attack();
    void HandleEndTurn() { actionsInRound = 0; }

    // The description's text filled with this card's current ability values.
    std::string FormatDescription() const;
    std::string ToString() const override;
    // Writes every battle field (including description, location and network id) into `card`;
    // its owner, view and status handlers stay its own.
    void CopyTo(Card& card) const;

    int health = 0;
    int maxHealth = 0;
    int bonusHealth = 0;
    int weakenAttack = 0;
    int bonusAttack = 0;
    int enrageAttack = 0;
    int rageAttack = 0;
    int receivedDamageIncrease = 0;  // heavy-armour percentage
    int actionsInRound = 0;
    int maxActionsInRound = 1;
    bool isSummon = false;
    bool isDieing = false;
    Status statuses = Status::None;

private:
    struct StatusHandlers;  // what AddStatus runs per status: Silence dispels, Taunt reorders

    // Health gain, capped at CurrentMaxHealth; never kills.
    void AddToHealth(int add);
    // Vector of the applyOnCast, applyOnDeath, applyOnAttackTarget values as they are now.
    std::vector<int> CurrentAbilityValues() const;
    // The auras manager of the own side; null off a board. On a board a location side of Any
    // is a failure (std::logic_error).
    AurasManager* OwnSideAuras() const;
    // CurrentMaxHealth with the own side's auras already looked up.
    int MaxHealthWith(const AurasManager* auras) const;
    bool OnTable() const;

    const CardDescription* _description;
};

constexpr Card::Status operator|(Card::Status a, Card::Status b)
{
    return static_cast<Card::Status>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Card::Status operator&(Card::Status a, Card::Status b)
{
    return static_cast<Card::Status>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr Card::Status operator~(Card::Status a)
{
    return static_cast<Card::Status>(~static_cast<std::int32_t>(a));
}
constexpr Card::Status& operator|=(Card::Status& a, Card::Status b) { return a = a | b; }
constexpr Card::Status& operator&=(Card::Status& a, Card::Status b) { return a = a & b; }

// The name of one flag ("DivineShield"); empty for combinations.
std::string_view ToString(Card::Status status);

}  // namespace qel
