#pragma once

#include <cstdint>

namespace qel {

class IActionPool;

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

// The action classes the rules ask about by kind (the pooled ones); every other action is Other.
enum class ActionKind : std::uint8_t {
    Other,
    AbilityExecution,
    UpdateCardsPositions,
    Die,
    Attack,
};

// Anything the battle queue can run, one step per queue update. Owned by the queue while
// queued; runs on the board's thread.
class IAction {
public:
    virtual ~IAction() = default;
    virtual ActionState GetState() const = 0;
    virtual void Start() = 0;
    virtual void Update() = 0;
    // Which class this is.
    virtual ActionKind Kind() const { return ActionKind::Other; }
    // For an action taken from a pool: resets it and returns that pool, which takes it back.
    // Null (the default) for an action created per use, which is destroyed instead.
    virtual IActionPool* PrepareForPool() { return nullptr; }
};

}  // namespace qel
