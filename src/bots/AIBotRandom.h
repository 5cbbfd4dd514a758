#pragma once

#include "bots/AIBot.h"
#include "rules/cards/AuraType.h"
#include "rules/cards/LegalMoves.h"
#include "bots/AIBotConfig.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qel {

class Card;
class CardDescription;
class CardLocation;
class Hero;
class TableEntity;
struct CardAbility;

// The heuristic bot: on its own turn, with an idle board, it weighs every playable hand card
// against every table quarter and no target, and queues the heaviest candidate (or one drawn
// in proportion to weight), else the end of its turn. Tuning comes from its AIBotConfig.
class AIBotRandom : public AIBot {
public:
    struct MoveInfo {
        GameEntity* target = nullptr;  // table quarter, or null for no target
        GameEntity* source = nullptr;  // the hand card
        double weight = 0;
        static double WeightFunc(const MoveInfo& m) { return m.weight; }
    };

    // Without a config the bot uses the defaults. With waitBeforeTurn each decision waits
    // 1 to 2 s first (through the sleeper the host sets).
    AIBotRandom(std::optional<AIBotConfig> botConfig, bool waitBeforeTurn);

    void TryDoMove();
    void TryTargets(Card& card, const std::vector<GameEntity*>& targets, std::vector<MoveInfo>& possibleMoves,
                    std::vector<GameEntity*>& tempTargetList, int moveIteration);
    double GetMoveWeight(Card& card, TableEntity* target, std::vector<GameEntity*>& targets, int moveIteration);

    int GetAliveWeight(Card& card, GameEntity* target);
    int GetAbilitiesWeight(Card& card, GameEntity* target, int moveIteration);
    int GetDamageAndKillWeightOnAbility(Card& card, GameEntity* target, const CardAbility& ability, int damage,
                                        const CardLocation* futureLocation, int moveIteration);
    int GetHealWeightOnAbility(Card& card, GameEntity* target, const CardAbility& ability);
    int GetHeroSaveWeight(Card& card, GameEntity* target);
    void GetNextTurnMana(Hero& hero, int& nextTurnMana, int& nextTurnMaxMana, int& manaGain) const;
    void GetWeightParamsForNonAttackCard(Card& card, CardPosition targetPosition, CardSide targetSide,
                                         int& towerHealth) const;

    const AIBotConfig& Config() const { return _randomBotConfig; }
    // The candidates of the last decision.
    const std::vector<MoveInfo>& PossibleMoves() const { return _possibleMoves; }

protected:
    void OnBotStartGame() override;
    void UpdateAI() override;

private:
    // The entities one slot of the card would affect with `target`, seen from `future`. One
    // weighing asks some slots more than once: the lists are kept until the next weighing
    // starts (the state does not change in between), so the reference stays valid until then.
    // A slot whose list does not depend on the target (a global area seen from where the card
    // stands) is kept for the whole decision. Outside TryDoMove nothing is kept between calls.
    const std::vector<GameEntity*>& AffectedEntities(Card& card, const CardAbility& ability, GameEntity* target,
                                                     const CardLocation* future);
    int Mana() const;
    // GetMoveWeight of a play known to be legal.
    double LegalMoveWeight(Card& card, TableEntity* target, std::vector<GameEntity*>& targets, int moveIteration);
    int HeroSaveWeightAt(Hero& own, CardPosition pos);

    // What the weighing asks of a card's catalogue description, found on first use: the first
    // slot of each kind it looks for (null: none) and whether the description has any slot of
    // the others. Kept per board (a new board may come with a new catalogue).
    struct DescriptionTraits {
        const CardAbility* reduceManaCostAura = nullptr;
        const CardAbility* bonusHealthAura = nullptr;
        const CardAbility* bonusAttackAura = nullptr;
        const CardAbility* updateMaxHealth = nullptr;
        const CardAbility* updateAttack = nullptr;
        const CardAbility* plainAttack = nullptr;  // the first plain attack among the attack slots
        bool aura = false;                         // any aura on cast
        bool windfury = false;
        bool drawXCards = false;
        bool heavyArmor = false;
        bool divineShield = false;
        bool initiative = false;
        bool cantAttackMinion = false;
        bool neverAimed = false;  // a spell the bot never plays at a target
    };
    const DescriptionTraits& Traits(const CardDescription& description)
    {
        // One weighing asks for the played card's traits several times in a row.
        return &description == _lastTraitsOf ? *_lastTraits : LookUpTraits(description);
    }
    const DescriptionTraits& LookUpTraits(const CardDescription& description);

    // Values of the state that the candidates of one decision share, each worked out once while
    // the decision runs; outside TryDoMove every call works its value out.
    int ManaCostOf(const Card& card);
    int AttackOf(const Card& card);
    // compute(card), kept in `kept` for the rest of the decision.
    template <class Compute>
    int KeptFor(const Card& card, std::vector<std::pair<const Card*, int>>& kept, Compute compute)
    {
        if (!_inDecision)
            return compute(card);
        for (const auto& [keptCard, value] : kept)
            if (keptCard == &card)
                return value;
        const int value = compute(card);
        kept.emplace_back(&card, value);
        return value;
    }
    int AbilityValueOf(const Card& card, const CardAbility& slot);
    int OwnAuraSum(AuraType type);  // of the own hero's auras; needs the own hero
    int LiveTableCardsAt(CardPosition position, CardSide side);

    static constexpr std::size_t kSides = 3;      // CardSide values
    static constexpr std::size_t kPositions = 9;  // CardPosition values
    struct DecisionMemo {
        struct AbilityValue {
            const Card* card;
            const CardAbility* slot;
            int value;
        };
        std::vector<std::pair<const Card*, int>> manaCosts;
        std::vector<std::pair<const Card*, int>> attacks;
        std::vector<AbilityValue> abilityValues;
        std::array<std::optional<int>, kPositions> heroSaveWeights;  // by the target's line
        std::array<int, kPositions * kSides> liveTableCards;        // -1: not counted yet
        std::array<std::optional<int>, 4> auraSums;                 // by AuraType
        DecisionMemo() { Clear(); }
        void Clear();
    };

    AIBotConfig _randomBotConfig;
    std::vector<MoveInfo> _possibleMoves;
    std::vector<GameEntity*> _tempTargetList;
    struct AffectedList {
        const Card* card = nullptr;
        const CardAbility* slot = nullptr;
        const GameEntity* target = nullptr;
        const CardLocation* future = nullptr;
        std::vector<GameEntity*> entities;
    };
    // The lists of the current weighing are the first `_affectedUsed`; the rest keep their
    // storage for the next weighing. Each list has a place of its own: growing the table
    // leaves the kept lists where they are.
    std::vector<std::unique_ptr<AffectedList>> _affected;
    std::size_t _affectedUsed = 0;
    // The same for the target-independent lists of the current decision.
    std::vector<std::unique_ptr<AffectedList>> _decisionAffected;
    std::size_t _decisionAffectedUsed = 0;
    bool _inDecision = false;  // inside TryDoMove: the state stays as it is
    DecisionMemo _memo;
    std::unordered_map<const CardDescription*, DescriptionTraits> _traits;
    const CardDescription* _lastTraitsOf = nullptr;  // the last one looked up, and its traits
    const DescriptionTraits* _lastTraits = nullptr;
    LegalMoves _legal;
    Hero* _hero = nullptr;
    bool _waitBeforeTurn;
};

} // namespace qel
