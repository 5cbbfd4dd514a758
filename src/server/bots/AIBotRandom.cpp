/*
 * Plays a bot's turn one move at a time: each decision scores the legal pairs of hand card and
 * target and queues either one card or the end of the turn. TryDoMove sets the hero, has the legal
 * plays found and sends each through LegalMoveWeight, which adds up survival, damage, healing,
 * auras and defence of the hero with the formulas of BotWeights. The scoring methods share the
 * entity lists of AffectedEntities, which are kept only while a decision runs, so the board must
 * not change during one. Weights are only compared with each other, and zero or less means the
 * play is dropped.
 */
#include "server/bots/AIBotRandom.h"

#include "foundation/core/QelUtilities.h"
#include "foundation/core/RandomUtils.h"
#include "rules/abilities/kinds/AbilityAttack.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/cards/AurasManager.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/abilities/kinds/DrawXCards.h"
#include "rules/cards/HandCardList.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/abilities/kinds/HeavyArmor.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/ManaPoolData.h"
#include "rules/cards/PlayCard.h"
#include "rules/targeting/TargetManager.h"
#include "rules/abilities/kinds/StatusAbility.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"
#include "rules/abilities/kinds/UpdateAttack.h"
#include "rules/abilities/kinds/UpdateMaxHealth.h"
#include "rules/abilities/kinds/Windfury.h"
#include "server/bots/BotWeights.h"
#include "server/bots/WeightSelection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

namespace {

// The first slot of the list whose ability is a K (or derives from it).
template <class K>
const CardAbility* FindKind(const std::vector<CardAbility>& list)
{
    // The result points into the list and lives no longer than it. With two slots of one kind only
    // the first is found, so a card with two BonusHealthAura slots is scored with the value of the
    // first.
    for (const auto& slot : list)
        if (AbilityAs<K>(slot.GetAbility()))
            return &slot;
    return nullptr;
}

template <class K>
bool Includes(const std::vector<CardAbility>& list)
{
    return FindKind<K>(list) != nullptr;
}

bool IncludesAura(const std::vector<CardAbility>& list)
{
    return std::any_of(list.begin(), list.end(), [](const CardAbility& slot) {
        return slot.GetAbility() != nullptr && IsAuraKind(slot.GetAbility()->Kind());
    });
}

// A creature's own blow: an Attack that is not an ability attack.
bool IsPlainAttack(const Ability* ability)
{
    return AbilityIs(ability, AbilityKind::Attack);
}

// Adds the values of the hero's auras of one type; a hero without an auras manager counts as 0.
int AuraSum(const Hero& hero, AuraType type)
{
    int sum = 0;
    if (const AurasManager* auras = hero.GetAurasManager())
        for (const Aura& aura : auras->Auras())
            if (aura.GetAuraType() == type)
                sum += aura.Value();
    return sum;
}

int LiveTableCards(const Board& board, CardPosition position, CardSide side)
{
    return static_cast<int>(board.CountTableCards(position, side, false));
}

} // namespace

// Without a configuration the bot plays with the defaults of AIBotConfig.
AIBotRandom::AIBotRandom(std::optional<AIBotConfig> botConfig, bool waitBeforeTurn)
    : _randomBotConfig(botConfig ? std::move(*botConfig) : AIBotConfig()), _waitBeforeTurn(waitBeforeTurn)
{
}

// Answers the mulligan with a move that names no card; in any other turn status nothing is queued
// here.
void AIBotRandom::OnBotStartGame()
{
    if (_gameBoard->GetTurn().Status() == Turn::TurnStatus::Mulligan)
        AddMove(MoveType::Mulligan, nullptr, nullptr);
}

void AIBotRandom::UpdateAI()
{
    // The pause is 1000 ms plus a random part: a draw of 0.25 gives 1250 ms. It comes before the
    // decision, so the board is read after the wait.
    if (_waitBeforeTurn)
        Wait(1000 + static_cast<std::int64_t>(std::floor(QelUtilities::Random().NextDouble() * 1000)));
    TryDoMove();
}

// Reads the hero that TryDoMove stored, not the board. Scoring before a hero is set therefore sees
// 0 mana, which affects the draw and mana aura rules.
int AIBotRandom::Mana() const
{
    return _hero ? _hero->GetManaPool().CurrentMana() : 0;
}

