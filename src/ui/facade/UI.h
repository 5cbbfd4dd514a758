#pragma once

#include "engine/routines/Routine.h"

#include <string>
#include <string_view>

namespace qel {

class GameError;
class FloatingText;

// The client's process-wide UI entry points: the standard error and information messages (a
// floating text in the middle of the screen), routines that outlive their caller, and the battle
// scene's name. The battle client adds the current board view to this namespace
// (battle/view/IBoardUI.h). Main thread only.
namespace UI {

inline constexpr std::string_view BATTLE_SCENE = "StandardMatchVertical";

// Nothing for a null error or GameError::DEFAULT_ERROR; else the statistics event "GameError"
// with the error's code, then the error's user message as a floating message.
void ShowError(const GameError& error);
// A white floating message in the middle of the screen.
void ShowError(const std::string& text);
// The same message; returns it (null when it could not be made) so that its caller can take it
// down early. It destroys itself after its linger time.
FloatingText* ShowTopmostMessage(const std::string& text);
// The same message in red.
void ShowFatalError(const std::string& text);

// Starts `routine` without a host object on the engine of the current game-info object (which
// survives scene loads), so it keeps running when the caller's object is destroyed. Throws
// std::logic_error when no game-info object is current.
RoutineHandle StartRoutine(Routine routine);

} // namespace UI
} // namespace qel
