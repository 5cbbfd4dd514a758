#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace qel {

// The keys every backend reply carries. Feature reply records derive from it (described with
// BaseResponse as their base) and add their own keys; reading matches keys by name, a missing
// key keeps its default.
struct BaseResponse {
    virtual ~BaseResponse() = default;

    bool success = false;
    std::int32_t errorId = 0;
    std::string errorDescription;
    std::string method;
    // The server's time of the reply, unix seconds.
    std::int64_t t = 0;
    // The server's own processing time, milliseconds.
    std::int64_t qt = 0;

    // Not a wire key: the complete reply text, stored on receipt.
    std::string Data;
};
BOOST_DESCRIBE_STRUCT(BaseResponse, (), (success, errorId, errorDescription, method, t, qt))

// The sign-in reply. `token` and `support_sig` are credentials.
struct AuthResponse : BaseResponse {
    std::string user_id;
    std::string token;
    std::string support_sig;
};
BOOST_DESCRIBE_STRUCT(AuthResponse, (BaseResponse), (user_id, token, support_sig))

} // namespace qel