// Queues exactly one move per call: the chosen card, or the end of the turn when there is no hero,
// too little mana or no play worth making.
void AIBotRandom::TryDoMove()
{
    const AIBotConfig& config = _randomBotConfig;
    _possibleMoves.clear();
    // Only the count is reset; the lists stay allocated and are refilled by AffectedEntities.
    _decisionAffectedUsed = 0;
    struct DecisionScope {
        bool& inDecision;
        // The destructor clears the flag on every way out, the early return and an exception
        // included. Left set, it would let a later call outside a decision get lists computed for
        // an older board.
        explicit DecisionScope(bool& flag) : inDecision(flag) { inDecision = true; }
        ~DecisionScope() { inDecision = false; }
    } scope(_inDecision);
    _hero = OwnHero();
    if (_hero && config.moveIterationsNum >= 1) {
        // The state does not change between the iterations: the legal plays are found once.
        _legal.Find(*_hero, _quarters);
        int moveIteration = 0;
        // A further round comes only when the last one chose nothing. The plays are the same, but
        // a higher moveIteration raises the weight of drawing spells and the factor for damage to
        // cards, so a play that was too weak at first may pass later.
        while (true) {
            const int mana = Mana();
            if (!(mana > config.minManaForMoveIteration))
                break;
            for (const auto& held : _hero->AttachedHand().Cards()) {
                Card& card = *held;
                for (GameEntity* entry : _quarters) {
                    if (!_legal.Allows(card, entry))
                        continue;
                    // Legality was settled by _legal, so the check in GetMoveWeight is skipped
                    // here.
                    const double weight =
                        LegalMoveWeight(card, EntityAs<TableEntity>(entry), _tempTargetList, moveIteration);
                    if (weight > 0)
                        _possibleMoves.push_back(MoveInfo{entry, &card, weight});
                }
            }
            // Weak plays are filtered out only while mana is at or below the limit: with a limit
            // of 5, a bot with 5 mana filters and one with 6 keeps every positive weight.
            if (!(mana > config.maxManaForMovesFilter))
                _possibleMoves = FilterByWeightTreshold(_possibleMoves, &MoveInfo::WeightFunc,
                                                        static_cast<float>(config.minWeightForMovesFilter));
            const std::vector<MoveInfo>& candidates = _possibleMoves;
            std::optional<MoveInfo> chosen;
            if (config.moveChoosingMethod == AIBotConfig::MoveChoosingMethod::RandomByWeight) {
                if (!candidates.empty())
                    chosen = RandomUtils::RandomElementByWeight(candidates, &MoveInfo::WeightFunc);
            } else if (const MoveInfo* best = GetMaxElementByWeight(candidates, &MoveInfo::WeightFunc)) {
                chosen = *best;
            }
            if (chosen && chosen->source) {
                AddMove(MoveType::Card, chosen->source, chosen->target);
                return;
            }
            ++moveIteration;
            if (moveIteration >= config.moveIterationsNum)
                break;
        }
    }
    // Reached without a hero, with mana not above the minimum, or after the last iteration found
    // no candidate.
    AddMove(MoveType::End, nullptr, nullptr);
}

// Appends the targets with a positive weight to possibleMoves and leaves what is already there.
// Unlike the loop in TryDoMove it checks the legality of each target through GetMoveWeight.
void AIBotRandom::TryTargets(Card& card, const std::vector<GameEntity*>& targets, std::vector<MoveInfo>& possibleMoves,
                             std::vector<GameEntity*>& tempTargetList, int moveIteration)
{
    for (GameEntity* entry : targets) {
        const double weight = GetMoveWeight(card, EntityAs<TableEntity>(entry), tempTargetList, moveIteration);
        if (weight > 0)
            possibleMoves.push_back(MoveInfo{entry, &card, weight});
    }
}

// The checked way into the scoring: a refused play weighs 0, which callers treat as not worth
// making.
double AIBotRandom::GetMoveWeight(Card& card, TableEntity* target, std::vector<GameEntity*>& targets, int moveIteration)
{
    if (PlayCard::CheckPlayAt(card, target) != PlayRefusal::None)
        return 0;
    return LegalMoveWeight(card, target, targets, moveIteration);
}

