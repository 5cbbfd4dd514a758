#pragma once

#include "foundation/async/AsyncOperation.h"
#include "foundation/async/Task.h"

#include <memory>

namespace qel {

class VantorUtils {
public:
    // Completes with true when the engine operation completes; at once when it already has (or
    // when there is none). Never fails. Resumes on the awaiting task's executor.
    static Task<bool> AsTask(std::shared_ptr<AsyncOperation> operation);
};

} // namespace qel
