#pragma once

namespace qel {

// The support service's answer badge: whether support has answered and the player has not read
// it yet. Registered in GameContext by the support pages. Main thread only.
class ISupportNotification {
public:
    virtual ~ISupportNotification() = default;
    virtual bool HasUnreadAnswer() const = 0;
};

// Sent on the message bus to open the support pages.
struct SupportShow {};

} // namespace qel
