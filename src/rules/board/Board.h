#pragma once

#include "foundation/core/Log.h"
#include "foundation/core/QELRandom.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/board/BattleEvent.h"
#include "rules/board/BoardEvents.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/Turn.h"

#include <boost/container/small_vector.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qel {

class Card;
class GameEntity;
class Hero;
class IAnimationManager;
class PlayerData;
class Tower;

enum class GameCompleteReason : std::int32_t { Default = 0, Surrender = 1, Disconnect = 2, Error = 3 };
BOOST_DESCRIBE_ENUM(GameCompleteReason, Default, Surrender, Disconnect, Error)

// One battle: two heroes with towers, table quarters, decks, hands and mana; the cards on the
// table; the turn; the battle queue; the board events; the deterministic generator; and the
// outcome. Every host of one battle reaches the same states from the same seed, decks and
// moves. The host owns the board; the board owns its entities and everything made for the
// battle. One thread at a time, no locks.
//
// Seat order: Player1Hero is always the local player on a client, so rules that depend on an
// order between the two players use the battle server's seats instead (seat 0 = the side whose
// network ids start with "1"): construction registers seat 0's entities first, the tie of
// CheckGameEnd goes to the hero of seat 1 and GetHero(playerId) tries seat 0 first on every host.
class Board {
private:
    // Declared first, so destroyed last: everything else points into them.
    std::vector<std::shared_ptr<Card>> _registeredCards;  // keeps registered cards alive
    std::unique_ptr<Hero> _player1Hero;
    std::unique_ptr<Hero> _player2Hero;

public:
    static constexpr int MAX_CARDS_AT_LINE = 4;

    Board(GameEnvironment env, const PlayerData& p1Data, const PlayerData& p2Data);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    ~Board();

    Hero* Player1Hero() const { return _player1Hero.get(); }
    Hero* Player2Hero() const { return _player2Hero.get(); }
    // The hero of the battle server's seat 0 or 1.
    Hero* SeatHero(int seat) const;
    std::array<Hero*, 2> HeroesInSeatOrder() const { return {SeatHero(0), SeatHero(1)}; }
    Turn& GetTurn() const { return *_turn; }

