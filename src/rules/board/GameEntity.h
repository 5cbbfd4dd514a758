#pragma once

#include "rules/board/CardLocation.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace qel {

class Board;
class Hero;

// Who deals a hit.
enum class DamageType : std::int32_t {
    Undefined = 0,
    Hero = 1,
    Tower = 2,
    Ability = 3,
    Minion = 4,
    MinionAbility = 5,
};

// The concrete class of an entity. The set is closed: these four classes are the only entities.
enum class EntityKind : std::uint8_t {
    Hero,
    Tower,
    TableEntity,
    Card,
};

// Anything that stands on a battle board: heroes, towers, table quarters and cards. Entities
// have identity (moves and logs name them by network id), so they are never copied. The board
// (or, for a card not yet on a board, its card list) owns them; everything else holds
// non-owning pointers that never outlive the board. One thread at a time, like the board;
// reading a network id is the one exception (see NetworkId).
class GameEntity {
public:
    GameEntity(const GameEntity&) = delete;
    GameEntity& operator=(const GameEntity&) = delete;
    virtual ~GameEntity() = default;

    // Sets owner and location, then registers the entity on the owner's board (which gives it
    // its network id). Without an owner or a board nothing is registered.
    void Init(Hero* owner, const CardLocation& location);

    // The owner; a hero is its own owner. Null for a card that never entered a hand or table.
    Hero* GetHero() const { return cardOwner; }
    // The owner's board; null without an owner.
    Board* GetBoard() const { return _board; }

    CardLocation& Location() { return _location; }
    const CardLocation& Location() const { return _location; }

    // Empty until the board registered the entity. An id the board gave by seat prefix and
    // index is written out when first asked for: most entities of a battle are never named.
    // Reading an id is safe from any thread that may read the board, as with an id that never
    // changes: a mirror's connection thread and its bot's thread both name entities, so the
    // first ask writes the text under the entity's own flag. Giving an id is a use of the
    // board (one thread at a time).
    const std::string& NetworkId() const
    {
        if (_idState.load(std::memory_order_acquire) != kIdWritten) [[unlikely]]
            WriteNetworkId();
        return _networkId;
    }
    bool HasNetworkId() const
    {
        return _idState.load(std::memory_order_acquire) != kIdWritten || !_networkId.empty();
    }
    void AssignNetworkId(std::string netId)
    {
        _networkId = std::move(netId);
        _idIndex = -1;
        _idState.store(kIdWritten, std::memory_order_release);
    }
    // The id prefix "_" class name "_" index, as NetworkIdProvider writes it; made when asked for.
    void AssignNetworkId(char prefix, int index)
    {
        _networkId.clear();
        _idPrefix = prefix;
        _idIndex = index;
        _idState.store(kIdUnwritten, std::memory_order_release);
    }
    // Whether the id was given by prefix and index (written out since or not); then also both.
    bool IdPlace(char& prefix, int& index) const
    {
        prefix = _idPrefix;
        index = _idIndex;
        return _idIndex >= 0;
    }
    // Gives `other` (an entity of the same class) this entity's id, written out or not.
    void CopyNetworkIdTo(GameEntity& other) const
    {
        const bool written = _idState.load(std::memory_order_acquire) == kIdWritten;
        other._idPrefix = _idPrefix;
        other._idIndex = _idIndex;
        if (!written)
            other._networkId.clear();
        else if (other._networkId != _networkId)  // mostly the same id: no new string
            other._networkId = _networkId;
        other._idState.store(written ? kIdWritten : kIdUnwritten, std::memory_order_release);
    }

    // Which of the four classes this is; fixed at construction.
    EntityKind Kind() const { return _kind; }

    // The class name used in network ids and texts ("Hero", "Tower", "TableEntity", "Card").
    virtual std::string_view TypeName() const { return "GameEntity"; }

    // "(" + class name + " NetworkId=" + id + ")"
    virtual std::string ToString() const;
    // Entities without health refuse both: they throw std::logic_error.
    virtual int ReceiveDamage(int damage, DamageType damageType);
    virtual int ForceUpdateHealth(int healthUpdate);

protected:
    explicit GameEntity(EntityKind kind) : _kind(kind) {}

    Hero* cardOwner = nullptr;  // owned by the board

private:
    // _networkId from the place's prefix and index.
    void WriteNetworkId() const;

    Board* _board = nullptr;  // the owner's board, taken with the owner (a hero keeps its board)
    EntityKind _kind;
    CardLocation _location;
    // Where the id's text stands: written, still to be written from the place, or being
    // written by the first reader (others wait for it).
    static constexpr std::uint8_t kIdWritten = 0;
    static constexpr std::uint8_t kIdUnwritten = 1;
    static constexpr std::uint8_t kIdWriting = 2;

    // The id, or empty until written (guarded by _idState: written once, then only read).
    mutable std::string _networkId;
    std::int32_t _idIndex = -1;  // the id's place when the board gave it by prefix and index
    char _idPrefix = 0;
    mutable std::atomic<std::uint8_t> _idState{kIdWritten};
};

// The entity as `T` (Hero, Tower, TableEntity or Card) when it is one, else null (also for a
// null entity). The checked down-cast every caller uses instead of asking the type system.
template <class T, class E>
    requires std::is_base_of_v<GameEntity, std::remove_const_t<E>>
auto* EntityAs(E* entity) {
    using Target = std::conditional_t<std::is_const_v<E>, const T, T>;
    return entity != nullptr && entity->Kind() == T::StaticKind ? static_cast<Target*>(entity) : nullptr;
}

// Whether the entity (possibly null) is a `T`.
template <class T>
bool EntityIs(const GameEntity* entity) {
    return entity != nullptr && entity->Kind() == T::StaticKind;
}

}  // namespace qel
