#pragma once

#include <any>
#include <functional>
#include <vector>

namespace qel {

class GameEntity;

// Asks a remote authority before an action applies (the battle view's play of a card). The
// answer (a GameError means refusal) comes later on the board's thread.
class IPlayRequest {
public:
    virtual ~IPlayRequest() = default;
    virtual void PerformPlayRequest(GameEntity* source, const std::vector<GameEntity*>& targets,
                                    std::function<void(std::any)> OnComplete) = 0;
};

}  // namespace qel
