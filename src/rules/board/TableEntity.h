#pragma once

#include "rules/board/GameEntity.h"

namespace qel {

// One side's left or right table line as something a card can be aimed at. It has no health:
// damaging or force-updating it is a failure.
class TableEntity final : public GameEntity {
public:
    static constexpr EntityKind StaticKind = EntityKind::TableEntity;
    TableEntity() : GameEntity(StaticKind) {}

    std::string_view TypeName() const override { return "TableEntity"; }
};

}  // namespace qel
