/*
 * Swaps a card for a newly built one. The description is either an object set in code or a
 * catalogue entry found by id; from it ApplyToCard builds the replacement in the target's slot,
 * removes the target and announces the newcomer. The pair goes into the result, where
 * GetReplacement finds it again by pointer.
 */
#include "rules/abilities/kinds/Hex.h"

#include "foundation/data/DataObjectDatabase.h"
#include "rules/board/Board.h"
#include "rules/board/BoardEvents.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"

namespace qel {

Card* Hex::HexResult::GetReplacement(const Card* card) const
{
    for (const auto& [replaced, replacement] : hexedCards)
        if (replaced == card)
            return replacement;
    return nullptr;
}

std::shared_ptr<const CardDescription> Hex::HexCardDescription() const
{
    // An object set in code wins, and the id is then not looked up.
    if (_object)
        return _object;
    return DataObjectDatabase::GetShared<CardDescription>(hexCardDescription);
}

void Hex::SetHexCardDescription(std::shared_ptr<const CardDescription> description)
{
    _object = std::move(description);
}

void Hex::CollectReferences(std::vector<DataReference>& out) const
{
    Ability::CollectReferences(out);
    if (!hexCardDescription.empty())
        out.push_back({"hexCardDescription", hexCardDescription, "CardDescription"});
}

bool Hex::CanApplyTo(const GameEntity& target, const Card&) const
{
    // Targets that are not cards pass this check; only magic immunity refuses.
    const auto* card = EntityAs<Card>(&target);
    return card == nullptr || !card->HasStatus(Card::Status::MagicImmune);
}

void Hex::ApplyToCard(Card& target, Card& abilitySource, const CardAbility&, Result* result) const
{
    const auto description = HexCardDescription();
    // Without a description the target stays where it is, and nothing is recorded or logged.
    if (description == nullptr)
        return;

    auto replacement = std::make_shared<Card>(*description);
    // The slot is copied while the target still holds it. The hero is the target's, not the
    // source's, so the new card stays with the same owner.
    replacement->Init(target.GetHero(), CardLocation(target.Location()));
    replacement->AddStatus(Card::Status::Taunt);
    target.RemoveFromBoard();
    if (Board* board = replacement->GetBoard())
        board->Events.CardInvoked.Dispatch(replacement.get());
    if (auto* record = OwnResult<HexResult>(result))
        record->hexedCards.emplace_back(&target, replacement.get());
    Log(&target, abilitySource);
}

std::shared_ptr<Ability::Result> Hex::CreateResult() const
{
    return std::make_shared<HexResult>();
}

} // namespace qel
