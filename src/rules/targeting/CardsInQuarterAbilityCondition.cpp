/*
 * Counts the living cards on one line and compares the number with the configured value; a target
 * that is null or has no board passes uncounted.
 */
#include "rules/targeting/CardsInQuarterAbilityCondition.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"

namespace qel {

bool CardsInQuarterAbilityCondition::CheckCondition(const GameEntity* target,
                                                    const CardLocation* overrideLocation,
                                                    ConditionComparison conditionComparison,
                                                    int conditionValue) const
{
    Board* board = target ? target->GetBoard() : nullptr;
    if (!board)
        return true;
    int count = 0;
    if (overrideLocation) {
        // The full count is used here, even if the target already stands on that line.
        count = static_cast<int>(board->CountTableCards(overrideLocation->Position, overrideLocation->Side, false));
    } else {
        const CardLocation& own = target->Location();
        // The count includes a living target on the line, hence the minus one: three cards give 2.
        count = static_cast<int>(board->CountTableCards(own.Position, own.Side, false)) - 1;
    }
    return CheckComparison(conditionComparison, conditionValue, count);
}

} // namespace qel
