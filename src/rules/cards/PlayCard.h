#pragma once

#include "foundation/core/GameError.h"

#include <cstdint>

namespace qel {

class AbilityExecutor;
class Card;
struct CardAbility;
class GameEntity;
class Hero;

// Why a play is refused, as a plain value (None: allowed); the GameError answers below map
// each to its shared error.
enum class PlayRefusal : std::uint8_t {
    None,
    Silent,           // GameError::DEFAULT_ERROR
    WrongTurn,        // WrongTurnError
    WrongPosition,    // WrongPositionError
    NotEnoughMana,    // NotEnoughManaError
    NoTargets,        // NoTargetsError
    IncorrectTarget,  // IncorrectTargetError
};

// The rules of playing a card from the hand: whether it may be played now, whether a chosen
// target is acceptable, and the play itself. Stateless. Nothing is checked in Play: callers
// check first (CanPlay, then CanPlayAt).
class PlayCard {
public:
    // The checks as values, for searches that try many plays.
    static PlayRefusal CheckPlay(const Card& card);
    static PlayRefusal CheckPlayAt(Card& card, GameEntity* selectedTarget);
    static GameError ErrorOf(PlayRefusal refusal);

    // WrongTurnError, WrongPositionError, NotEnoughManaError (shared instances), in that order;
    // empty when the card may be played. The turn's status is not checked.
    static GameError CanPlay(const Card& card);
    // The first on-cast slot that needs a chosen target, else the first on-cast slot; null for
    // a card without on-cast slots. Owned by the catalogue.
    static const CardAbility* FindAbilityForTargeting(const Card& card);
    static GameError CanPlayAt(Card& card, GameEntity* selectedTarget);
    // False with an Invoke slot; otherwise true unless every on-cast slot (all of none) aims at
    // a quarter.
    static bool CanPlayIfNoTargets(const Card& card);
    // Some card in the hero's hand costs no more than the hero's current mana.
    static bool HaveManaToPlayCard(const Hero& hero);
    // Queues the on-cast executions with the target and the card's first attack (unless it
    // attacks only at turn end); returns the first execution (owned by the queue), which
    // completes the play, or null without on-cast slots.
    static AbilityExecutor* Play(Card& card, GameEntity* target);
};

} // namespace qel
