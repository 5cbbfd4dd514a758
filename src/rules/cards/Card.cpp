/*
 * Carries out what happens to one card in a battle: its numbers, its damage and healing, its
 * statuses, and its death. Attack, maximum health and mana cost are not stored; they are worked
 * out from the description, the card's own fields and the auras of its side whenever they are
 * asked for. Current health is stored, so changes to it pass through one capping step, and aura
 * notices adjust it when the maximum moves. Damage that brings health to zero or below leads to
 * Die, which queues work on the board's battle queue instead of removing the card itself. Off a
 * board the card still answers with its own numbers, but queues nothing.
 */
#include "rules/cards/Card.h"

#include "rules/abilities/AbilityHelper.h"
#include "rules/actions/ApplyAttackAction.h"
#include "rules/cards/Aura.h"
#include "rules/cards/AurasManager.h"
#include "rules/board/Board.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/actions/DieAction.h"
#include "rules/board/Hero.h"
#include "rules/abilities/IAbilityExecutorProvider.h"
#include "rules/actions/UpdateCardsPositionsAction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qel {

namespace {

// Single flags in the order ToString(), the card's own text, lists them.
constexpr Card::Status kAllFlags[] = {
    Card::Status::HiddenFromOpponent, Card::Status::DivineShield,     Card::Status::Taunt,
    Card::Status::Enrage,             Card::Status::Initiative,       Card::Status::Silence,
    Card::Status::HeavyArmor,         Card::Status::MagicImmune,      Card::Status::CantAttackMinion,
    Card::Status::CantAttackPlayer,   Card::Status::WeakenAttack,     Card::Status::WeakenHealth,
};

// Die and Taunt come here only once they have a board, so a card off a board never needs a
// provider.
IAbilityExecutorProvider& Provider(Board& board)
{
    IAbilityExecutorProvider* provider = board.Env().abilityExecutorProvider;
    if (provider == nullptr)
        throw std::logic_error("Card: the board's environment has no ability executor provider");
    return *provider;
}

}  // namespace

std::string_view ToString(Card::Status status)
{
    switch (status) {
    case Card::Status::None: return "None";
    case Card::Status::HiddenFromOpponent: return "HiddenFromOpponent";
    case Card::Status::DivineShield: return "DivineShield";
    case Card::Status::Taunt: return "Taunt";
    case Card::Status::Enrage: return "Enrage";
    case Card::Status::Initiative: return "Initiative";
    case Card::Status::Silence: return "Silence";
    case Card::Status::HeavyArmor: return "HeavyArmor";
    case Card::Status::MagicImmune: return "MagicImmune";
    case Card::Status::CantAttackMinion: return "CantAttackMinion";
    case Card::Status::CantAttackPlayer: return "CantAttackPlayer";
    case Card::Status::WeakenAttack: return "WeakenAttack";
    case Card::Status::WeakenHealth: return "WeakenHealth";
    }
    return {};
}

// The same for every card, so one table instead of a list per card (cards are made per play).
struct Card::StatusHandlers {
    struct Entry {
        Status status;
        void (Card::*handler)();
    };
    // AddStatus compares by equality, so a combined value such as Taunt | Silence (4 + 32 = 36)
    // runs neither handler.
    static constexpr Entry entries[] = {{Status::Silence, &Card::Dispel}, {Status::Taunt, &Card::Taunt}};
};

Card::Card(const CardDescription& description) : GameEntity(StaticKind), _description(&description) { Initialize(); }

// Bonuses, statuses and actionsInRound keep their values, so calling this on a used card is not a
// full reset.
void Card::Initialize()
{
    health = _description->health;
    maxHealth = _description->health;
    maxActionsInRound = 1;
}

bool Card::OnTable() const { return Location().CheckPosition(CardPosition::TableAny) && Location().Position != CardPosition::Any; }

// The board is tested before the side: a card off a board may have side Any and simply gets null,
// which callers take as having no auras.
AurasManager* Card::OwnSideAuras() const
{
    const Board* board = GetBoard();
    if (board == nullptr)
        return nullptr;
    const CardSide side = Location().Side;
    if (side == CardSide::Any)
        throw std::logic_error("Card: asking the own side's auras of a card whose side is Any: " + ToString());
    return board->GetHero(side)->GetAurasManager();
}

int Card::CurrentMaxHealth() const { return MaxHealthWith(OwnSideAuras()); }

// CurrentAttack has already looked the auras up and passes them in, which saves a second lookup. A
// negative total is raised to 0: 5 + 1 with an aura sum of -8 gives 0, not -2.
int Card::MaxHealthWith(const AurasManager* auras) const
{
    int value = maxHealth + bonusHealth;
    if (auras != nullptr)
        value += auras->GetAuraValue(*this, AuraType::health_bonus);
    return std::max(value, 0);
}

