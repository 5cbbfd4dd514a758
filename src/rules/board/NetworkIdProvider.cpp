#include "rules/board/NetworkIdProvider.h"

#include "rules/board/Board.h"
#include "rules/board/GameEntity.h"
#include "rules/board/Hero.h"

#include <charconv>
#include <stdexcept>

namespace qel {

NetworkIdProvider::NetworkIdProvider(int firstPlayer)
    : _first(firstPlayer == 0 ? CardSide::Player1 : CardSide::Player2)
{
}

NetworkIdProvider::NetworkIdProvider(CardSide first) : _first(first) {}

std::string NetworkIdProvider::CreateNetworkId(const GameEntity& e) const
{
    const Board* board = e.GetBoard();
    if (board == nullptr)
        throw std::logic_error("CreateNetworkId: entity is not registered on its board");
    const Hero* owner = e.GetHero();
    int index = 0;
    bool found = false;
    for (const GameEntity* other : board->Entities()) {
        if (other == &e) {
            found = true;
            break;
        }
        if (other->GetHero() == owner)
            ++index;
    }
    if (!found)
        throw std::logic_error("CreateNetworkId: entity is not registered on its board");
    return CreateNetworkId(e, index);
}

std::string NetworkIdProvider::CreateNetworkId(const GameEntity& e, int index) const
{
    // Written into one buffer: the ids of a battle fit the string's own storage.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, index);
    const std::string_view typeName = e.TypeName();
    std::string id;
    id.reserve(3 + typeName.size() + static_cast<std::size_t>(end - digits));
    id += e.GetHero()->Side() == _first ? '1' : '2';
    id += '_';
    id += typeName;
    id += '_';
    id.append(digits, end);
    return id;
}

}  // namespace qel
