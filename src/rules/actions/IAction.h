#pragma once

#include <cstdint>

namespace qel {

// Completed and Canceled are final: the queue removes an action in either.
enum class ActionState : std::int32_t {
    None = 0,
    NotStarted = 1,
    WaitForTarget = 2,
    Applying = 3,
    RequestComplete = 4,
    Applied = 5,
    Finishing = 6,
    Completed = 7,
    Canceled = 8,
};

// Anything the battle queue can run, one step per queue update. Owned by the queue while
// queued; runs on the board's thread.
class IAction {
public:
    virtual ~IAction() = default;
    virtual ActionState GetState() const = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
};

}  // namespace qel
