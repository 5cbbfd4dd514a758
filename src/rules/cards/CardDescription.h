#pragma once

#include "foundation/data/GameItem.h"
#include "foundation/data/GameItemCount.h"
#include "rules/board/BattleEvent.h"
#include "rules/abilities/CardAbility.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class CurrentShopOffer;

// The catalogue entry of one card: cost, attack and health, texts and pictures, and the
// ability lists the rules run when the card is played, dies, attacks or sees a battle event.
// Owned by the catalogue and never changed during a battle; cards point to it.
class CardDescription : public GameItemBase {
public:
    bool ObtainableInGame() const { return obtainableInGame; }
    bool AttacksOnlyOnTurnEnd() const { return attacksOnlyOnTurnEnd; }
    std::uint8_t ManaCost() const { return manaCost; }
    std::uint8_t Health() const { return health; }
    std::uint8_t Attack() const { return attack; }
    ItemRarity Rarity() const { return rarity; }
    const std::string& Illustration() const { return illustration; }
    const std::string& HandIllustration() const { return handIllustration; }
    const std::string& BoardIllustration() const { return boardIllustration; }
    const std::string& HistoryIcon() const { return historyIcon; }
    const std::vector<CardAbility>& ApplyOnCast() const { return applyOnCast; }
    const std::vector<CardAbility>& ApplyOnDeath() const { return applyOnDeath; }
    const std::vector<CardAbility>& ApplyOnAttackTarget() const { return applyOnAttackTarget; }
    const std::vector<BattleEventAbilities>& ApplyOnBattleEvent() const { return applyOnBattleEvent; }

    // The localized name in the current language.
    std::string CardName() const;
    std::string Title() const { return CardName(); }
    // The localized card text filled with the base ability values.
    std::string Description() const { return FormatDescription(nullptr); }
    // The localized card text with {0}, {1}, ... filled by `values` (the base ability values
    // when null).
    std::string FormatDescription(const std::vector<int>* values) const;
    // Per ability of applyOnCast, applyOnDeath, applyOnAttackTarget in order: Value, then
    // HardeningValue when it is not 0.
    std::vector<int> FindAllAbilityValues() const;

    bool IsSpell() const { return health == 0; }
    // applyOnCast holds Tount, CantAttackPlayer and CantAttackMinion.
    bool IsDefender() const;
    // The shop offers that currently sell this card.
    std::vector<std::shared_ptr<const CurrentShopOffer>> GetOffers() const;

    void CollectReferences(std::vector<DataReference>& out) const override;
    void ResolveReferences() const override;

    bool obtainableInGame = false;
    bool attacksOnlyOnTurnEnd = false;
    std::string cardName;  // localization key
    std::uint8_t manaCost = 0;
    std::uint8_t health = 0;  // 0 marks a spell
    std::uint8_t attack = 0;
    ItemRarity rarity = ItemRarity::Common;
    std::string description;  // localization key of a format text
    std::vector<GameItemCount> cost;  // carried with the entry; the rules do not read it
    std::string illustration;
    std::string handIllustration;
    std::string boardIllustration;
    std::string historyIcon;
    std::vector<CardAbility> applyOnCast;  // the first entry is the playing ability
    std::vector<CardAbility> applyOnDeath;
    std::vector<CardAbility> applyOnAttackTarget;
    std::vector<BattleEventAbilities> applyOnBattleEvent;
};
BOOST_DESCRIBE_STRUCT(CardDescription, (GameItemBase),
                      (obtainableInGame, attacksOnlyOnTurnEnd, cardName, manaCost, health, attack,
                       rarity, description, cost, illustration, handIllustration, boardIllustration,
                       historyIcon, applyOnCast, applyOnDeath, applyOnAttackTarget,
                       applyOnBattleEvent))

}  // namespace qel
