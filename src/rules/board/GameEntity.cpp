#include "rules/board/GameEntity.h"

#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/NetworkIdProvider.h"

#include <stdexcept>

namespace qel {

void GameEntity::Init(Hero* owner, const CardLocation& location)
{
    cardOwner = owner;
    _board = owner != nullptr ? owner->PlayerBoard() : nullptr;
    _location = location;
    if (_board != nullptr)
        _board->RegisterEntity(*this);
}

void GameEntity::WriteNetworkId() const
{
    _networkId = NetworkIdProvider::FormatNetworkId(_idPrefix, TypeName(), _idIndex);
    _idWritten = true;
}

std::string GameEntity::ToString() const
{
    return "(" + std::string(TypeName()) + " NetworkId=" + NetworkId() + ")";
}

int GameEntity::ReceiveDamage(int, DamageType)
{
    throw std::logic_error("This entity can't receive damage");
}

int GameEntity::ForceUpdateHealth(int)
{
    throw std::logic_error("This entity has not health");
}

}  // namespace qel
