#pragma once

#include <string>

namespace qel {

// Anything named by the unique string id of a piece of authored game data.
class IUniqueKind {
public:
    virtual ~IUniqueKind() = default;
    virtual const std::string& UniqueKind() const = 0;
};

} // namespace qel