int Card::CurrentAttack() const
{
    // The weakened attack replaces the description's value only as the starting point; auras and
    // bonuses still add to it.
    int value = HasStatus(Status::WeakenAttack) ? weakenAttack : static_cast<int>(_description->attack);
    const AurasManager* auras = OwnSideAuras();
    if (auras != nullptr)
        value += auras->GetAuraValue(*this, AuraType::attack_bonus);
    value += bonusAttack;
    if (HasStatus(Status::Enrage))
        value += enrageAttack;
    // Attacks are judged for every candidate target: the maximum health only matters when
    // there is a rage bonus to add.
    if (rageAttack != 0 && health < MaxHealthWith(auras))
        value += rageAttack;
    // Doubling comes after the additions, so bonuses are doubled too: attack 3, aura 1 and bonus 2
    // make 6, then 12. Moved up, it would double the base alone and give 9.
    if (HasStatus(Status::Initiative))
        value *= 2;
    return std::max(value, 0);
}

// Both reductions are subtracted before the floor: a cost of 4 with an aura of 3 and an ability
// bonus of 2 gives 0, not -1.
int Card::ManaCost() const
{
    int value = _description->manaCost;
    if (GetBoard() != nullptr) {
        if (const AurasManager* auras = OwnSideAuras())
            value -= auras->GetAuraValue(*this, AuraType::mana_cost_reduce);
        value -= AbilityHelper::CalcManaCostBonus(*this);
    }
    return std::max(value, 0);
}

bool Card::AttackOnlyOnTurnEnd() const
{
    if (const AurasManager* auras = OwnSideAuras(); auras != nullptr && auras->GetAura(*this, AuraType::delayed_attacks))
        return true;
    return _description->attacksOnlyOnTurnEnd;
}

bool Card::IsSpell() const { return !isSummon && _description->IsSpell(); }

// With Value 2, HardeningValue 1 and two earlier plays, the result is 2 + 2 x 1 = 4.
int Card::GetAbilityValue(const CardAbility& cardAbility) const
{
    if (GetBoard() == nullptr)
        return cardAbility.Value;
    return cardAbility.Value + GetUseCounts() * cardAbility.HardeningValue;
}

int Card::GetUseCounts() const
{
    const Board* board = GetBoard();
    if (board == nullptr)
        return 0;
    const CardSide side = Location().Side;
    if (side == CardSide::Any)
        throw std::logic_error("Card: asking the own side's deck of a card whose side is Any: " + ToString());
    int count = board->GetHero(side)->Deck().GetUseCount(*this);
    const CardPosition position = Location().Position;
    // A card on the table or in the graveyard leaves its own play out of the count: a deck count
    // of 3 gives 2 here, but 3 for a card in any other position. The floor keeps a count of 0 from
    // becoming -1.
    if (position == CardPosition::TableLeft || position == CardPosition::TableRight ||
        position == CardPosition::Graveyard)
        count = std::max(count - 1, 0);
    return count;
}

bool Card::AddStatus(Status newStatus)
{
    // Handlers must run before the bit is set: Silence runs Dispel, which clears Silence along
    // with the other dispellable statuses, so a bit set earlier would be lost. For the same
    // reason, silencing a silenced card returns true again.
    for (const auto& [status, handler] : StatusHandlers::entries)
        if (status == newStatus)
            (this->*handler)();
    if (HasStatus(newStatus))
        return false;
    statuses |= newStatus;
    return true;
}

void Card::RemoveStatus(Status status) { statuses &= ~status; }

// Needs every bit asked for: a card with only Taunt answers false to Taunt | Enrage. None gives
// true for any card.
bool Card::HasStatus(Status status) const { return (statuses & status) == status; }

bool Card::AddToBonusAttack(int value)
{
    bonusAttack += value;
    return true;
}

bool Card::AddToBonusHealth(int value)
{
    // The bonus goes in first because AddToHealth caps at the current maximum. A card at 5 of 5
    // given 2 ends at 7 of 7; in the other order it would stay at 5.
    bonusHealth += value;
    AddToHealth(value);
    return true;
}

bool Card::Heal(int value)
{
    AddToHealth(value);
    return true;
}

bool Card::SetMaxActionsInRound(int value)
{
    maxActionsInRound = value;
    return true;
}

