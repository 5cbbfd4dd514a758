#pragma once

#include <boost/describe/enum.hpp>

namespace qel {

// How an ability slot gathers its targets.
enum class AreaOfEffect : int {
    Self = 0,
    Single = 1,
    Quarter = 2,
    Global = 3,
    Auto = 4,
};
BOOST_DESCRIBE_ENUM(AreaOfEffect, Self, Single, Quarter, Global, Auto)

} // namespace qel
