/*
 * Ties an entity to its owner's board, writes a network id's text on first demand, and supplies
 * the refusals for entities without health. The id's text is built by one thread while other
 * readers wait on the entity's atomic flag.
 */
#include "rules/board/GameEntity.h"

#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/NetworkIdProvider.h"

#include <stdexcept>
#include <thread>

namespace qel {

void GameEntity::Init(Hero* owner, const CardLocation& location)
{
    cardOwner = owner;
    _board = owner != nullptr ? owner->PlayerBoard() : nullptr;
    _location = location;
    // Registration comes last, so the board finds the owner and location already set.
    if (_board != nullptr)
        _board->RegisterEntity(*this);
}

void GameEntity::WriteNetworkId() const
{
    std::uint8_t state = kIdUnwritten;
    // Only the thread that moves the flag from unwritten to writing builds the text.
    if (_idState.compare_exchange_strong(state, kIdWriting, std::memory_order_acquire)) {
        try {
            _networkId = NetworkIdProvider::FormatNetworkId(_idPrefix, TypeName(), _idIndex);
        } catch (...) {
            _idState.store(kIdUnwritten, std::memory_order_release);  // the next reader tries again
            throw;
        }
        // The release store publishes the string: a reader that loads this value with acquire sees
        // the whole text.
        _idState.store(kIdWritten, std::memory_order_release);
        return;
    }
    // Another thread is writing the same text just now.
    while (_idState.load(std::memory_order_acquire) != kIdWritten)
        std::this_thread::yield();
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
