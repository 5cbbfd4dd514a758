#pragma once

#include "foundation/json/JsonRecord.h"

#include <optional>
#include <string>

namespace qel {

// One typed game message from the backend's inbox. The inbox owns it; listeners keep it only
// while they handle it. Main thread only.
class IGameMessage {
public:
    virtual ~IGameMessage() = default;
    virtual const std::string& Type() const = 0;
    // The payload as JSON text; its shape depends on the type.
    virtual const std::string& Content() const = 0;
    // Asks the inbox to acknowledge the message; it stays held until the backend confirms.
    virtual void Ack() = 0;

    // The payload read as a T; none when it does not parse as one (a malformed message).
    template <class T>
    std::optional<T> GetContent() const
    {
        T out{};
        if (!JsonRecord::Parse(Content(), out))
            return std::nullopt;
        return out;
    }
};

} // namespace qel
