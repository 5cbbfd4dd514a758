#pragma once

#include "engine/prefabs/AssetPath.h"
#include "rules/presentation/ITableAnimation.h"

#include <any>
#include <memory>
#include <vector>

namespace qel {

// A composite animation: members started on the attached board's runner after a delay, or after
// another animation (a member of the group or not) has stopped playing; the group ends, running
// OnComplete, once every member has started and none plays. Times use -1 for "not yet". Owns
// its members' animations together with the runner that plays them. Main thread only.
class AnimationsGroup : public ITableAnimation {
public:
    struct AnimInfo {
        std::shared_ptr<ITableAnimation> animation;
        float delayS = 0.0f;
        std::shared_ptr<ITableAnimation> playAfter; // null: none
        double need2StartTime = -1.0;               // when it became ready
        double startTime = -1.0;                    // when it was started
    };

    void AddAnimation(std::shared_ptr<ITableAnimation> animation, float delayS,
                      std::shared_ptr<ITableAnimation> playAfter);
    void AddSound(const AssetPath& clip, float delayS, std::shared_ptr<ITableAnimation> playAfter);

    // Stores the values every member is started with; starts nothing.
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

    const std::vector<AnimInfo>& Members() const { return _animations; }

protected:
    // Once, in the frame in which the group ends.
    virtual void OnComplete() {}

    const GameEntity* _source = nullptr;     // the attached board's, read only
    std::vector<const GameEntity*> _targets; // the same
    std::any _data;

private:
    std::vector<AnimInfo> _animations;
};

} // namespace qel
