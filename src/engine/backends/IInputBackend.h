#pragma once

#include "foundation/core/IGameInput.h"

namespace qel {

// The platform input behind the engine: the state IGameInput reports (pointer in screen pixels
// with the origin at the bottom left, buttons, touches, axes, IME composition), refreshed once
// per frame by Poll at the very start of Engine::Step, so every hook of a frame sees the same
// state and the Down/Up edges of that frame. SDL events in the client, a settable fake in
// tests. Main thread only.
class IInputBackend : public IGameInput {
public:
    virtual void Poll() = 0;
};

} // namespace qel
