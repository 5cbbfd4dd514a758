#pragma once

#include "engine/routines/Routine.h"
#include "rules/board/CardLocation.h"
#include "rules/presentation/IBoardUI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qel {

class Board;
class GameEntityUI;
class GameError;
class HandUI;
class IAction;
class Widget;
struct BoardUIConfig;

// The client's process-wide UI entry points: the current battle board view with the actions
// waiting for one, the standard error and information messages (a floating text in the middle of
// the screen), routines that outlive their caller, and the battle scene's name. Static; main
// thread only.
class UI {
public:
    static constexpr std::string_view BATTLE_SCENE = "StandardMatchVertical";

    // A part of a hero or tower view.
    enum class Elements : std::int32_t { attack = 0, health = 1, cost = 2, center = 3 };

    // Where the index-th of `count` cards of a hand or table view goes.
    struct UnitPlacement {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::int32_t sortOrder = 0;
    };

    // The battle board view, as the battle client and its animations use it. It is also the
    // rules' board view (targeting), which it stays while it is the current one.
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
    };

    // The current board view, or null. Not owned: the view writes itself when it starts and
    // null when it is disposed.
    static IBoardUI* BoardUI();
    // Stores the view (and makes it the rules' current view). A non-null view runs the waiting
    // actions, in the order they were added; the waiting list is emptied in every case, so
    // actions still waiting when null is written are dropped.
    static void SetBoardUI(IBoardUI* boardUI);
    // Runs `action` at once with a board view, else when the next view is written.
    static void CallOnBoardUIReady(std::function<void()> action);

    // Nothing for a null error or GameError::DEFAULT_ERROR; else the statistics event
    // "GameError" with the error's code, then the error's user message as a floating message.
    static void ShowError(const GameError& error);
    // A white floating message in the middle of the screen.
    static void ShowError(const std::string& text);
    static void ShowTopmostMessage(const std::string& text);
    // The same message in red.
    static void ShowFatalError(const std::string& text);

    // Starts `routine` without a host object on the engine of the current game-info object
    // (which survives scene loads), so it keeps running when the caller's object is destroyed.
    // Throws std::logic_error when no game-info object is current.
    static RoutineHandle StartRoutine(Routine routine);

private:
    static void Launch(const std::string& text, bool fatal);
};

} // namespace qel
