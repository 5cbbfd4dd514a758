#pragma once

#include "rules/protocol/GameDataSerialization.h"

#include <cstdint>
#include <variant>

namespace qel {

enum class GameCompleteReason : std::int32_t;

// Receives the start and the end of every match of the battle server (the report link to the
// backend). Called on the match's strand; an implementation must not block it: whatever takes
// time (a request to the backend) is started and left to run elsewhere.
class IMatchListener {
public:
    using EndRecord = std::variant<GameDataSerialization::SrvGameCompleteData, GameDataSerialization::SrvGameErrorCompleteData>;

    virtual ~IMatchListener() = default;
    virtual void MatchStart(const GameDataSerialization::SrvGameStartData& data) = 0;
    // `data` is a SrvGameCompleteData for a match that completed, a SrvGameErrorCompleteData for
    // one that failed (reason Error).
    virtual void MatchEnd(GameCompleteReason reason, const EndRecord& data) = 0;
};

}  // namespace qel
