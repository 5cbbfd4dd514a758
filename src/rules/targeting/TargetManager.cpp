/*
 * Works out which table quarter lies under the player's pointer, and which entities or slots a
 * card would affect if aimed there. The current selector and board view are plain pointers that
 * are not owned here, so they must be reset before their owner destroys them. GetPossibleTarget
 * tests the pointer's height first and then asks the selector about the two quarters on that half
 * of the screen. The affected-entity and affected-slot queries walk a card's ability slots and
 * append to the caller's list without clearing it.
 */
#include "rules/targeting/TargetManager.h"

#include "foundation/core/GameContext.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/IGameInput.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/abilities/kinds/DrawXCards.h"
#include "rules/board/Hero.h"
#include "rules/presentation/IBoardUI.h"
#include "rules/presentation/ITargetSelectorUI.h"
#include "rules/board/TableEntity.h"

#include <algorithm>
#include <optional>

namespace qel {

namespace {

ITargetSelectorUI* currentTargetSelector = nullptr; // owned by the battle view
IBoardUI* currentBoardUI = nullptr;                  // owned by the battle view

IGameInput* Input()
{
    GameContext& context = GameContext::Instance();
    return context.Has<IGameInput>() ? context.Get<IGameInput>() : nullptr;
}

// Where a creature aimed at `selectedTarget` will stand; none for a spell or no target.
std::optional<CardLocation> FutureLocation(const Card& sourceCard, const GameEntity* selectedTarget)
{
    // A creature's slots have to be judged from the place it is about to take, not from where it
    // is held now. A spell takes no place, so its own location stays in force.
    if (selectedTarget && !sourceCard.IsSpell())
        return selectedTarget->Location();
    return std::nullopt;
}

bool IsBonusAura(const Ability* kind)
{
    return AbilityIs(kind, AbilityKind::BonusAttackAura) || AbilityIs(kind, AbilityKind::BonusHealthAura);
}

template <class Visit>
void ForEachCastAndAttackSlot(const Card& card, Visit visit)
{
    // The card must have a description, as the pointer is dereferenced unchecked. On-cast slots
    // come before attack slots, which also fixes the order of the gathered results.
    const CardDescription& description = *card.Description();
    for (const CardAbility& slot : description.ApplyOnCast())
        visit(slot);
    for (const CardAbility& slot : description.ApplyOnAttackTarget())
        visit(slot);
}

} // namespace

IBoardUI* IBoardUI::Current()
{
    return currentBoardUI;
}

void IBoardUI::SetCurrent(IBoardUI* boardUI)
{
    currentBoardUI = boardUI;
}

ITargetSelectorUI* TargetManager::CurrentTargetSelector()
{
    return currentTargetSelector;
}

void TargetManager::SetUITargetSelector(ITargetSelectorUI* selector)
{
    currentTargetSelector = selector;
}

void TargetManager::FinishSelection(bool)
{
    currentTargetSelector = nullptr;
}

bool TargetManager::IsAtPlayableScreenPart()
{
    IBoardUI* view = IBoardUI::Current();
    IGameInput* input = Input();
    Board* board = view ? view->AttachedBoard() : nullptr;
    // GetPossibleTarget depends on this test: once it has passed, the view, board and input are
    // dereferenced there without another check.
    if (!board || !input)
        return false;
    const InputVector2 screen = input->mousePosition();
    const InputVector3 pointer = view->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const std::optional<InputVector3> castle = view->WorldPositionOf(*board->Player1Hero());
    // Only the height counts, and a pointer exactly level with the castle is inside. A castle
    // without a world position gives false.
    return castle && pointer.y >= castle->y;
}

GameEntity* TargetManager::GetPossibleTarget()
{
    if (!currentTargetSelector || !IsAtPlayableScreenPart())
        return nullptr;
    IBoardUI& view = *IBoardUI::Current();
    Board& board = *view.AttachedBoard();
    // On a screen 1280 wide the middle is 640; a pointer at exactly 640 still belongs to the left
    // half.
    const bool rightHalf = Input()->mousePosition().x > static_cast<float>(view.ScreenWidth() / 2);
    Hero& local = *board.Player1Hero();
    Hero& opponent = *board.Player2Hero();
    // The pointer chooses left or right only. The local quarter is asked first, so it wins when
    // the selector would accept both.
    GameEntity* candidates[] = {
        rightHalf ? static_cast<GameEntity*>(local.TableRight()) : local.TableLeft(),
        rightHalf ? static_cast<GameEntity*>(opponent.TableRight()) : opponent.TableLeft(),
    };
    for (GameEntity* quarter : candidates) {
        const GameError error = currentTargetSelector->CanSelectTarget(quarter);
        // NoTargetsError still yields the quarter; after any other error the next candidate is
        // tried.
        if (error.IsNull() || error.Is<NoTargetsError>())
            return quarter;
    }
    return nullptr;
}

namespace {

// One slot's share of GetAffectedEntites; `targets` is the caller's gathering buffer.
void AddAffected(Card& sourceCard, Board* board, const CardAbility& slot, GameEntity* selectedTarget,
                 const CardLocation* future, std::vector<GameEntity*>& targets, std::vector<GameEntity*>& addTo)
{
    const Ability* kind = slot.GetAbility();
    if (AbilityIs(kind, AbilityKind::DrawXCards))
        return;
    // Bonus auras bypass the slot's own target search: they are taken to reach table cards on the
    // source's side. Without a board they add nothing.
    if (IsBonusAura(kind)) {
        if (board)
            for (Card* card : board->GetTableCards(CardPosition::TableAny, sourceCard.Location().Side, false, true))
                addTo.push_back(card);
        return;
    }
    // Nothing here clears the shared buffer, so the loop below relies on GetTargets to leave only
    // this slot's targets in it. After false the buffer is not read at all.
    if (!slot.GetTargets(sourceCard, targets, selectedTarget, future))
        return;
    // The first occurrence keeps its place: {A, B} followed by {B, C} gives A, B, C. Entries the
    // caller had already put in the list count as present too.
    for (GameEntity* target : targets)
        if (std::find(addTo.begin(), addTo.end(), target) == addTo.end())
            addTo.push_back(target);
}

// The gathering buffer of one thread's GetAffectedEntites calls (they do not nest).
std::vector<GameEntity*>& GatheringBuffer()
{
    // The vector keeps its capacity between calls, which saves allocations when many moves are
    // weighed, and needs no lock because each thread has its own.
    thread_local std::vector<GameEntity*> targets;
    return targets;
}

} // namespace

void TargetManager::GetAffectedEntites(Card& sourceCard, GameEntity* selectedTarget,
                                       std::vector<GameEntity*>& addTo)
{
    const std::optional<CardLocation> future = FutureLocation(sourceCard, selectedTarget);
    Board* board = sourceCard.GetBoard();
    std::vector<GameEntity*>& targets = GatheringBuffer();
    ForEachCastAndAttackSlot(sourceCard, [&](const CardAbility& slot) {
        // The pointer leads into the local optional above, which is sound because the walk
        // finishes before this method returns.
        AddAffected(sourceCard, board, slot, selectedTarget, future ? &*future : nullptr, targets, addTo);
    });
}

void TargetManager::GetAffectedEntites(Card& sourceCard, std::span<const CardAbility* const> abilities,
                                       GameEntity* selectedTarget, const CardLocation* future,
                                       std::vector<GameEntity*>& addTo)
{
    Board* board = sourceCard.GetBoard();
    std::vector<GameEntity*>& targets = GatheringBuffer();
    // Null entries are skipped. Unlike the overload above, this one does not derive a future place
    // from the selected target; the caller supplies it.
    for (const CardAbility* entry : abilities)
        if (entry)
            AddAffected(sourceCard, board, *entry, selectedTarget, future, targets, addTo);
}

void TargetManager::GetAffectedSlots(Card& sourceCard, GameEntity* selectedTarget,
                                     std::vector<CardLocation>& addTo)
{
    const std::optional<CardLocation> future = FutureLocation(sourceCard, selectedTarget);
    const CardLocation& from = future ? *future : sourceCard.Location();
    ForEachCastAndAttackSlot(sourceCard, [&](const CardAbility& slot) {
        const Ability* kind = slot.GetAbility();
        if (AbilityIs(kind, AbilityKind::DrawXCards) || AbilityIs(kind, AbilityKind::Attack))
            return;
        if (IsBonusAura(kind)) {
            // An aura marks the whole side of the target, 8 of the 16 table slots, and nothing
            // when there is no target to name a side.
            if (selectedTarget)
                for (const CardLocation& location : AllTableLocations())
                    if (location.Side == selectedTarget->Location().Side)
                        addTo.push_back(location);
            return;
        }
        const bool quarter = slot.AreaOfEffect == AreaOfEffect::Quarter;
        // Other areas of effect mark no slots here.
        if (!quarter && slot.AreaOfEffect != AreaOfEffect::Global)
            return;
        // The target is what tells which line the quarter is on, and it is dereferenced in the
        // loop below.
        if (quarter && !selectedTarget)
            return;
        for (const CardLocation& location : AllTableLocations()) {
            if (!slot.TargetFilter.CanTargetLocation(from, location))
                continue;
            // Only the line is compared; the side is left to the filter. With an empty filter and
            // a target on TableLeft, the four left slots of both players are added, 8 in all.
            if (quarter && location.Position != selectedTarget->Location().Position)
                continue;
            if (std::find(addTo.begin(), addTo.end(), location) == addTo.end())
                addTo.push_back(location);
        }
    });
}

const std::vector<CardLocation>& TargetManager::AllTableLocations()
{
    // Built on the first call, which the language makes thread-safe for a local static, and kept
    // for the rest of the program, so the returned reference stays valid.
    static const std::vector<CardLocation> allTableLocations = [] {
        std::vector<CardLocation> locations;
        // The nesting fixes the order: entry 5 is Player1, TableRight, index 1 (0 * 8 + 1 * 4 +
        // 1). Every location is typed as a minion, so a filter's Types list judges an empty slot
        // as if a minion stood there.
        for (CardSide side : {CardSide::Player1, CardSide::Player2})
            for (CardPosition line : {CardPosition::TableLeft, CardPosition::TableRight})
                for (int index : {0, 1, 2, 3})
                    locations.emplace_back(line, side, CardType::Minion, index);
        return locations;
    }();
    return allTableLocations;
}

} // namespace qel
