#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace qel {

// Item ids of the special resources; carried in the game configuration, read by nothing yet.
struct ItemsConfig {
    std::string exp;
    std::string gold;
    std::string premium;
    std::string rating;
    std::string points;
    std::string battlePass;
};
BOOST_DESCRIBE_STRUCT(ItemsConfig, (), (exp, gold, premium, rating, points, battlePass))

} // namespace qel
