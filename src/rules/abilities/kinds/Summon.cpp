/*
 * Creates cards on the target quarter's side for the source's owner. ApplyAbility picks one source
 * of descriptions: objects set in code, pointers cached by ResolveReferences, or a fresh lookup by
 * id. SummonOne then handles each description in turn: it finds a free slot, places the card,
 * announces it, runs its on-cast slots and may queue an attack. Since each card is placed before
 * the next is handled, later ones see the line as already filled.
 */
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
    // Objects set in code replace the id list; the two are not merged.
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
    // The index names the place of the id in the list, so the second entry is reported as
    // "summonDescriptions[1]". Empty ids are skipped but still count.
    for (std::size_t i = 0; i < summonDescriptions.size(); ++i)
        if (!summonDescriptions[i].empty())
            out.push_back({"summonDescriptions[" + std::to_string(i) + "]",
                           summonDescriptions[i], "CardDescription"});
}

void Summon::ResolveReferences() const
{
    // Cleared first, so that resolving again does not list a description twice.
    _catalogueObjects.clear();
    for (const std::string& id : summonDescriptions)
        if (const auto* description = DataObjectDatabase::GetItem<CardDescription>(id))
            _catalogueObjects.push_back(description);
    // The stamp ties the raw pointers to their catalogue; ApplyAbility compares it before using
    // them.
    _catalogueGeneration = DataObjectDatabase::Generation();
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

    // Descriptions given in code, else those resolved when this catalogue was set up; only a
    // summon outside the current catalogue looks its ids up.
    if (!_objects.empty()) {
        for (const auto& description : _objects)
            SummonOne(*description, target, abilitySource, *quarter, *board, *owner, record);
    } else if (_catalogueGeneration != 0 &&
               _catalogueGeneration == DataObjectDatabase::Generation()) {
        for (const CardDescription* description : _catalogueObjects)
            SummonOne(*description, target, abilitySource, *quarter, *board, *owner, record);
    } else {
        // The returned list lives until the loop ends, and its shared pointers keep the
        // descriptions alive meanwhile.
        for (const auto& description : SummonDescriptions())
            SummonOne(*description, target, abilitySource, *quarter, *board, *owner, record);
    }
}

void Summon::SummonOne(const CardDescription& description, GameEntity& target,
                       Card& abilitySource, TableEntity& quarter, Board& board, Hero& owner,
                       SummonResult* record) const
{
    const CardSide side = quarter.Location().Side;
    CardPosition position = quarter.Location().Position;
    int index = static_cast<int>(board.CountTableCards(position, side, false));
    // A full line sends the card to the opposite one, with the index counted afresh there. If both
    // are full, nothing is summoned or announced and the record keeps its earlier card.
    if (index >= Board::MAX_CARDS_AT_LINE) {
        position = CardLocation::GetOppositePosition(position);
        index = static_cast<int>(board.CountTableCards(position, side, false));
        if (index >= Board::MAX_CARDS_AT_LINE)
            return;
    }

    auto card = std::make_shared<Card>(description);
    card->Init(&owner, CardLocation(position, side, CardType::Minion, index));
    if (record != nullptr)
        record->summon = card.get();
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, description.CardName());
    // Marked before the event, so listeners already see a summoned card.
    card->SetIsSummon();
    board.Events.CardInvoked.Dispatch(card.get());
    CardAbility::ExecuteList(*card, description.applyOnCast, nullptr);
    // The attack goes to the hold queue, which is drawn on only when the main queue is empty, so
    // actions queued there run first.
    if (board.GetTurn().IsCurrentTurnFor(&owner) && !card->AttackOnlyOnTurnEnd())
        board.BattleQueue.AddAction(
            ApplyAttackAction::For(*card, description.applyOnAttackTarget, nullptr), true);
}

std::shared_ptr<Ability::Result> Summon::CreateResult() const
{
    return std::make_shared<SummonResult>();
}

} // namespace qel