// Bonuses gained so far are wiped, while later ones count on top of the new base. The status
// survives Dispel, and so does weakenAttack, which Dispel leaves alone.
void Card::ApplyWeakenAttack(int value)
{
    AddStatus(Status::WeakenAttack);
    weakenAttack = value;
    bonusAttack = 0;
    enrageAttack = 0;
    rageAttack = 0;
}

void Card::ApplyWeakenMaxHealth(int value)
{
    AddStatus(Status::WeakenHealth);
    // The new maximum and the cleared bonus must be in place before AddToHealth, which caps
    // against them. With no health aura, a card at 4 of 6 weakened to 3 goes to 7 and is cut to 3.
    maxHealth = value;
    bonusHealth = 0;
    AddToHealth(value);
}

// A negative amount lowers health, possibly below zero; nothing here checks for death, so callers
// that deal damage test health afterwards. Adding 0 only applies the cap again.
void Card::AddToHealth(int add)
{
    health += add;
    health = std::min(health, CurrentMaxHealth());
}

// The aura must already be in the manager's list, or the cap would cut the gain off again. Other
// aura types need no step here, since their values are read on demand.
void Card::NotifyAuraAdded(const Aura& aura)
{
    if (aura.GetAuraType() == AuraType::health_bonus && aura.Value() > 0)
        AddToHealth(aura.Value());
}

void Card::NotifyAuraRemoved(const Aura& aura)
{
    if (Board* board = GetBoard(); board != nullptr && Board::IsLogged(Log::Severity::Debug))
        board->LogMessage("NotifyAuraRemoved " + qel::ToString(aura.GetAuraType()) + " from " + ToString(),
                          Log::Severity::Debug);
    // Health is only cut to the new maximum, not reduced by the aura's value: losing an aura of 2,
    // a card at 7 of 7 drops to 5 of 5, but one at 3 of 7 stays at 3. The aura must have left the
    // list by now.
    if (aura.GetAuraType() == AuraType::health_bonus && aura.Value() > 0)
        health = std::min(health, CurrentMaxHealth());
}

// Heavy armour is applied first, then the shield, then health. The result is the damage after
// armour, even where it exceeds the health left, and 0 when armour or shield stopped the hit.
int Card::ReceiveDamage(int damageAmount, DamageType damageSource)
{
    Board* board = GetBoard();
    // The texts name the card, which is costly; hits are the commonest step of a battle.
    const bool logged = board != nullptr && Board::IsLogged(Log::Severity::Debug);
    int damage = damageAmount;
    if (HasStatus(Status::HeavyArmor)) {
        if (damageSource == DamageType::Minion || damageSource == DamageType::MinionAbility) {
            if (logged)
                board->LogMessage(ToString() + " has Heavy Armor and receive damage increased by " +
                                      std::to_string(receivedDamageIncrease) + " percents",
                                  Log::Severity::Debug);
            // 32-bit product (wrapping), then a division in double precision truncated toward zero.
            const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(damage) *
                                                           static_cast<std::uint32_t>(receivedDamageIncrease));
            // A hit of 7 with an increase of 50 gives 350 / 100 = 3.5, cut to 3, so 10 in all.
            damage = damage + static_cast<int>(std::trunc(static_cast<double>(product) / 100.0));
        } else if (damageSource == DamageType::Hero || damageSource == DamageType::Tower) {
            if (logged)
                board->LogMessage(ToString() + " has Heavy Armor and dont receive damage.", Log::Severity::Debug);
            // Leaves before the shield test, so a hit stopped by armour does not use up the
            // shield.
            return 0;
        }
    }
    // One shield takes a whole hit, whatever its size; a hit of 0 does not spend it.
    if (damage > 0 && HasStatus(Status::DivineShield)) {
        if (logged)
            board->LogMessage(ToString() + " absorb " + std::to_string(damage) + " damage to divine shield.",
                              Log::Severity::Debug);
        RemoveStatus(Status::DivineShield);
        return 0;
    }
    AddToHealth(-damage);
    if (logged)
        board->LogMessage(ToString() + " get " + std::to_string(damage) + " damage." + (health <= 0 ? " Dead" : ""),
                          Log::Severity::Debug);
    // Only a card that survives the hit gains enrage, by the full damage taken.
    if (health <= 0)
        Die();
    else if (HasStatus(Status::Enrage))
        enrageAttack += damage;
    return damage;
}

// Losses skip armour and shield, unlike ReceiveDamage. Gains raise the maximum as well, through
// bonusHealth, and so last until that bonus is cleared.
int Card::ForceUpdateHealth(int healthUpdate)
{
    if (healthUpdate < 0) {
        AddToHealth(healthUpdate);
        if (health <= 0)
            Die();
        else if (HasStatus(Status::Enrage))
            enrageAttack += -healthUpdate;
    } else {
        bonusHealth += healthUpdate;
        AddToHealth(healthUpdate);
    }
    return healthUpdate;
}

