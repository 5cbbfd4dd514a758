#pragma once

#include <string_view>

namespace qel {

// Debug helpers kept for callers that want them; both are deliberately inert.
struct QelDebug {
    static bool IsEditorNotPlayingOrExiting() { return false; }
    static void Assert(bool /*condition*/, std::string_view /*message*/) {}
};

} // namespace qel