// Expects a play already known to be legal. The `targets` list is scratch space that is rewritten
// for spells only. A return of 0 in the middle is a veto that discards what was added so far.
double AIBotRandom::LegalMoveWeight(Card& card, TableEntity* target, std::vector<GameEntity*>& targets,
                                    int moveIteration)
{
    const AIBotConfig& config = _randomBotConfig;
    // Starts a new candidate: lists that depend on the target are dropped, while those of global
    // areas stay for the whole decision.
    _affectedUsed = 0;

    const CardDescription& description = *card.Description();
    const auto& onCast = description.ApplyOnCast();
    const int mana = Mana();
    const int cost = card.ManaCost();
    double x = 0;
    long long alive = 0;
    if (card.IsSpell()) {
        if (!config.useWindfurySpell && Includes<Windfury>(onCast))
            return 0;
        if (target) {
            const std::string name = description.CardName();
            // These two spells are vetoed when aimed at a target; without one they are scored like
            // the others.
            if (name == "Leaf Storm" || name == "Bomb Swarm")
                return 0;
        }
        // Only a spell counts the entities the play affects: TargetManager::GetAffectedEntites
        // of the play, put together from the slots' lists (a spell stands nowhere new).
        targets.clear();
        // An entity counts once however many slots reach it, except that a bonus aura adds it
        // again. Damage slots reaching A and B, then B, give 2; a BonusAttackAura slot reaching B
        // after them makes it 3.
        auto addSlot = [&](const CardAbility& slot) {
            const std::vector<GameEntity*>& entities = AffectedEntities(card, slot, target, nullptr);
            const Ability* kind = slot.GetAbility();
            const bool bonusAura = AbilityIs(kind, AbilityKind::BonusAttackAura) || AbilityIs(kind, AbilityKind::BonusHealthAura);
            for (GameEntity* entity : entities)
                if (bonusAura || std::find(targets.begin(), targets.end(), entity) == targets.end())
                    targets.push_back(entity);
        };
        for (const CardAbility& slot : onCast)
            addSlot(slot);
        for (const CardAbility& slot : description.ApplyOnAttackTarget())
            addSlot(slot);
        x = static_cast<double>(targets.size());
        // Drawing is favoured only if minManaForDraw is left after paying: with a minimum of 2 and
        // a cost of 3 it takes 5 mana. The first iteration adds 0.
        if (Includes<DrawXCards>(onCast) && mana >= config.minManaForDraw + cost)
            x += moveIteration;
    } else {
        alive = GetAliveWeight(card, target);
        x = static_cast<double>(alive);
    }
    const long long ability = GetAbilitiesWeight(card, target, moveIteration);
    x += static_cast<double>(ability);

    if (IncludesAura(onCast)) {
        // For a spell `alive` is still 0 here, so an aura spell is vetoed unless its damage or
        // healing has a weight.
        if (alive <= 0 && ability <= 0)
            return 0;
        // A card that reduces mana cost is scored by the mana left after playing it, and its
        // health and attack auras, if it has them too, are not looked at.
        if (const CardAbility* reduce = FindKind<ReduceManaCostAura>(onCast)) {
            const int left = mana - cost;
            if (ability <= 0 && left < config.minManaForManaAura)
                return 0;
            x += static_cast<double>(BotWeights::ManaAuraWeight(left, card.GetAbilityValue(*reduce), config));
        } else {
            // The square makes an aura pay off on a crowded side: 3 cards, a multiplier of 2 and a
            // value of 1 add 18, a single card adds 2. Without a target n is 0 and nothing is
            // added.
            const long long n = target ? LiveTableCards(*_gameBoard, CardPosition::TableAny, target->Location().Side) : 0;
            if (const CardAbility* health = FindKind<BonusHealthAura>(onCast))
                x += static_cast<double>(n * n * config.hpAuraMultiplier * card.GetAbilityValue(*health));
            if (const CardAbility* attack = FindKind<BonusAttackAura>(onCast))
                x += static_cast<double>(n * n * config.attackAuraMultiplier * card.GetAbilityValue(*attack));
        }
    }
    const bool cantAttackMinion = Includes<CantAttackMinion>(onCast);
    if (target && cantAttackMinion) {
        int here = 0, there = 0;
        const CardLocation& location = target->Location();
        // Compares the tower at the target's position with the one at the opposite position on the
        // same side. The position with the strictly weaker tower earns 4: 5 against 9 adds 4,
        // equal health adds nothing.
        GetWeightParamsForNonAttackCard(card, location.Position, location.Side, here);
        GetWeightParamsForNonAttackCard(card, CardLocation::GetOppositePosition(location.Position), location.Side, there);
        if (here < there)
            x += 4;
    }
    if (!card.IsSpell() && !cantAttackMinion) {
        const int count = target ? LiveTableCards(*_gameBoard, target->Location().Position, target->Location().Side) : 0;
        // Cards already at the target's position attract more: 2 cards with a multiplier of 3 add
        // 7. The 1 is added even where the position is empty.
        x += count * config.cardsCountOnSideMultiplier + 1;
    }
    if (config.tryToDefendFace)
        x += GetHeroSaveWeight(card, target);
    if (config.normalizeMoveWeightOnManaCost) {
        // Divides by the cost in the description, not by the current ManaCost: a weight of 12 at
        // cost 4 becomes 3. A cost of 0 is handled apart, since 0 divided by 0 would give NaN; a
        // positive weight then outranks every finite one.
        const int catalogueCost = description.manaCost;
        if (catalogueCost == 0)
            return x > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        x /= catalogueCost;
    }
    return x;
}