void Card::Die()
{
    if (isDieing)
        return;
    // Set before the death abilities run, so that a further Die call arising from them returns at
    // once and no second die action is queued.
    isDieing = true;
    Board* board = GetBoard();
    if (board == nullptr)
        return;
    CardAbility::ExecuteList(*this, _description->applyOnDeath, nullptr);
    board->BattleQueue.AddAction(Provider(*board).GetDieAction(*this), false);
}

void Card::RemoveFromBoard()
{
    // Moved first because RemoveAura judges cards by where they stand now, and so that
    // CardRemovedFromBoard listeners find the card in the graveyard.
    Location().Position = CardPosition::Graveyard;
    Board* board = GetBoard();
    if (board == nullptr)
        return;
    DispelAuras();
    board->Events.CardRemovedFromBoard.Dispatch(this);
}

void Card::Dispel()
{
    bonusAttack = 0;
    enrageAttack = 0;
    rageAttack = 0;
    receivedDamageIncrease = 0;
    bonusHealth = 0;
    maxActionsInRound = 1;
    statuses &= NonDispellable;
    // With bonusHealth gone the maximum may have dropped, so health is cut to fit: base 5, bonus 3
    // and health 7 end at 5. Auras go afterwards, and the cards they reached are capped through
    // NotifyAuraRemoved.
    AddToHealth(0);
    DispelAuras();
}

void Card::DispelAuras()
{
    if (AurasManager* auras = OwnSideAuras())
        auras->RemoveAura(*this);
}

// Does not set the status itself; AddStatus does that once this returns.
void Card::Taunt()
{
    Board* board = GetBoard();
    if (board == nullptr)
        return;
    board->BattleQueue.AddAction(Provider(*board).GetUpdateCardsPositionAction(*board), false);
}

void Card::Attack()
{
    Board* board = GetBoard();
    if (board == nullptr)
        return;
    // The loop leaves actionsInRound unchanged: with 1 action used of 2 it queues one attack, and
    // with none left it queues nothing.
    for (int i = actionsInRound; i < maxActionsInRound; ++i)
        board->BattleQueue.AddAction(
            ApplyAttackAction::For(*this, _description->applyOnAttackTarget, nullptr), true);
}

// Keep the lists, their order and the hardening rule the same as in
// CardDescription::FindAllAbilityValues, since both results fill the same text.
std::vector<int> Card::CurrentAbilityValues() const
{
    std::vector<int> values;
    for (const auto* list : {&_description->applyOnCast, &_description->applyOnDeath, &_description->applyOnAttackTarget})
        for (const CardAbility& ability : *list) {
            values.push_back(GetAbilityValue(ability));
            if (ability.HardeningValue != 0)
                values.push_back(ability.HardeningValue);
        }
    return values;
}

std::string Card::FormatDescription() const
{
    const std::vector<int> values = CurrentAbilityValues();
    return _description->FormatDescription(&values);
}

// The errors thrown by OwnSideAuras and GetUseCounts include this text, so it must not call either
// of them: it would throw again while building the message.
std::string Card::ToString() const
{
    std::string text = "(" + _description->ToString();
    if (GetBoard() != nullptr && OnTable()) {
        if (!NetworkId().empty())
            text += " NetworkId=" + NetworkId();
        std::string names;
        for (Status flag : kAllFlags) {
            if (flag == Status::HiddenFromOpponent || !HasStatus(flag))
                continue;
            if (!names.empty())
                names += ',';
            names += qel::ToString(flag);
        }
        if (!names.empty())
            text += " Status=[" + names + "]";
    }
    text += ')';
    return text;
}

// Fields are written directly, so no status handler runs and nothing is queued. A battle field
// added to Card must be added here too, or copies will lack it.
void Card::CopyTo(Card& card) const
{
    card.health = health;
    card.maxHealth = maxHealth;
    card.bonusHealth = bonusHealth;
    card.weakenAttack = weakenAttack;
    card.bonusAttack = bonusAttack;
    card.enrageAttack = enrageAttack;
    card.rageAttack = rageAttack;
    card.receivedDamageIncrease = receivedDamageIncrease;
    card.actionsInRound = actionsInRound;
    card.maxActionsInRound = maxActionsInRound;
    card.isSummon = isSummon;
    card.isDieing = isDieing;
    card._description = _description;
    card.Location() = Location();
    card.statuses = statuses;
    CopyNetworkIdTo(card);
}

}  // namespace qel
