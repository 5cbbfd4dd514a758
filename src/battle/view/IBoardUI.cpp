#include "battle/view/IBoardUI.h"

#include "battle/animation/AnimationManager.h"
#include "ui/taps/InterfaceRef.h"

#include <utility>

namespace qel::UI {
namespace {

InterfaceRef<IBoardUI> g_boardUI;                  // a component view counts as none once destroyed
std::vector<std::function<void()>> g_boardUIReady; // in the order added

} // namespace

IBoardUI* BoardUI()
{
    return g_boardUI.Get();
}

void SetBoardUI(IBoardUI* boardUI)
{
    // Nothing queued for the view that goes (delayed removals, draw completions, flights over its
    // cards) may run in the next one.
    if (boardUI != g_boardUI.Get())
        AnimationManager::Current().AttachTo(nullptr);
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

void CallOnBoardUIReady(std::function<void()> action)
{
    if (BoardUI()) {
        if (action)
            action();
        return;
    }
    g_boardUIReady.push_back(std::move(action));
}

} // namespace qel::UI
