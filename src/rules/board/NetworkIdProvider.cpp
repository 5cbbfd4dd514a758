/*
 * Builds the text ids by which hosts name the same entity, out of a seat prefix, the type name and
 * an index. The index is counted over the board's entity list, so hosts agree only if they
 * register each owner's entities in the same order. A caller that already knows the index skips
 * the count and goes straight to prefix and formatting.
 */
#include "rules/board/NetworkIdProvider.h"

#include "rules/board/Board.h"
#include "rules/board/GameEntity.h"
#include "rules/board/Hero.h"

#include <charconv>
#include <cstring>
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
    // Counts the owner's earlier entities whatever their type: a tower registered after two of its
    // hero's cards gets index 2, not 0.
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
    return FormatNetworkId(PrefixOf(e), e.TypeName(), index);
}

// Sides are relative to this board, so they are compared with _first: when that is Player2, an
// entity of Player1 gets '2'.
char NetworkIdProvider::PrefixOf(const GameEntity& e) const { return e.GetHero()->Side() == _first ? '1' : '2'; }

std::string NetworkIdProvider::FormatNetworkId(char prefix, std::string_view typeName, int index)
{
    // Written into a buffer on the stack and made into the string in one step: the ids of a
    // battle fit the string's own storage, so making one neither allocates nor grows a string.
    constexpr std::size_t maxTypeName = 40;
    // The 16 extra characters cover the prefix, two underscores and the 11 characters a 32-bit int
    // can need, 14 in all, so to_chars does not run out of room.
    char text[maxTypeName + 16];
    if (typeName.size() > maxTypeName) {
        std::string id(1, prefix);
        id += '_';
        id += typeName;
        id += '_';
        id += std::to_string(index);
        return id;
    }
    char* out = text;
    *out++ = prefix;
    *out++ = '_';
    std::memcpy(out, typeName.data(), typeName.size());
    out += typeName.size();
    *out++ = '_';
    const auto [end, error] = std::to_chars(out, text + sizeof text, index);
    return std::string(text, end);
}

}  // namespace qel
