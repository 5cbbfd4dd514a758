#pragma once

#include "foundation/data/DataObject.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// The configuration of one A/B group (game data): the backend's group name and its flag bits.
class UserGroupConfig : public DataObject {
public:
    std::string groupName;
    std::uint32_t groupFlags = 0;

    const std::string& GroupName() const { return groupName; }
    std::uint32_t GroupFlags() const { return groupFlags; }
};
BOOST_DESCRIBE_STRUCT(UserGroupConfig, (DataObject), (groupName, groupFlags))

enum class UserGroupFlagEnum : std::uint32_t { None = 0 };

// Authoring data of an A/B test (groups with their weights and caps, the dates); the client
// does not read it.
class ABTestConfig : public DataObject {
public:
    struct GroupData {
        std::string group; // unique kind of a UserGroupConfig
        std::int32_t weight = 0;
        std::int32_t cap = 0;
    };
    std::vector<GroupData> groups;
    std::string dateStart;
    std::string dateEnd;
};
BOOST_DESCRIBE_STRUCT(ABTestConfig::GroupData, (), (group, weight, cap))
BOOST_DESCRIBE_STRUCT(ABTestConfig, (DataObject), (groups, dateStart, dateEnd))

// Bus message: the chosen A/B configuration changed.
struct UserGroupConfigUpdatedEvent {};

} // namespace qel
