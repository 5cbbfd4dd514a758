/*
 * Gives ability-kind tests one board and short ways to put cards on it and fire a slot. Cards are
 * made with Describe and the CoreWorld helpers; Apply calls the kind directly, then drains the
 * queue so that follow-up actions are done when it returns.
 */
#include "KindsTestSupport.h"

#include "rules/cards/HandCardList.h"

namespace qel::test {

KindsWorld::KindsWorld() : board(MakeBoard()) {}

// The board goes before the base class, whose clock service and provider its environment points
// to.
KindsWorld::~KindsWorld()
{
    board->Dispose();
}

CardDescription& KindsWorld::Describe(int attack, int health, int cost)
{
    return MakeDescription("kinds_card_" + std::to_string(++_descriptions), cost, attack, health);
}

Card& KindsWorld::Minion(Hero& hero, CardPosition line, int attack, int health)
{
    return Minion(hero, line, Describe(attack, health));
}

Card& KindsWorld::Minion(Hero& hero, CardPosition line, const CardDescription& description)
{
    // The count of cards on the line is the next free index: two cards give index 2.
    const int index = static_cast<int>(board->GetTableCards(line, hero.Side(), true, false).size());
    return PutOnTable(*board, hero, description, line, index);
}

Card& KindsWorld::InHand(Hero& hero, const CardDescription& description)
{
    auto card = std::make_shared<Card>(description);
    // Taken before the move, which leaves `card` empty.
    Card& held = *card;
    if (hero.AttachedHand().Add(std::move(card)))
        throw std::runtime_error("hand is full");
    return held;
}

CardAbility KindsWorld::Slot(std::shared_ptr<const Ability> ability, int value, int hardening,
                             AreaOfEffect area)
{
    CardAbility slot;
    slot.SetAbility(std::move(ability));
    slot.Value = value;
    slot.HardeningValue = hardening;
    slot.AreaOfEffect = area;
    return slot;
}

std::shared_ptr<Ability::Result> KindsWorld::Apply(const CardAbility& slot, Card& source,
                                                   std::vector<GameEntity*> targets)
{
    auto result = slot.GetAbility()->ApplyTo(targets, source, slot);
    Drain();
    return result;
}

} // namespace qel::test
