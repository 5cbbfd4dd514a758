#include "rules/abilities/kinds/Summon.h"

#include "foundation/data/DataObjectDatabase.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/actions/ApplyAttackAction.h"
#include "rules/board/Board.h"
#include "rules/board/BoardEvents.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/board/Hero.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Turn.h"

namespace qel {

std::vector<std::shared_ptr<const CardDescription>> Summon::SummonDescriptions() const
{
    if (!_objects.empty())
        return _objects;
    std::vector<std::shared_ptr<const CardDescription>> descriptions;
    for (const std::string& id : summonDescriptions)
        if (auto description = DataObjectDatabase::GetShared<CardDescription>(id))
            descriptions.push_back(std::move(description));
    return descriptions;
}

void Summon::SetSummonDescriptions(
    std::vector<std::shared_ptr<const CardDescription>> descriptions)
{
    _objects = std::move(descriptions);
}

void Summon::CollectReferences(std::vector<DataReference>& out) const
{
    Ability::CollectReferences(out);
    for (std::size_t i = 0; i < summonDescriptions.size(); ++i)
        if (!summonDescriptions[i].empty())
            out.push_back({"summonDescriptions[" + std::to_string(i) + "]",
                           summonDescriptions[i], "CardDescription"});
}

void Summon::ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility&,
                          Result* result) const
{
    auto* quarter = EntityAs<TableEntity>(&target);
    Board* board = abilitySource.GetBoard();
    Hero* owner = abilitySource.GetHero();
    if (quarter == nullptr || board == nullptr || owner == nullptr)
        return;
    auto* record = OwnResult<SummonResult>(result);
    const CardSide side = quarter->Location().Side;

    // The references resolved at load are read in place; only unresolved ones are looked up.
    std::vector<std::shared_ptr<const CardDescription>> lookedUp;
    const std::vector<std::shared_ptr<const CardDescription>>* descriptions = &_objects;
    if (_objects.empty()) {
        lookedUp = SummonDescriptions();
        descriptions = &lookedUp;
    }
    for (const auto& description : *descriptions) {
        CardPosition position = quarter->Location().Position;
        int index = static_cast<int>(board->CountTableCards(position, side, false));
        if (index >= Board::MAX_CARDS_AT_LINE) {
            position = CardLocation::GetOppositePosition(position);
            index = static_cast<int>(board->CountTableCards(position, side, false));
            if (index >= Board::MAX_CARDS_AT_LINE)
                continue;
        }

        auto card = std::make_shared<Card>(*description);
        card->Init(owner, CardLocation(position, side, CardType::Minion, index));
        if (record != nullptr)
            record->summon = card.get();
        if (Board::IsLogged(qel::Log::Severity::Debug))
            Log(&target, abilitySource, description->CardName());
        card->SetIsSummon();
        board->Events.CardInvoked.Dispatch(card.get());
        CardAbility::ExecuteList(*card, description->applyOnCast, nullptr);
        if (board->GetTurn().IsCurrentTurnFor(owner) && !card->AttackOnlyOnTurnEnd())
            board->BattleQueue.AddAction(
                ApplyAttackAction::For(*card, description->applyOnAttackTarget, nullptr),
                true);
    }
}

std::shared_ptr<Ability::Result> Summon::CreateResult() const
{
    return std::make_shared<SummonResult>();
}

} // namespace qel
