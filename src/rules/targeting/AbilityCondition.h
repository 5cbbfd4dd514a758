#pragma once

#include "foundation/data/DataObject.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace qel {

class CardLocation;
class GameEntity;

// Base of the authored condition kinds that a gathered target must meet. Catalogue objects are
// immutable and shared by every board, so the check is const.
class AbilityCondition : public DataObject {
public:
    enum class ConditionComparison : int {
        greater = 0,
        less = 1,
        equal = 2,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ConditionComparison, greater, less, equal)

    // Default: every target passes. `overrideLocation` stands for the source's future place.
    virtual bool CheckCondition(const GameEntity* target, const CardLocation* overrideLocation,
                                ConditionComparison conditionComparison,
                                int conditionValue) const;

    // greater: value > conditionValue; less: value < conditionValue; equal: ==; other: true.
    static bool CheckComparison(ConditionComparison conditionComparison, int conditionValue,
                                int value);
};
BOOST_DESCRIBE_STRUCT(AbilityCondition, (DataObject), ())

} // namespace qel