    // Every registered entity in registration order (network ids depend on it).
    const std::vector<GameEntity*>& Entities() const { return _entities; }
    // The cards on the table in arrival order, dying ones included until removed.
    const std::vector<Card*>& TableCards() const { return _tableCards; }
    GameEnvironment& Env() { return env; }
    const GameEnvironment& Env() const { return env; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The runner the actions wait on; the one that plays nothing until a view attaches its own.
    IAnimationManager& Animations() const { return *_animations; }
    // Null puts back the runner that plays nothing. The runner outlives its use by the board.
    void SetAnimations(IAnimationManager* animations);

    bool IsCompleted() const { return _isCompleted; }
    Hero* Winner() const { return _winner; }
    GameCompleteReason CompleteReason() const { return _completeReason; }

    // Depth of abilities triggering abilities (not part of snapshots).
    int TriggerDepth() const { return _triggerDepth; }
    void SetTriggerDepth(int depth) { _triggerDepth = depth; }

    // Whether an ability application keeps its record (what it did to whom) for the queued
    // execution to hand out: on, unless the host says nobody reads them (no animation, no
    // printer); then the kinds fill none and every execution's result is null. Not part of
    // snapshots.
    bool KeepsRecords() const { return _keepsRecords; }
    void SetKeepsRecords(bool keeps) { _keepsRecords = keeps; }

    // Null when neither hero has that player id; the hero of seat 0 first.
    Hero* GetHero(std::string_view playerId) const;
    // Null for Any.
    Hero* GetHero(CardSide side) const
    {
        if (side == CardSide::Player1)
            return _player1Hero.get();
        return side == CardSide::Player2 ? _player2Hero.get() : nullptr;
    }
    // TowerLeft for TableLeft, TowerRight for TableRight; null otherwise or for side Any.
    Tower* GetTower(CardPosition position, CardSide side) const;

    // Appends, names (replacing an entry under the same id) and raises EntityAdded. A card
    // must be held by a std::shared_ptr; the board keeps it alive from now on.
    void RegisterEntity(GameEntity& entity);
    // Null for an empty or unknown id.
    GameEntity* FindByNetId(std::string_view netId) const;
    std::vector<Card*> GetTableCards(CardPosition pos, CardSide side, bool getDead, bool sortByIndex) const;
    // The same list into `out` (cleared first; its storage is reused).
    void GetTableCards(CardPosition pos, CardSide side, bool getDead, bool sortByIndex, std::vector<Card*>& out) const;
    // The size of that list, without making it.
    std::size_t CountTableCards(CardPosition pos, CardSide side, bool getDead) const;
    // The order GetTableCards sorts by: by slot index. Lists of four or more keep cards of one
    // index in their list order; two or three cards go through a fixed exchange order, in which
    // cards of one index may trade places (as every host sorts them alike).
    static void SortByIndex(std::span<Card*> cards);
    // A card on the table list moves to its end (it counts as the newest arrival).
    void ResetCardSortOrder(Card& card);
    // The current hero's end-of-turn attacks: left line, then right line, by index.
    void AutoPlay();
    int GetPlayerScore(const Hero& hero) const;
    void CheckGameEnd();
    // Only the first call has effect; raises GameCompleted with the winner (null = draw).
    void SetGameComplete(Hero* winner, GameCompleteReason completeReason);
    // Queues (hold) the battle-event triggers of the table cards that match.
    void HandleBattleEvent(const BattleEventDescription::BattleEvent& battleEvent);
    // Name + ": " + message through Log::Add.
    void LogMessage(std::string_view message, Log::Severity serverity) const;
    // Whether LogMessage would pass that severity on: callers skip building costly texts
    // (card and deck descriptions) that the log level drops anyway.
    static bool IsLogged(Log::Severity severity) { return Log::IsLogged(severity); }
    // No events, no timer, an empty queue afterwards.
    void Dispose();

    // For snapshot restores: the entity list, then the id map rebuilt from it and the table
    // list given in its saved order.
    std::vector<GameEntity*>& MutableEntities()
    {
        _ownerCounts.clear();
        _ownerCountsValid = false;
        return _entities;
    }
    // Also rebuilds the id lookup from the entity list (a later entity under the same id wins).
    void RestoreIndexes(const std::vector<Card*>& tableCards);

private:
    // The events live in a block of their own, so that a board stays small enough for the
    // allocator's cache of freed blocks: a fresh board then reuses the last one's memory.
    std::unique_ptr<BoardEvents> _events = std::make_unique<BoardEvents>();

public:
    BoardEvents& Events = *_events;
    ActionsQueue BattleQueue;
    QELRandom Random;  // deck shuffles only

private:
    void OnCardInvoked(Card* const& card);
    void OnCardRemovedFromBoard(Card* const& card);

    // Looks ids up as string_view: every move names its entities, so no string per lookup.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    // The index the next entity of `owner` takes in its network id: how many of the owner's
    // entities the list holds. Counted as entities register; worked out again from the list
    // after it was replaced from outside.
    int NextOwnerIndex(const Hero* owner);

    // The id lookup. An id the board hands out itself ("1_Card_7": seat prefix, class name,
    // per-owner index) is found at its index in its prefix's list, with no hashing and no node
    // per entity. Any other id, or two entities on one place, moves every id into _id2Entity,
    // which then answers every lookup until the indexes are rebuilt.
    static bool ParseIdPlace(std::string_view netId, std::size_t& prefix, std::size_t& index);
    // False (and nothing changed) when the id has no place of its own or the place is taken by
    // another entity.
    bool PlaceById(GameEntity& entity);
    bool PlaceAt(GameEntity& entity, std::size_t prefix, std::size_t index);
    void MoveIdsToMap();

    std::vector<GameEntity*> _entities;
    struct OwnerCount {
        const Hero* owner;
        int count;
    };
    // Of _entities, per owner; valid when _ownerCountsValid. The two heroes fit in place.
    boost::container::small_vector<OwnerCount, 2> _ownerCounts;
    bool _ownerCountsValid = true;
    std::array<std::vector<GameEntity*>, 2> _idPlaces;  // by prefix "1", "2", then per-owner index
    bool _idsInMap = false;  // _id2Entity holds every id; _idPlaces unused
    std::unordered_map<std::string, GameEntity*, IdHash, std::equal_to<>> _id2Entity;
    std::vector<Card*> _tableCards;
    GameEnvironment env;
    std::string _name;
    IAnimationManager* _animations;  // not owned
    bool _isCompleted = false;
    Hero* _winner = nullptr;
    GameCompleteReason _completeReason = GameCompleteReason::Default;
    int _triggerDepth = 0;
    bool _keepsRecords = true;
    mutable std::optional<Turn> _turn;  // made once both heroes are
};

}  // namespace qel
