#pragma once

#include "engine/core/EngineObject.h"
#include "engine/tweens/Ease.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class SceneObject;
class Transform;
class Tweens;

// A tween made by Tweens: a handle that can tell when its tween is gone. Cheap to copy; must
// not outlive the engine. Setters return the handle for chaining and do nothing on a dead one.
class Tween {
public:
    Tween() = default;
    // False once the tween completed, was killed, or its object was destroyed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it is; with `complete` it first jumps to its end value and runs
    // its completion callback. Killing a tween that is a step of a sequence kills the sequence.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    // Runs once, after the final value has been applied (not when killed without completing).
    Tween& OnComplete(std::function<void()> callback);

private:
    friend class Tweens;
    friend class TweenSequence;
    Tween(Tweens* tweens, std::uint32_t slot, std::uint32_t generation)
        : _tweens(tweens), _slot(slot), _generation(generation) {}
    Tweens* _tweens = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// Builds a sequence: steps run one after another (a step's leftover frame time flows into the
// next step). Steps must be fresh tweens (not yet advanced); appending takes them out of the
// running set. The sequence itself is a Tween and dies with its host object.
class TweenSequence {
public:
    TweenSequence& Append(Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& OnComplete(std::function<void()> callback);
    Tween AsTween() const { return _sequence; }

private:
    friend class Tweens;
    explicit TweenSequence(Tween sequence) : _sequence(sequence) {}
    Tween _sequence;
};

// The engine's tweens. Each frame's tween pass (after routines) advances every running tween by
// the scaled frame time, from the first pass after it was made; a tween captures its start
// value when it first advances, applies eased progress each pass and ends with exactly its end
// value. A tween dies, without completing, when its host object is destroyed. Failures thrown by
// setters or callbacks are logged with the host as context and kill that tween. Owned by the
// Engine; main thread only.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A float from getter() to `endValue` over `duration` seconds, written through `setter`.
    Tween To(SceneObject& host, std::function<float()> getter, std::function<void(float)> setter, float endValue,
             float duration);
    // The local y of `transform` to `y`.
    Tween LocalMoveY(Transform& transform, float y, float duration);
    // The local scale of `transform` to `scale`.
    Tween ScaleTo(Transform& transform, glm::vec3 scale, float duration);
    // Pushes the local scale by `punch` and springs back to the start: offset(t) = punch *
    // sin(2 pi vibrato t) * (1 - t), with the backward swings (sin < 0) multiplied by
    // `elasticity` (0..1); the last value is exactly the start scale. Eases are ignored.
    Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, std::int32_t vibrato = 10,
                     float elasticity = 1.0f);
    TweenSequence Sequence(SceneObject& host);

    // Kills every tween of `host` (sequences included).
    void KillAll(const SceneObject& host, bool complete = false);
    std::size_t ActiveCount() const;

private:
    friend class Tween;
    friend class TweenSequence;
    friend class Engine;

    struct Step {
        std::uint32_t slot = 0;                // tween step; 0 with a callback or an interval
        float interval = 0;
        std::function<void()> callback;
    };
    struct State {
        std::uint32_t generation = 1;
        bool used = false;
        bool inSequence = false;               // advanced by its sequence, not by the pass
        bool begun = false;
        bool isSequence = false;
        std::uint32_t owner = 0;               // the sequence slot + 1, 0 when none
        const SceneObject* host = nullptr;
        std::shared_ptr<const detail::Liveness> life; // the host's
        float duration = 0;
        float elapsed = 0;
        Ease ease = DefaultEase;
        bool eased = true;                     // false for punches
        glm::vec3 from{0.0f};                  // the start value, captured by `begin`
        std::function<void(State&)> begin;
        std::function<void(State&, float)> apply; // progress 0..1 (eased unless `eased` is false)
        std::function<void()> onComplete;
        std::vector<Step> steps;               // sequences
        std::size_t stepIndex = 0;
    };

    std::uint32_t NewSlot(SceneObject& host, float duration);
    void CompleteSteps(State& sequence);       // jumps the remaining steps to their ends
    State* Live(std::uint32_t slot, std::uint32_t generation);
    void RunPass(float deltaTime);
    // Advances one tween by dt; returns the time left over after it ended, or a negative value
    // while it runs. Throws what its callbacks throw.
    float Advance(State& state, float dt);
    void Finish(std::uint32_t slot, bool complete);
    void Free(std::uint32_t slot);

    std::deque<State> _states;                 // slot 0 unused; stable while callbacks add tweens
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _running;        // slots the pass advances, in creation order
    std::vector<std::uint32_t> _freedInPass;    // freed slots, reusable after the next pass
};

} // namespace qel
