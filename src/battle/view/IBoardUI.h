#pragma once

#include "battle/view/EntityViewMap.h"
#include "rules/board/CardLocation.h"
#include "rules/presentation/IBoardUI.h"
#include "ui/facade/UI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qel {

class Board;
class GameEntityUI;
class HandUI;
class IAction;
class Widget;
struct BoardUIConfig;

// The battle client's part of the UI entry points: the current battle board view, with the
// actions waiting for one. Main thread only.
namespace UI {

// A part of a hero or tower view.
enum class Elements : std::int32_t { attack = 0, health = 1, cost = 2, center = 3 };

// Where the index-th of `count` cards of a hand or table view goes.
struct UnitPlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::int32_t sortOrder = 0;
};

// The battle board view, as the battle client and its animations use it. It is also the rules'
// board view (targeting), which it stays while it is the current one.
class IBoardUI : public ::qel::IBoardUI {
public:
    // Binds the view to the client's mirror board; null detaches it.
    virtual void AttachBoard(Board* clientBoard) = 0;
    // (AttachedBoard comes from the rules' view.)
    // Shows an already localized message on the battle view.
    virtual void ShowMessagePopup(const std::string& message) = 0;
    // Adds to the view's per-frame call list.
    virtual void AddCallOnUpdate(std::function<void()> action) = 0;
    virtual void RefreshAll() = 0;
    // Ends the view when its battle is finished.
    virtual void Dispose() = 0;
    virtual UnitPlacement CalcUnitPosition(GameEntityUI& at, std::int32_t count, std::int32_t index) = 0;
    virtual HandUI* GetHand(CardSide side) = 0;
    virtual Widget* GetHero(CardSide side) = 0;
    // Actions waiting to enter the battle queue, owned by the view.
    virtual const std::vector<std::unique_ptr<IAction>>& PendingActions() const = 0;
    virtual void AddPendingAction(std::unique_ptr<IAction> pendingAction) = 0;
    virtual BoardUIConfig& Config() = 0;
    // The views of the attached board's entities by network id (the entities' view links),
    // owned by the view; emptied when another board is attached.
    virtual EntityViewMap<GameEntityUI>& EntityViews() = 0;
};

// The current board view, or null. Not owned: the view writes itself when it starts and null
// when it is disposed; a destroyed component view counts as none.
IBoardUI* BoardUI();
// Stores the view (and makes it the rules' current view). A non-null view runs the waiting
// actions, in the order they were added; the waiting list is emptied in every case, so actions
// still waiting when null is written are dropped.
void SetBoardUI(IBoardUI* boardUI);
// Runs `action` at once with a board view, else when the next view is written.
void CallOnBoardUIReady(std::function<void()> action);

} // namespace UI
} // namespace qel
