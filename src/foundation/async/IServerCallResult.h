#pragma once

#include <any>

namespace qel {

// Callback target of a server call: receives either the typed reply (any value, possibly
// empty) or a qel::GameError stored in the std::any.
class IServerCallResult {
public:
    virtual ~IServerCallResult() = default;
    virtual void OnServerCall(const std::any& resultData) = 0;
};

} // namespace qel