// Returns the entities one slot would affect, computed once per key of card, slot, target and
// future location. The reference holds until the counter of its group is reset and the list
// reused; outside a decision that is the next call, so callers must finish with one list before
// asking for another.
const std::vector<GameEntity*>& AIBotRandom::AffectedEntities(Card& card, const CardAbility& ability,
                                                              GameEntity* target, const CardLocation* future)
{
    // Outside a decision the state may have changed since the last call: nothing is kept.
    if (!_inDecision) {
        _affectedUsed = 0;
        _decisionAffectedUsed = 0;
    }
    // A global area never looks at the chosen target: seen from where the card stands, its
    // list is the same for every candidate of the decision. Copies of one card share their
    // slots, not their state (an attack, statuses): the card is part of the key.
    const bool anyTarget = ability.AreaOfEffect == AreaOfEffect::Global && future == nullptr;
    // A deque grows at its end without moving its elements, so references handed out earlier
    // survive the emplace_back below.
    std::deque<AffectedList>& lists = anyTarget ? _decisionAffected : _affected;
    std::size_t& used = anyTarget ? _decisionAffectedUsed : _affectedUsed;
    // With the target cleared, all candidates of the decision share one key.
    if (anyTarget)
        target = nullptr;
    // The future location is compared by address, not by content, so callers pass the target's own
    // Location() to hit the same entry.
    for (std::size_t i = 0; i < used; ++i) {
        const AffectedList& kept = lists[i];
        if (kept.card == &card && kept.slot == &ability && kept.target == target && kept.future == future)
            return kept.entities;
    }
    if (used == lists.size())
        lists.emplace_back();
    AffectedList& list = lists[used++];
    list.card = &card;
    list.slot = &ability;
    list.target = target;
    list.future = future;
    // A reused list still holds the entities of an earlier key.
    list.entities.clear();
    const CardAbility* const slots[] = {&ability};
    TargetManager::GetAffectedEntites(card, slots, target, future, list.entities);
    return list.entities;
}

// Estimates the health the card would have after its first plain attack, then weighs that together
// with its attack. Health 3, a hero aura of 1 and a blow back of 2 give 2.
int AIBotRandom::GetAliveWeight(Card& card, GameEntity* target)
{
    const AIBotConfig& config = _randomBotConfig;
    const auto& onCast = card.Description()->ApplyOnCast();
    int h = card.health;
    if (const CardAbility* bonus = FindKind<BonusHealthAura>(onCast))
        h += card.GetAbilityValue(*bonus);
    if (const CardAbility* update = FindKind<UpdateMaxHealth>(onCast))
        h += card.GetAbilityValue(*update);
    if (Hero* own = OwnHero())
        h += AuraSum(*own, AuraType::health_bonus);

    // HeavyArmor cancels the blow back of heroes and towers only, DivineShield that of cards as
    // well. Against a tower with attack 2 and a card with attack 3, the first still loses 3 health
    // and the second none.
    const bool heavyArmor = Includes<HeavyArmor>(onCast);
    const bool divineShield = Includes<DivineShield>(onCast);
    for (const auto& slot : card.Description()->ApplyOnAttackTarget()) {
        if (!IsPlainAttack(slot.GetAbility()))
            continue;
        // The card is seen as already standing at the target's location, since its attack starts
        // from there.
        for (GameEntity* entity : AffectedEntities(card, slot, target, target ? &target->Location() : nullptr)) {
            int blowBack = 0;
            if (auto* hero = EntityAs<Hero>(entity))
                blowBack = heavyArmor ? 0 : hero->Attack;
            else if (auto* tower = EntityAs<Tower>(entity))
                blowBack = heavyArmor ? 0 : tower->Attack;
            else if (auto* other = EntityAs<Card>(entity))
                blowBack = other->CurrentAttack();
            if (!divineShield)
                h -= blowBack;
        }
        // Only the first plain attack slot is counted.
        break;
    }
    return BotWeights::AliveWeight(h, card.CurrentAttack(), config);
}

