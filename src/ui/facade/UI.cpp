#include "ui/facade/UI.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameError.h"
#include "foundation/core/Statistics.h"
#include "ui/facade/FloatingText.h"
#include "ui/facade/UIGameInfo.h"
#include "ui/taps/InterfaceRef.h"

#include <stdexcept>
#include <utility>

namespace qel {
namespace {

InterfaceRef<UI::IBoardUI> g_boardUI;                  // a component view counts as none once destroyed
std::vector<std::function<void()>> g_boardUIReady;     // in the order added

} // namespace

UI::IBoardUI* UI::BoardUI()
{
    return g_boardUI.Get();
}

void UI::SetBoardUI(IBoardUI* boardUI)
{
    g_boardUI = InterfaceRef<IBoardUI>(boardUI);
    ::qel::IBoardUI::SetCurrent(boardUI);
    // Taken first: an action may queue further ones (they wait for the next view) or write the
    // view again.
    auto ready = std::exchange(g_boardUIReady, {});
    if (boardUI)
        for (auto& action : ready)
            if (action)
                action();
}

void UI::CallOnBoardUIReady(std::function<void()> action)
{
    if (BoardUI()) {
        if (action)
            action();
        return;
    }
    g_boardUIReady.push_back(std::move(action));
}

void UI::ShowError(const GameError& error)
{
    if (!error || error.IsDefaultError())
        return;
    Statistics::Send("GameError", {error.Code()});
    ShowError(error.ToUserMessage());
}

void UI::ShowError(const std::string& text)
{
    Launch(text, false);
}

void UI::ShowTopmostMessage(const std::string& text)
{
    Launch(text, false);
}

void UI::ShowFatalError(const std::string& text)
{
    Launch(text, true);
}

void UI::Launch(const std::string& text, bool fatal)
{
    FloatingText::Launch(text, fatal ? Colour::Red() : Colour::White(), {0, 0, 0}, FloatingText::Effect::punch_soft,
                         FloatingText::LayerFloatingText, false, 1.5f);
}

RoutineHandle UI::StartRoutine(Routine routine)
{
    UIGameInfo* info = UIGameInfo::current.Get();
    if (!info)
        throw std::logic_error("UI.StartRoutine needs the game-info object (UIGameInfo) in the scene");
    return info->GetEngine().Routines().Start(std::move(routine), nullptr);
}

} // namespace qel
