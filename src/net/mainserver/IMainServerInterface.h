#pragma once

#include "foundation/async/IServerCallResult.h"
#include "foundation/core/Event.h"
#include "net/mainserver/ResponseType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {

// Form fields of one remote call, in wire order.
using RequestFields = std::vector<std::pair<std::string, std::string>>;

// The client's path for remote calls to the main backend. Main thread only.
class IMainServerInterface {
public:
    virtual ~IMainServerInterface() = default;

    // Queues a call; the outcome reaches `result` later (never from inside AddRequest).
    // `result` may be null; a null `type` reads the reply as a BaseResponse.
    virtual void AddRequest(RequestFields getFields, std::shared_ptr<IServerCallResult> result,
                            const ResponseType* type) = 0;
    // The server clock estimate, UTC in 100-ns ticks since 0001-01-01.
    virtual std::int64_t CurrentServerTime() const = 0;

    // The raw text of every successful reply, after the call's own callback.
    Event<const std::string&> OnResponse;
};

} // namespace qel
