#pragma once

#include "server/registry/IMatchListener.h"

#include <optional>
#include <string>

namespace qel {

// The report link to the main backend, registered with the match registry for every match's
// start and end. It reports nothing yet: the requests to the backend are not built, so the
// calls end here.
class ServerToServerLink final : public IMatchListener {
public:
    ServerToServerLink(std::optional<std::string> uri, std::optional<std::string> httpKey)
        : _uri(std::move(uri)), _httpKey(std::move(httpKey))
    {
    }
    void MatchStart(const GameDataSerialization::SrvGameStartData&) override {}
    void MatchEnd(GameCompleteReason, const EndRecord&) override {}

private:
    std::optional<std::string> _uri;
    std::optional<std::string> _httpKey;  // never logged
};

}  // namespace qel
