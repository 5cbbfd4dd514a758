#pragma once

namespace qel {

// Bus message: an identity with a user id was bound or updated, right after it was saved.
struct AuthenticationUpdateEvent {};
// Bus message: an identity without a user id was bound (a new sign-in).
struct NewAuthenticationEvent {};

} // namespace qel
