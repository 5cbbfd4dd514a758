#pragma once

#include "rules/presentation/ITableAnimation.h"

#include <glm/vec3.hpp>

namespace qel {

// The hover of a card view (the first target): it lifts by half of deltaD and turns by half of
// deltaR about y and back over each duration; at the end of the duration, or when completed
// from outside, its exact starting local position and angles come back. Main thread only.
class HoverCardAnimation final : public ICompletableAnimation {
public:
    explicit HoverCardAnimation(float duration) : _duration(duration) {}

    void Complete(bool canceled) override;
    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

    glm::vec3 deltaD{0.0f, 0.1f, 0.0f};
    glm::vec3 deltaR{0.0f, 35.0f, 0.0f};

private:
    bool _isCompleted = false;
    double _startTime = 0;
    const GameEntity* _target = nullptr; // the attached board's
    glm::vec3 _startPosition{0.0f};
    glm::vec3 _startRotation{0.0f};
    float _duration;
};

// The lead-in of a spell (source the spell card): its view shows as played, moves to its
// owner's hero in 0.3 s (near the hero), grows to 1.5 times its size while it hovers 0.7 s,
// then shrinks to nothing in 0.5 s; then it ends (the ability's own animation starts) and 5 s
// later the view leaves the board. About 1.5 s near the hero. A source without a card view is
// an error. Main thread only.
class PlaySpellAnimation final : public ITableAnimation {
public:
    explicit PlaySpellAnimation(bool nearHero) : _nearHero(nearHero) {}

    void Apply(const GameEntity* source, std::span<const GameEntity* const> targets, const std::any& data) override;
    bool Update() override;

    void StartHover();
    void DoComplete();

private:
    enum class Phase { Move, Hover, Shrink, Done };

    bool _isCompleted = false;
    const GameEntity* _target = nullptr; // the spell card, the attached board's
    bool _nearHero;
    Phase _phase = Phase::Move;
    double _phaseEnd = 0;
    glm::vec3 _startScale{1.0f};
};

} // namespace qel
