/*
 * Chooses the bot's next move by giving each legal play a weight and queueing the best or a
 * weighted random one, or an end of turn. TryDoMove runs the decision: LegalMoveWeight scores a
 * card on a quarter by adding up survival, damage, healing, aura and defence parts. The scores
 * rest on lists of affected entities, on values kept for one decision and on traits kept per card
 * description. The first two hold only while the board stands still, so they are restarted for
 * every decision and bypassed outside one. The queued move is sent later by the base class.
 */
#include "bots/AIBotRandom.h"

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
#include "bots/BotWeights.h"
#include "bots/WeightSelection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

namespace {

// The first slot of the list whose ability is a K (or derives from it).
template <class K>
const CardAbility* FindKind(const std::vector<CardAbility>& list)
{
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
    // Slots without an ability are passed over, since Kind() needs one.
    return std::any_of(list.begin(), list.end(), [](const CardAbility& slot) {
        return slot.GetAbility() != nullptr && IsAuraKind(slot.GetAbility()->Kind());
    });
}

// A creature's own blow: an Attack that is not an ability attack.
bool IsPlainAttack(const Ability* ability)
{
    return AbilityIs(ability, AbilityKind::Attack);
}

int AuraSum(const Hero& hero, AuraType type)
{
    // Adds the values of one aura type; a hero without an auras manager gives 0.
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

AIBotRandom::AIBotRandom(std::optional<AIBotConfig> botConfig, bool waitBeforeTurn)
    : _randomBotConfig(botConfig ? std::move(*botConfig) : AIBotConfig()), _waitBeforeTurn(waitBeforeTurn)
{
}

void AIBotRandom::OnBotStartGame()
{
    // A new board may come with a new catalogue: descriptions are looked at again.
    _traits.clear();
    // These two are a shortcut to the last entry looked up in _traits. They must go with the map's
    // entries, or the next lookup could return a destroyed one.
    _lastTraitsOf = nullptr;
    _lastTraits = nullptr;
    // The mulligan is queued here because UpdateAI queues only card plays and turn ends. The base
    // class has emptied the queue just before this call.
    if (_gameBoard->GetTurn().Status() == Turn::TurnStatus::Mulligan)
        AddMove(MoveType::Mulligan, nullptr, nullptr);
}

void AIBotRandom::UpdateAI()
{
    // A draw of 0.5 gives a pause of 1500 ms. It comes before the decision, so the board is read
    // after the wait.
    if (_waitBeforeTurn)
        Wait(1000 + static_cast<std::int64_t>(std::floor(QelUtilities::Random().NextDouble() * 1000)));
    TryDoMove();
}

int AIBotRandom::Mana() const
{
    return _hero ? _hero->GetManaPool().CurrentMana() : 0;
}

// Queues exactly one move per call: a card play, or End when there is no hero, too little mana or
// no play with a positive weight. After a card has been sent and worked off, the next update calls
// this again, so a turn with several cards is a series of fresh decisions.
void AIBotRandom::TryDoMove()
{
    const AIBotConfig& config = _randomBotConfig;
    // Everything kept from the previous decision is dropped first, since cards, health and mana
    // may have changed since then.
    _possibleMoves.clear();
    _decisionAffectedUsed = 0;
    _memo.Clear();
    // The destructor lowers the flag on every way out, including the return in the middle of the
    // loop. Left raised, it would let later calls read kept values of an old board state.
    struct DecisionScope {
        bool& inDecision;
        explicit DecisionScope(bool& flag) : inDecision(flag) { inDecision = true; }
        ~DecisionScope() { inDecision = false; }
    } scope(_inDecision);
    _hero = OwnHero();
    if (_hero && config.moveIterationsNum >= 1) {
        // The state does not change between the iterations: the legal plays are found once, when
        // the first iteration has the mana to weigh them.
        bool found = false;
        int moveIteration = 0;
        while (true) {
            const int mana = Mana();
            // The comparison is strict: with the default 4, weighing starts at 5 mana.
            if (!(mana > config.minManaForMoveIteration))
                break;
            if (!found) {
                _legal.Find(*_hero, _quarters);
                found = true;
            }
            // Every hand card against every quarter, in hand and quarter order: the plays come in
            // that order, and a card that takes no chosen target accepts every quarter.
            auto weigh = [&](Card& card, GameEntity* entry) {
                // The legality check is already done by _legal, so this calls LegalMoveWeight
                // directly and not GetMoveWeight, which would repeat it for each pair.
                const double weight = LegalMoveWeight(card, EntityAs<TableEntity>(entry), _tempTargetList, moveIteration);
                if (weight > 0)
                    _possibleMoves.push_back(MoveInfo{entry, &card, weight});
            };
            for (const LegalMoves::Play& play : _legal.Plays()) {
                // A play with a fixed target is weighed once. One that accepts any target is
                // weighed for each entry of _quarters, including the null entry for no target.
                if (!play.anyTarget) {
                    weigh(*play.card, play.target);
                    continue;
                }
                for (GameEntity* entry : _quarters)
                    weigh(*play.card, entry);
            }
            // With the defaults, 5 mana sends the plays through the filter with threshold 10,
            // while 6 mana skips it. A bot with little mana may thus hold a weak play back and end
            // its turn.
            if (!(mana > config.maxManaForMovesFilter))
                _possibleMoves = FilterByWeightTreshold(_possibleMoves, &MoveInfo::WeightFunc,
                                                        static_cast<float>(config.minWeightForMovesFilter));
            const std::vector<MoveInfo>& candidates = _possibleMoves;
            std::optional<MoveInfo> chosen;
            // The random choice needs at least one candidate, hence the empty check; the other
            // branch handles a null result instead.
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
            // Reached when no play was chosen. The higher pass number raises the worth of card
            // draws and of damage to cards, so a play that weighed nothing before may count now.
            ++moveIteration;
            if (moveIteration >= config.moveIterationsNum)
                break;
        }
    }
    AddMove(MoveType::End, nullptr, nullptr);
}

// Appends the plays of one card with a positive weight to possibleMoves and leaves earlier entries
// in place. Unlike the loop in TryDoMove it checks legality for each target.
void AIBotRandom::TryTargets(Card& card, const std::vector<GameEntity*>& targets, std::vector<MoveInfo>& possibleMoves,
                             std::vector<GameEntity*>& tempTargetList, int moveIteration)
{
    for (GameEntity* entry : targets) {
        const double weight = GetMoveWeight(card, EntityAs<TableEntity>(entry), tempTargetList, moveIteration);
        if (weight > 0)
            possibleMoves.push_back(MoveInfo{entry, &card, weight});
    }
}

// An illegal play weighs 0, which callers treat as no play. This is the entry for plays not
// already found legal.
double AIBotRandom::GetMoveWeight(Card& card, TableEntity* target, std::vector<GameEntity*>& targets, int moveIteration)
{
    if (PlayCard::CheckPlayAt(card, target) != PlayRefusal::None)
        return 0;
    return LegalMoveWeight(card, target, targets, moveIteration);
}

// Expects a legal play and a card with a description. The parts are added in sequence, and several
// early returns of 0 rule a play out whatever else it would earn. A null target means a play
// without a chosen quarter and skips the parts that depend on a line.
double AIBotRandom::LegalMoveWeight(Card& card, TableEntity* target, std::vector<GameEntity*>& targets,
                                    int moveIteration)
{
    const AIBotConfig& config = _randomBotConfig;
    // Lists that depend on the target serve one candidate only, so their slots are reused from the
    // start here. References to lists of the previous candidate must no longer be used.
    _affectedUsed = 0;

    const CardDescription& description = *card.Description();
    const DescriptionTraits& traits = Traits(description);
    const auto& onCast = description.ApplyOnCast();
    const int mana = Mana();
    const int cost = ManaCostOf(card);
    double x = 0;
    long long alive = 0;
    if (card.IsSpell()) {
        if (!config.useWindfurySpell && traits.windfury)
            return 0;
        // Such a spell is weighed only with the null entry, so it does not show up once per
        // quarter with the same effect.
        if (target && traits.neverAimed)
            return 0;
        // Only a spell counts the entities the play affects: TargetManager::GetAffectedEntites
        // of the play, put together from the slots' lists (a spell stands nowhere new).
        targets.clear();
        auto addSlot = [&](const CardAbility& slot) {
            const std::vector<GameEntity*>& entities = AffectedEntities(card, slot, target, nullptr);
            const Ability* kind = slot.GetAbility();
            const bool bonusAura = AbilityIs(kind, AbilityKind::BonusAttackAura) || AbilityIs(kind, AbilityKind::BonusHealthAura);
            // An entity normally counts once however many slots reach it, but a bonus aura adds
            // its entities again. A slot reaching A and B followed by a bonus aura reaching B
            // makes three entries.
            for (GameEntity* entity : entities)
                if (bonusAura || std::find(targets.begin(), targets.end(), entity) == targets.end())
                    targets.push_back(entity);
        };
        for (const CardAbility& slot : onCast)
            addSlot(slot);
        for (const CardAbility& slot : description.ApplyOnAttackTarget())
            addSlot(slot);
        x = static_cast<double>(targets.size());
        // With the default 4, a draw spell of cost 3 needs 7 mana. Even then it gains 0 in the
        // first pass and 1 in the second.
        if (traits.drawXCards && mana >= config.minManaForDraw + cost)
            x += moveIteration;
    } else {
        alive = GetAliveWeight(card, target);
        x = static_cast<double>(alive);
    }
    const long long ability = GetAbilitiesWeight(card, target, moveIteration);
    x += static_cast<double>(ability);

    if (traits.aura) {
        // An aura carrier that neither survives nor does anything else is not worth playing. For a
        // spell, alive is still 0 here, so its abilities alone must carry it.
        if (alive <= 0 && ability <= 0)
            return 0;
        if (const CardAbility* reduce = traits.reduceManaCostAura) {
            const int left = mana - cost;
            // With 8 mana, cost 3 and the default limit 6, 5 mana are left: the aura has too
            // little to work on, and the play is dropped unless its abilities weigh something.
            if (ability <= 0 && left < config.minManaForManaAura)
                return 0;
            x += static_cast<double>(BotWeights::ManaAuraWeight(left, AbilityValueOf(card, *reduce), config));
        } else {
            // Counts the live cards on both lines of the target's side. The count enters squared:
            // 3 cards, multiplier 1 and aura value 2 add 9 * 2 = 18. Without a target n is 0 and
            // the auras add nothing.
            const long long n = target ? LiveTableCardsAt(CardPosition::TableAny, target->Location().Side) : 0;
            if (const CardAbility* health = traits.bonusHealthAura)
                x += static_cast<double>(n * n * config.hpAuraMultiplier * AbilityValueOf(card, *health));
            if (const CardAbility* attack = traits.bonusAttackAura)
                x += static_cast<double>(n * n * config.attackAuraMultiplier * AbilityValueOf(card, *attack));
        }
    }
    const bool cantAttackMinion = traits.cantAttackMinion;
    if (target && cantAttackMinion) {
        // Compares the tower health on the chosen line with that on the opposite line of the same
        // side. 5 here against 8 there adds 4; equal values add nothing.
        int here = 0, there = 0;
        const CardLocation& location = target->Location();
        GetWeightParamsForNonAttackCard(card, location.Position, location.Side, here);
        GetWeightParamsForNonAttackCard(card, CardLocation::GetOppositePosition(location.Position), location.Side, there);
        if (here < there)
            x += 4;
    }
    if (!card.IsSpell() && !cantAttackMinion) {
        const int count = target ? LiveTableCardsAt(target->Location().Position, target->Location().Side) : 0;
        // Two cards already on the line give 2 * 1 + 1 = 3 with the default multiplier. The
        // constant 1 lifts a creature whose other parts come to 0 over the limit of more than 0.
        x += count * config.cardsCountOnSideMultiplier + 1;
    }
    if (config.tryToDefendFace)
        x += GetHeroSaveWeight(card, target);
    if (config.normalizeMoveWeightOnManaCost) {
        const int catalogueCost = description.manaCost;
        // Handled apart because 0 / 0 would give NaN, which breaks comparisons between weights. A
        // free card with a positive weight gets infinity and so beats every card with a cost.
        if (catalogueCost == 0)
            return x > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        x /= catalogueCost;
    }
    return x;
}

// Returns the entities that one ability slot would reach, asking TargetManager only the first time
// for a given card, slot, target and future place. The future pointer is compared by address, not
// by content. The result stays valid until the counter of its pool is set back, so callers use it
// at once and do not store it.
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
    // Two pools with different lifetimes: global areas are kept for the whole decision, everything
    // else for one candidate, as LegalMoveWeight resets only _affectedUsed.
    std::vector<std::unique_ptr<AffectedList>>& lists = anyTarget ? _decisionAffected : _affected;
    std::size_t& used = anyTarget ? _decisionAffectedUsed : _affectedUsed;
    // Dropping the target makes the key equal for all candidates, so the first list found serves
    // them all.
    if (anyTarget)
        target = nullptr;
    for (std::size_t i = 0; i < used; ++i) {
        const AffectedList& kept = *lists[i];
        if (kept.card == &card && kept.slot == &ability && kept.target == target && kept.future == future)
            return kept.entities;
    }
    // The pool grows only when all its lists are in use. The lists sit behind unique_ptr, so
    // growing the vector does not move one that a caller still refers to.
    if (used == lists.size())
        lists.push_back(std::make_unique<AffectedList>());
    AffectedList& list = *lists[used++];
    list.card = &card;
    list.slot = &ability;
    list.target = target;
    list.future = future;
    list.entities.clear();
    const CardAbility* const slots[] = {&ability};
    TargetManager::GetAffectedEntites(card, slots, target, future, list.entities);
    return list.entities;
}

// Estimates the health a creature would have after its first exchange of blows and hands it, with
// its attack, to BotWeights::AliveWeight. Its own health bonuses and the hero's health auras are
// added before the blows are taken off.
int AIBotRandom::GetAliveWeight(Card& card, GameEntity* target)
{
    const AIBotConfig& config = _randomBotConfig;
    const DescriptionTraits& traits = Traits(*card.Description());
    int h = card.health;
    if (const CardAbility* bonus = traits.bonusHealthAura)
        h += AbilityValueOf(card, *bonus);
    if (const CardAbility* update = traits.updateMaxHealth)
        h += AbilityValueOf(card, *update);
    if (OwnHero())
        h += OwnAuraSum(AuraType::health_bonus);

    if (const CardAbility* slot = traits.plainAttack) {
        // The target's location is passed as the card's future place, because the card is still in
        // hand while its reach must be judged from the quarter.
        for (GameEntity* entity : AffectedEntities(card, *slot, target, target ? &target->Location() : nullptr)) {
            int blowBack = 0;
            // Heavy armour cancels the blows of heroes and towers, not those of cards. With 5
            // health, a hero striking for 2 and a card for 3 leave 0; with heavy armour 2 are
            // left.
            if (auto* hero = EntityAs<Hero>(entity))
                blowBack = traits.heavyArmor ? 0 : hero->Attack;
            else if (auto* tower = EntityAs<Tower>(entity))
                blowBack = traits.heavyArmor ? 0 : tower->Attack;
            else if (auto* other = EntityAs<Card>(entity))
                blowBack = AttackOf(*other);
            // With a divine shield no blow is subtracted, however many entities strike back.
            if (!traits.divineShield)
                h -= blowBack;
        }
    }
    return BotWeights::AliveWeight(h, AttackOf(card), config);
}

// Adds damage and healing over both ability lists of the description. A plain Attack is scored
// only from the attack list; ability attacks and heals count in either. Other abilities add
// nothing here.
int AIBotRandom::GetAbilitiesWeight(Card& card, GameEntity* target, int moveIteration)
{
    long long sum = 0;
    const CardLocation* targetLocation = target ? &target->Location() : nullptr;
    for (const auto& slot : card.Description()->ApplyOnCast()) {
        const Ability* ability = slot.GetAbility();
        if (!ability)
            continue;
        // A spell passes no future place, since it does not come to stand on the table. Its global
        // areas can then use the list shared by the whole decision.
        if (AbilityIs(ability, AbilityKind::AbilityAttack))
            sum += GetDamageAndKillWeightOnAbility(card, target, slot, AbilityValueOf(card, slot),
                                                   card.IsSpell() ? nullptr : targetLocation, moveIteration);
        else if (AbilityIs(ability, AbilityKind::Heal))
            sum += GetHealWeightOnAbility(card, target, slot);
    }
    for (const auto& slot : card.Description()->ApplyOnAttackTarget()) {
        const Ability* ability = slot.GetAbility();
        if (!ability)
            continue;
        if (AbilityIs(ability, AbilityKind::AbilityAttack))
            sum += GetDamageAndKillWeightOnAbility(card, target, slot, AbilityValueOf(card, slot), targetLocation, moveIteration);
        else if (AbilityIs(ability, AbilityKind::Attack))
            sum += GetDamageAndKillWeightOnAbility(card, target, slot, AttackOf(card), targetLocation, moveIteration);
        else if (AbilityIs(ability, AbilityKind::Heal))
            sum += GetHealWeightOnAbility(card, target, slot);
    }
    // Summed in 64 bits and capped: three hero kills at the default bonus make 3000000000, more
    // than an int holds.
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

// Scores what one damaging slot does to all the entities it reaches. Kill and damage parts are
// added up separately and joined at the end, unless a hero dies, which settles the result at once.
int AIBotRandom::GetDamageAndKillWeightOnAbility(Card& card, GameEntity* target, const CardAbility& ability, int damage,
                                                 const CardLocation* futureLocation, int moveIteration)
{
    const AIBotConfig& config = _randomBotConfig;
    const DescriptionTraits& traits = Traits(*card.Description());
    const bool plainAttack = IsPlainAttack(ability.GetAbility());
    const bool abilityAttack = AbilityIs(ability.GetAbility(), AbilityKind::AbilityAttack);
    // Only plain attacks gain from attack bonuses and initiative. Attack 3 with an own bonus of 1
    // and hero auras of 1 becomes 5, and initiative doubles it to 10; the doubling comes last so
    // that it covers the bonuses.
    if (plainAttack) {
        if (const CardAbility* bonus = traits.bonusAttackAura)
            damage += AbilityValueOf(card, *bonus);
        if (const CardAbility* update = traits.updateAttack)
            damage += AbilityValueOf(card, *update);
        if (OwnHero())
            damage += OwnAuraSum(AuraType::attack_bonus);
        if (traits.initiative)
            damage *= 2;
    }
    long long kills = 0;
    long long damageSum = 0;
    // Damage to cards counts more in later passes: with multiplier 0 the factor equals the pass
    // number.
    const int cardFactor = moveIteration + config.damageCardMultiplier;
    for (GameEntity* entity : AffectedEntities(card, ability, target, futureLocation)) {
        BotWeights::Hit hit;
        if (auto* hero = EntityAs<Hero>(entity)) {
            bool killed = false;
            hit = BotWeights::HeroHit(hero->Health, damage, config, killed);
            // Killing a hero returns the bare bonus and ignores what was added up for other
            // entities.
            if (killed)
                return config.killHeroBonus;
        } else if (auto* tower = EntityAs<Tower>(entity)) {
            hit = BotWeights::TowerHit(tower->Health, damage, config);
        } else if (auto* other = EntityAs<Card>(entity)) {
            // A divine shield voids a plain attack and magic immunity an ability attack. Such a
            // card adds neither kill nor damage weight, but the rest of the list still counts.
            if (plainAttack && other->HasStatus(Card::Status::DivineShield))
                continue;
            if (abilityAttack && other->HasStatus(Card::Status::MagicImmune))
                continue;
            const bool carriesAura = Traits(*other->Description()).aura;
            hit = BotWeights::CardHit(other->CurrentHealth(), AttackOf(*other), carriesAura, damage, cardFactor, config);
        } else {
            continue;
        }
        kills += hit.kills;
        damageSum += hit.damageSum;
    }
    return static_cast<int>(std::min<long long>(kills + damageSum, std::numeric_limits<int>::max()));
}

// Only heroes and towers earn healing weight, each with its own factor; cards among the affected
// entities add nothing. Current and maximum health both go into the weight, along with the slot's
// value.
int AIBotRandom::GetHealWeightOnAbility(Card& card, GameEntity* target, const CardAbility& ability)
{
    const AIBotConfig& config = _randomBotConfig;
    const int v = AbilityValueOf(card, ability);
    int sum = 0;
    for (GameEntity* entity : AffectedEntities(card, ability, target, target ? &target->Location() : nullptr)) {
        if (auto* hero = EntityAs<Hero>(entity))
            sum += BotWeights::HealWeight(hero->Health, hero->MaxHealth, v, config.healHeroWeight);
        else if (auto* tower = EntityAs<Tower>(entity))
            sum += BotWeights::HealWeight(tower->Health, tower->MaxHealth, v, config.healTowerWeight);
    }
    return sum;
}

int AIBotRandom::GetHeroSaveWeight(Card&, GameEntity* target)
{
    Hero* own = OwnHero();
    // Without a quarter there is no line to defend, so the play gets no defence weight.
    if (!target || !own)
        return 0;
    const CardPosition pos = target->Location().Position;
    // The weight looks at the line only: one decision works it out once a line.
    const auto line = static_cast<std::size_t>(pos);
    // A position beyond the array, or a call outside a decision, falls through to a fresh
    // calculation. The optional tells a line not yet worked out from one whose weight is 0.
    if (_inDecision && line < _memo.heroSaveWeights.size()) {
        std::optional<int>& kept = _memo.heroSaveWeights[line];
        if (!kept)
            kept = HeroSaveWeightAt(*own, pos);
        return *kept;
    }
    return HeroSaveWeightAt(*own, pos);
}

// Weighs the danger on a line whose own tower has fallen. Enemy cards there and the enemy's coming
// mana form the threat; the own hero's health and the live defenders on the line form the defence.
int AIBotRandom::HeroSaveWeightAt(Hero& own, CardPosition pos)
{
    Tower* ownTower = pos == CardPosition::TableRight ? own.TowerRight() : pos == CardPosition::TableLeft ? own.TowerLeft() : nullptr;
    // A standing tower still covers the line, and a position other than left or right has no
    // tower, so both give 0.
    if (!ownTower || ownTower->Health > 0)
        return 0;
    Hero* enemy = &own == _gameBoard->Player1Hero() ? _gameBoard->Player2Hero() : _gameBoard->Player1Hero();
    int nextTurnMana = 0, nextTurnMaxMana = 0, manaGain = 0;
    GetNextTurnMana(*enemy, nextTurnMana, nextTurnMaxMana, manaGain);
    // Each 4 points of mana count like one more attacker, in whole numbers: 2 enemy cards and 9
    // mana give 2 + 2 = 4.
    const int threat = LiveTableCards(*_gameBoard, pos, enemy->Side()) + nextTurnMana / 4;
    int defence = BotWeights::DefenceOfHealth(own.Health);
    for (const Card* defender : _gameBoard->GetTableCards(pos, own.Side(), false, false))
        defence += BotWeights::DefenceOfHealth(defender->CurrentHealth());
    return BotWeights::HeroSaveWeight(threat, defence);
}

// Predicts the mana a hero will have when its next turn begins, from the gains of the round that
// turn falls in. The results go into the three reference parameters; the hero and its pool are not
// changed.
void AIBotRandom::GetNextTurnMana(Hero& hero, int& nextTurnMana, int& nextTurnMaxMana, int& manaGain) const
{
    const Turn& turn = _gameBoard->GetTurn();
    int round = turn.CurrentRound();
    // The hero on turn plays next in the following round, and so does the first hero while the
    // second one plays. In round 4 both cases read the gains of round 5; only a second hero still
    // waiting for its turn uses round 4.
    if (turn.IsCurrentTurnFor(&hero) || &hero == turn.FirstHero())
        ++round;
    const ManaPool& pool = hero.GetManaPool();
    const ManaGainRound& gains = pool.Data()->GetGainsForRound(round);
    // The hero who does not start gets the bonus mana of the round on top, both in current and in
    // maximum mana.
    const bool second = &hero != turn.FirstHero();
    manaGain = gains.mana + (second ? gains.secondPlayerBonusMana : 0);
    nextTurnMaxMana = pool.MaximumMana() + gains.maxMana + (second ? gains.secondPlayerBonusMaxMana : 0);
    nextTurnMana = pool.CurrentMana() + manaGain;
}

// Reads a description's ability lists once and keeps the findings under the description's address.
// The traits hold pointers to its slots, so the description must outlive the entry; OnBotStartGame
// empties the map for that reason.
const AIBotRandom::DescriptionTraits& AIBotRandom::LookUpTraits(const CardDescription& description)
{
    // Callers hold the returned reference while they look up other descriptions, for instance
    // those of cards being hit, so adding an entry must not move the existing ones.
    auto [found, added] = _traits.try_emplace(&description);
    DescriptionTraits& traits = found->second;
    _lastTraitsOf = &description;
    _lastTraits = &traits;
    // An entry found earlier is already filled; the last-used pair has been updated by then in
    // either case.
    if (!added)
        return traits;
    const auto& onCast = description.ApplyOnCast();
    traits.reduceManaCostAura = FindKind<ReduceManaCostAura>(onCast);
    traits.bonusHealthAura = FindKind<BonusHealthAura>(onCast);
    traits.bonusAttackAura = FindKind<BonusAttackAura>(onCast);
    traits.updateMaxHealth = FindKind<UpdateMaxHealth>(onCast);
    traits.updateAttack = FindKind<UpdateAttack>(onCast);
    for (const auto& slot : description.ApplyOnAttackTarget()) {
        if (IsPlainAttack(slot.GetAbility())) {
            // The first plain attack in the list is the one used for blows struck back.
            traits.plainAttack = &slot;
            break;
        }
    }
    traits.aura = IncludesAura(onCast);
    traits.windfury = Includes<Windfury>(onCast);
    traits.drawXCards = Includes<DrawXCards>(onCast);
    traits.heavyArmor = Includes<HeavyArmor>(onCast);
    traits.divineShield = Includes<DivineShield>(onCast);
    traits.initiative = Includes<Initiative>(onCast);
    traits.cantAttackMinion = Includes<CantAttackMinion>(onCast);
    const std::string name = description.CardName();
    // Matched by the exact card name: renaming either card in the catalogue turns the trait off.
    traits.neverAimed = name == "Leaf Storm" || name == "Bomb Swarm";
    return traits;
}

// Marks all kept values as unknown. Counts use -1, which no real count can be; aura sums and
// defence weights use an empty optional, so 0 can be kept as a real result.
void AIBotRandom::DecisionMemo::Clear()
{
    manaCosts.clear();
    attacks.clear();
    abilityValues.clear();
    heroSaveWeights.fill(std::nullopt);
    liveTableCards.fill(-1);
    auraSums.fill(std::nullopt);
}

int AIBotRandom::ManaCostOf(const Card& card)
{
    return KeptFor(card, _memo.manaCosts, [](const Card& c) { return c.ManaCost(); });
}

int AIBotRandom::AttackOf(const Card& card)
{
    return KeptFor(card, _memo.attacks, [](const Card& c) { return c.CurrentAttack(); });
}

// The key needs both parts, since copies of one card share their slots but may have different
// values. Outside a decision the value is read fresh every time.
int AIBotRandom::AbilityValueOf(const Card& card, const CardAbility& slot)
{
    if (!_inDecision)
        return card.GetAbilityValue(slot);
    for (const auto& kept : _memo.abilityValues)
        if (kept.card == &card && kept.slot == &slot)
            return kept.value;
    const int value = card.GetAbilityValue(slot);
    _memo.abilityValues.push_back({&card, &slot, value});
    return value;
}

// Needs an own hero, which it dereferences unchecked; the callers test OwnHero() first.
int AIBotRandom::OwnAuraSum(AuraType type)
{
    Hero* own = OwnHero();
    const auto index = static_cast<std::size_t>(type);
    if (!_inDecision || index >= _memo.auraSums.size())
        return AuraSum(*own, type);
    std::optional<int>& kept = _memo.auraSums[index];
    if (!kept)
        kept = AuraSum(*own, type);
    return *kept;
}

int AIBotRandom::LiveTableCardsAt(CardPosition position, CardSide side)
{
    // One row of kSides entries per position, so each pair of position and side has its own cell.
    // An index past the end is counted directly and not kept.
    const auto index = static_cast<std::size_t>(position) * kSides + static_cast<std::size_t>(side);
    if (!_inDecision || index >= _memo.liveTableCards.size())
        return LiveTableCards(*_gameBoard, position, side);
    int& kept = _memo.liveTableCards[index];
    if (kept < 0)
        kept = LiveTableCards(*_gameBoard, position, side);
    return kept;
}

// Despite the general name it yields a single number, the tower's health on that line. A missing
// or destroyed tower counts as 0, which makes its line the lower one in the caller's comparison
// with a standing tower.
void AIBotRandom::GetWeightParamsForNonAttackCard(Card&, CardPosition targetPosition, CardSide targetSide,
                                                  int& towerHealth) const
{
    const Tower* tower = _gameBoard->GetTower(targetPosition, targetSide);
    towerHealth = !tower || tower->Destroyed ? 0 : tower->Health;
}

} // namespace qel
