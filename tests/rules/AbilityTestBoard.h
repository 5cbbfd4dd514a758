#pragma once

// A small battle for the ability tests: two heroes with plain decks, turn 1 of player 1 under
// way, ten mana each round, no shuffles, a fake clock, and ability kinds made for the tests.

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "foundation/core/Log.h"
#include "rules/abilities/Ability.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/DeckCardList.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/GameInfo.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/Hero.h"
#include "rules/board/ManaPool.h"
#include "rules/board/ManaPoolData.h"
#include "rules/board/PlayerData.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qel::test {

// The record of the test kinds: every target in the order it was applied to.
class TouchResult final : public Ability::Result {
public:
    std::vector<GameEntity*> touched;
};

// Records its targets and changes nothing; optionally refuses targets that are not cards.
class TouchAbility final : public Ability {
public:
    explicit TouchAbility(std::string name, bool cardsOnly = false,
                          std::vector<std::string>* journal = nullptr)
        : _name(std::move(name)), _cardsOnly(cardsOnly), _journal(journal)
    {
        uniqueKind = _name;
    }
    bool CanApplyTo(const GameEntity& target, const Card&) const override
    {
        return !_cardsOnly || dynamic_cast<const Card*>(&target) != nullptr;
    }
    void ApplyAbility(GameEntity& target, Card& source, const CardAbility&,
                      Result* result) const override
    {
        if (auto* record = dynamic_cast<TouchResult*>(result))
            record->touched.push_back(&target);
        if (_journal)
            _journal->push_back(_name + " " + source.NetworkId() + "->" + target.NetworkId());
    }
    std::shared_ptr<Result> CreateResult() const override { return std::make_shared<TouchResult>(); }
    std::string KindName() const override { return _name; }

private:
    std::string _name;
    bool _cardsOnly;
    std::vector<std::string>* _journal; // owned by the test
};

// Deals the slot's value as ability damage to each target.
class HitAbility final : public Ability {
public:
    HitAbility() { uniqueKind = "Hit"; }
    void ApplyAbility(GameEntity& target, Card& source, const CardAbility& slot,
                      Result*) const override
    {
        if (dynamic_cast<TableEntity*>(&target))
            return;
        target.ReceiveDamage(source.GetAbilityValue(slot), DamageType::Ability);
    }
    std::string KindName() const override { return "Hit"; }
};

inline CardAbility Slot(std::shared_ptr<const Ability> ability, AreaOfEffect area,
                        int value = 0)
{
    CardAbility slot;
    slot.SetAbility(std::move(ability));
    slot.AreaOfEffect = area;
    slot.Value = value;
    return slot;
}

// Collects the board log lines of one severity and up (the sink is process-wide).
class LogCapture {
public:
    explicit LogCapture(Log::Severity minimum = Log::Severity::Warning)
    {
        Log::SetLogMethod([this, minimum](std::string_view message, Log::Severity severity) {
            if (severity < minimum)
                return;
            std::lock_guard lock(_mutex);
            _lines.emplace_back(message);
        });
    }
    ~LogCapture() { Log::SetLogMethod({}); }
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    int CountContaining(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                ++count;
        return count;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

class AbilityTestBoard {
public:
    // `startFirstTurn` false leaves the board in the mulligan phase.
    explicit AbilityTestBoard(bool startFirstTurn = true)
    {
        auto mana = std::make_shared<ManaPoolData>();
        mana->roundGainTable.assign(1, ManaGainRound{10, 10, 0, 0});
        _info.manaPoolData = mana;
        GameInfo::SetCurrent(&_info);

        plain = Creature("plain", 1, 2, 2);
        board = std::make_unique<Board>(MakeEnvironment(), MakePlayer("p1"), MakePlayer("p2"));
        board->SetName("TestBoard");
        p1 = board->Player1Hero();
        p2 = board->Player2Hero();
        board->GetTurn().Init(*p1);
        if (startFirstTurn)
            board->GetTurn().Start(); // turn 1: player 1, ten mana
    }
    ~AbilityTestBoard()
    {
        board->Dispose();
        board.reset();
        GameInfo::SetCurrent(nullptr);
    }

    GameEnvironment MakeEnvironment()
    {
        GameEnvironment env(&clockService, NetworkIdProvider(CardSide::Player1), &provider);
        env.needCardShuffle = false;
        env.needTimerEvents = false;
        return env;
    }

    PlayerData MakePlayer(const std::string& id)
    {
        std::vector<const CardDescription*> deck(DeckCardList::MaxCards, plain.get());
        PlayerData data;
        data.SetId(id);
        data.SetName(id);
        data.SetDeck(std::make_shared<DeckCardList>(deck));
        return data;
    }

    // A description kept alive by the fixture; on-cast slots are added by the test.
    std::shared_ptr<CardDescription> Creature(const std::string& id, int cost, int attack,
                                              int health)
    {
        auto description = std::make_shared<CardDescription>();
        description->uniqueKind = id;
        description->manaCost = static_cast<std::uint8_t>(cost);
        description->attack = static_cast<std::uint8_t>(attack);
        description->health = static_cast<std::uint8_t>(health);
        _descriptions.push_back(description);
        return description;
    }

    // A card of `description` put straight onto the table at the end of a line (as a summon
    // would, without running its abilities).
    Card& PutOnTable(const std::shared_ptr<CardDescription>& description, Hero& owner,
                     CardPosition line)
    {
        auto card = std::make_shared<Card>(*description);
        const int index =
            static_cast<int>(board->GetTableCards(line, owner.Side(), false, false).size());
        card->Init(&owner, CardLocation(line, owner.Side(), CardType::Minion, index));
        board->Events.CardInvoked.Dispatch(card.get());
        return *card;
    }

    // A card of `description` added to the owner's hand (registered, hidden); a full hand
    // first loses its last card.
    Card& PutInHand(const std::shared_ptr<CardDescription>& description, Hero& owner)
    {
        HandCardList& hand = owner.AttachedHand();
        if (hand.Count() >= HandCardList::MaxCards)
            hand.Remove(hand.Cards().back().get());
        auto card = std::make_shared<Card>(*description);
        Card& ref = *card;
        EXPECT_TRUE(owner.AttachedHand().Add(std::move(card)).IsNull());
        return ref;
    }

    // Runs the battle queue to the end; fails the test instead of spinning.
    void Drain(int maxSteps = 100000)
    {
        int steps = 0;
        while (!board->BattleQueue.IsEmpty() && steps < maxSteps) {
            board->BattleQueue.Update();
            ++steps;
        }
        ASSERT_TRUE(board->BattleQueue.IsEmpty()) << "battle queue still busy after " << steps
                                                  << " steps";
    }

    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    AbilityExecutorProvider provider;
    std::shared_ptr<CardDescription> plain;
    std::unique_ptr<Board> board;
    Hero* p1 = nullptr;
    Hero* p2 = nullptr;

private:
    GameInfo _info;
    std::vector<std::shared_ptr<CardDescription>> _descriptions;
};

} // namespace qel::test
