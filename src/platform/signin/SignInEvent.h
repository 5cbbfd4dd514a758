#pragma once

namespace qel {

// Bus message: a sign-in with the platform's games service succeeded.
struct SignInEvent {};

} // namespace qel
