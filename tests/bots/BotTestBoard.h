#pragma once

#include <functional>

// A test battle for the bots: the rules tests' board (turn 1 of player 1, ten mana, no
// shuffles, a fake clock) with the bot's hand emptied, a recording battle server, and spells
// built from real ability kinds.

#include "rules/abilities/kinds/AbilityAttack.h"
#include "rules/AbilityTestBoard.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/targeting/TargetFilter.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// Records every request as one line.
class RecordingBattleServer final : public IBattleServerInterface {
public:
    void ClientReady(const DeckCardList&, std::shared_ptr<IServerCallResult>) override { calls.push_back("ready"); }
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult>) override
    {
        calls.push_back("card " + card.NetworkId() + (target ? " " + target->NetworkId() : std::string()));
    }
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult>) override
    {
        calls.push_back("end " + std::to_string(turnNumber));
    }
    void Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult>) override
    {
        calls.push_back("mulligan " + hero.NetworkId() + (card ? " " + card->NetworkId() : std::string()));
    }
    void Surrender(std::shared_ptr<IServerCallResult>) override { calls.push_back("surrender"); }
    void SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult>) override
    {
        calls.push_back("message " + message);
    }
    ServerState GetState() override { return ServerState::Connected; }
    std::string GetBattleId() override { return {}; }
    void Dispose() override {}
    void Reconnect() override
    {
        calls.push_back("reconnect");
        if (onReconnect)
            onReconnect();
    }

    std::vector<std::string> calls;
    std::function<void()> onReconnect;  // e.g. an authority that starts the game again at once
};

class BotTestBoard : public AbilityTestBoard {
public:
    explicit BotTestBoard(bool startFirstTurn = true) : AbilityTestBoard(startFirstTurn)
    {
        HandCardList& hand = p1->AttachedHand();
        while (hand.Count() > 0)
            hand.Remove(hand.Cards().back().get());
    }

    // A spell that deals `damage` to the enemy castle (one affected entity).
    std::shared_ptr<CardDescription> FaceSpell(const std::string& id, int cost, int damage)
    {
        auto spell = Creature(id, cost, 0, 0);
        CardAbility slot = Slot(_abilityAttack, AreaOfEffect::Global, damage);
        slot.TargetFilter.Types = {TargetType::Hero};
        slot.TargetFilter.Sides = {TargetSide::Opposing};
        spell->applyOnCast.push_back(slot);
        return spell;
    }

    void SetMana(Hero& hero, int mana) { hero.GetManaPool().SetCurrentMana(mana); }

private:
    std::shared_ptr<AbilityAttack> _abilityAttack = [] {
        auto kind = std::make_shared<AbilityAttack>();
        kind->uniqueKind = "AbilityAttack";
        return kind;
    }();
};

} // namespace qel::test
