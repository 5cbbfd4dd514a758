/*
 * Turns errors and messages into floating texts through one private helper, so they share effect,
 * layer and timing and differ only in text and colour. A GameError is filtered and counted first,
 * then passed on as plain text. Routines take another path, to the engine behind the current
 * game-info object.
 */
#include "ui/facade/UI.h"

#include "engine/core/Engine.h"
#include "foundation/core/GameError.h"
#include "foundation/core/Statistics.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UIGameInfo.h"

#include <stdexcept>
#include <utility>

namespace qel::UI {
namespace {

FloatingText* Launch(const std::string& text, bool fatal)
{
    return FloatingText::Launch(text, fatal ? Colour::Red() : Colour::White(), {0, 0, 0}, FloatingText::Effect::punch_soft,
                         FloatingText::LayerFloatingText, false, 1.5f);
}

} // namespace

void ShowError(const GameError& error)
{
    if (!error || error.IsDefaultError())
        return;
    Statistics::Send("GameError", {error.Code()});
    ShowError(error.ToUserMessage());
}

void ShowError(const std::string& text)
{
    Launch(text, false);
}

FloatingText* ShowTopmostMessage(const std::string& text)
{
    return Launch(text, false);
}

void ShowFatalError(const std::string& text)
{
    Launch(text, true);
}

RoutineHandle StartRoutine(Routine routine)
{
    UIGameInfo* info = UIGameInfo::current.Get();
    // The handle is empty until a UIGameInfo wakes and again once it is destroyed.
    if (!info)
        throw std::logic_error("UI.StartRoutine needs the game-info object (UIGameInfo) in the scene");
    return info->GetEngine().Routines().Start(std::move(routine), nullptr);
}

} // namespace qel::UI
