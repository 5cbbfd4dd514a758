#pragma once

#include "foundation/core/GameError.h"

#include <any>
#include <functional>
#include <type_traits>
#include <utility>

namespace qel {

class Card;
class GameEntity;

// The UI actions outside card play that a tutorial may allow or refuse (values are stable:
// tutorial data names them by number).
enum class PlayerUIActions {
    Options = 0,
    EndTurn = 1,
    BattleButton = 2,
    SetMode = 3,
    Help = 4,
    Nickname_REMOVED = 5,
    BotBattleButton = 6,
    ShopOfferClick = 7,
    CraftClick = 8,
    ShopConfirmWindowClick = 9,
};

// The one gate every action of the local player passes (Player::PlayerActions()): the normal
// gate allows everything, a tutorial installs one that allows, restricts or watches. A null
// GameError means the request went through; GameError::DEFAULT_ERROR is a refusal without a
// message. Main thread only.
class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;

    // A drag started on `card` (null: silent refusal); shown errors are shown by the gate.
    virtual GameError StartPlayCard(Card* card) = 0;
    // The drag of the card being played ended over `target` (usually a table quarter; null =
    // over nothing).
    virtual GameError FinishPlayCard(GameEntity* target) = 0;
    // A tap on a card of the local player during the mulligan.
    virtual GameError MulliganCard(Card* card) = 0;
    // The battle loop asks before it ends the turn by itself.
    virtual GameError AutoEndTurn() = 0;

    // Runs `handler` when the gate allows `action`; listeners hear of it either way.
    virtual void HandleAction(PlayerUIActions action, const std::function<void()>& handler) = 0;
    // The same with data handed on to the handler (and to the listeners).
    virtual void HandleAction(PlayerUIActions action, const std::any& data,
                              const std::function<void(const std::any&)>& handler) = 0;
    // Typed convenience over the form above: `handler` receives `data` back.
    template <class T, class Handler>
        requires(!std::is_same_v<std::decay_t<T>, std::any>)
    void HandleAction(PlayerUIActions action, T data, Handler handler)
    {
        HandleAction(action, std::any(std::move(data)),
                     [h = std::move(handler)](const std::any& value) { h(std::any_cast<const T&>(value)); });
    }
    // Tells listeners of an action performed without asking the gate (a tutorial's own
    // controls).
    virtual void NotifyAction(PlayerUIActions action, const std::any& data) = 0;
};

}  // namespace qel
