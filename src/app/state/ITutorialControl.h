#pragma once

namespace qel {

// The tutorial as the menus see it: whether it runs, and skipping or replaying it. The
// single-player tutorial registers its implementation in GameContext. Main thread only.
class ITutorialControl {
public:
    virtual ~ITutorialControl() = default;
    virtual bool IsRunning() const = 0;
    virtual void Skip() = 0;
    virtual void Restart() = 0;
};

} // namespace qel