// Adds up damage and healing over both slot lists; abilities of other kinds add nothing. A plain
// attack is scored only from the attack list and with the card's current attack, not the slot's
// value.
int AIBotRandom::GetAbilitiesWeight(Card& card, GameEntity* target, int moveIteration)
{
    long long sum = 0;
    const CardLocation* targetLocation = target ? &target->Location() : nullptr;
    for (const auto& slot : card.Description()->ApplyOnCast()) {
        const Ability* ability = slot.GetAbility();
        if (!ability)
            continue;
        // A spell passes no future location, the same key LegalMoveWeight used when it gathered
        // the targets, so those lists are found again.
        if (AbilityIs(ability, AbilityKind::AbilityAttack))
            sum += GetDamageAndKillWeightOnAbility(card, target, slot, card.GetAbilityValue(slot),
                                                   card.IsSpell() ? nullptr : targetLocation, moveIteration);
        else if (AbilityIs(ability, AbilityKind::Heal))
            sum += GetHealWeightOnAbility(card, target, slot);
    }
    for (const auto& slot : card.Description()->ApplyOnAttackTarget()) {
        const Ability* ability = slot.GetAbility();
        if (!ability)
            continue;
        if (AbilityIs(ability, AbilityKind::AbilityAttack))
            sum += GetDamageAndKillWeightOnAbility(card, target, slot, card.GetAbilityValue(slot), targetLocation, moveIteration);
        else if (AbilityIs(ability, AbilityKind::Attack))
            sum += GetDamageAndKillWeightOnAbility(card, target, slot, card.CurrentAttack(), targetLocation, moveIteration);
        else if (AbilityIs(ability, AbilityKind::Heal))
            sum += GetHealWeightOnAbility(card, target, slot);
    }
    // Summed in a wider type and capped, because several large bonuses together could exceed an
    // int.
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

int AIBotRandom::GetDamageAndKillWeightOnAbility(Card& card, GameEntity* target, const CardAbility& ability, int damage,
                                                 const CardLocation* futureLocation, int moveIteration)
{
    const AIBotConfig& config = _randomBotConfig;
    const auto& onCast = card.Description()->ApplyOnCast();
    const bool plainAttack = IsPlainAttack(ability.GetAbility());
    const bool abilityAttack = AbilityIs(ability.GetAbility(), AbilityKind::AbilityAttack);
    // Bonuses raise a plain attack only; an ability attack keeps the damage it was given.
    // Initiative doubles last: attack 3 with a bonus of 1 and a hero aura of 1 gives 10.
    if (plainAttack) {
        if (const CardAbility* bonus = FindKind<BonusAttackAura>(onCast))
            damage += card.GetAbilityValue(*bonus);
        if (const CardAbility* update = FindKind<UpdateAttack>(onCast))
            damage += card.GetAbilityValue(*update);
        if (Hero* own = OwnHero())
            damage += AuraSum(*own, AuraType::attack_bonus);
        if (Includes<Initiative>(onCast))
            damage *= 2;
    }
    long long kills = 0;
    long long damageSum = 0;
    // With a multiplier of 3 the factor is 3 in the first iteration and 5 in the third.
    const int cardFactor = moveIteration + config.damageCardMultiplier;
    for (GameEntity* entity : AffectedEntities(card, ability, target, futureLocation)) {
        BotWeights::Hit hit;
        if (auto* hero = EntityAs<Hero>(entity)) {
            bool killed = false;
            hit = BotWeights::HeroHit(hero->Health, damage, config, killed);
            // A killing blow on a hero replaces the whole sum, including hits counted before it.
            if (killed)
                return config.killHeroBonus;
        } else if (auto* tower = EntityAs<Tower>(entity)) {
            hit = BotWeights::TowerHit(tower->Health, damage, config);
        } else if (auto* other = EntityAs<Card>(entity)) {
            // DivineShield voids a plain attack and MagicImmune an ability attack; neither is held
            // against the other kind.
            if (plainAttack && other->HasStatus(Card::Status::DivineShield))
                continue;
            if (abilityAttack && other->HasStatus(Card::Status::MagicImmune))
                continue;
            const bool carriesAura = IncludesAura(other->Description()->ApplyOnCast());
            hit = BotWeights::CardHit(other->CurrentHealth(), other->CurrentAttack(), carriesAura, damage, cardFactor, config);
        } else {
            continue;
        }
        kills += hit.kills;
        damageSum += hit.damageSum;
    }
    return static_cast<int>(std::min<long long>(kills + damageSum, std::numeric_limits<int>::max()));
}

// Healing has a weight for heroes and towers only; cards among the affected entities add nothing.
int AIBotRandom::GetHealWeightOnAbility(Card& card, GameEntity* target, const CardAbility& ability)
{
    const AIBotConfig& config = _randomBotConfig;
    const int v = card.GetAbilityValue(ability);
    int sum = 0;
    for (GameEntity* entity : AffectedEntities(card, ability, target, target ? &target->Location() : nullptr)) {
        if (auto* hero = EntityAs<Hero>(entity))
            sum += BotWeights::HealWeight(hero->Health, hero->MaxHealth, v, config.healHeroWeight);
        else if (auto* tower = EntityAs<Tower>(entity))
            sum += BotWeights::HealWeight(tower->Health, tower->MaxHealth, v, config.healTowerWeight);
    }
    return sum;
}

// Rates a play as defence of the own hero on a side whose own tower has fallen. It is 0 without a
// target, away from the left and right positions, or while that tower still has health.
int AIBotRandom::GetHeroSaveWeight(Card&, GameEntity* target)
{
    Hero* own = OwnHero();
    if (!target || !own)
        return 0;
    const CardPosition pos = target->Location().Position;
    Tower* ownTower = pos == CardPosition::TableRight ? own->TowerRight() : pos == CardPosition::TableLeft ? own->TowerLeft() : nullptr;
    if (!ownTower || ownTower->Health > 0)
        return 0;
    Hero* enemy = own == _gameBoard->Player1Hero() ? _gameBoard->Player2Hero() : _gameBoard->Player1Hero();
    int nextTurnMana = 0, nextTurnMaxMana = 0, manaGain = 0;
    GetNextTurnMana(*enemy, nextTurnMana, nextTurnMaxMana, manaGain);
    // Each enemy card there counts 1 and every full 4 mana of the enemy's next turn another 1: 2
    // cards and 7 mana make a threat of 3.
    const int threat = LiveTableCards(*_gameBoard, pos, enemy->Side()) + nextTurnMana / 4;
    int defence = BotWeights::DefenceOfHealth(own->Health);
    // The own hero and each own card at the position add to the defence by their health.
    for (const Card* defender : _gameBoard->GetTableCards(pos, own->Side(), false, false))
        defence += BotWeights::DefenceOfHealth(defender->CurrentHealth());
    return BotWeights::HeroSaveWeight(threat, defence);
}

// Projects the mana of the hero's next turn into the three output parameters, without changing the
// pool.
void AIBotRandom::GetNextTurnMana(Hero& hero, int& nextTurnMana, int& nextTurnMaxMana, int& manaGain) const
{
    const Turn& turn = _gameBoard->GetTurn();
    int round = turn.CurrentRound();
    // In round 4 with the first hero on turn, the second hero's next turn is still in round 4 and
    // the first hero's in round 5. With the second hero on turn, both are in round 5.
    if (turn.IsCurrentTurnFor(&hero) || &hero == turn.FirstHero())
        ++round;
    const ManaPool& pool = hero.GetManaPool();
    const ManaGainRound& gains = pool.Data()->GetGainsForRound(round);
    const bool second = &hero != turn.FirstHero();
    manaGain = gains.mana + (second ? gains.secondPlayerBonusMana : 0);
    nextTurnMaxMana = pool.MaximumMana() + gains.maxMana + (second ? gains.secondPlayerBonusMaxMana : 0);
    nextTurnMana = pool.CurrentMana() + manaGain;
}

// Writes 0 for a missing or destroyed tower, so such a position counts as the weakest in the
// comparison of LegalMoveWeight.
void AIBotRandom::GetWeightParamsForNonAttackCard(Card&, CardPosition targetPosition, CardSide targetSide,
                                                  int& towerHealth) const
{
    const Tower* tower = _gameBoard->GetTower(targetPosition, targetSide);
    towerHealth = !tower || tower->Destroyed ? 0 : tower->Health;
}

} // namespace qel
