#pragma once

#include <memory>

namespace qel {

class IAction;

// Where a pooled action goes back when the queue is done with it. The pool (made by the
// host's executor provider) outlives the boards whose queues hold its actions.
class IActionPool {
public:
    virtual ~IActionPool() = default;
    // Receives an action already cleared (state None); it must be initialised before reuse.
    virtual void ReturnAction(std::unique_ptr<IAction> action) = 0;
};

}  // namespace qel
