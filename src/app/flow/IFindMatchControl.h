#pragma once

namespace qel {

// The running match search as the opponent-search popup sees it: whether it may be cancelled
// now and cancelling it. The application flow's game controller registers it in GameContext.
// Main thread only.
class IFindMatchControl {
public:
    virtual ~IFindMatchControl() = default;
    virtual bool CanCancelMM() const = 0;
    virtual void CancelFindMatch() = 0;
};

} // namespace qel
