/*
 * Closes a plain window by handing it to the static facade.
 */
#include "ui/windows/SimpleWindow.h"

#include "ui/windows/WindowsUI.h"

namespace qel {

void SimpleWindow::Hide()
{
    WindowsUI::Hide(*this);
}

} // namespace qel
