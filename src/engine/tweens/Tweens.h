#pragma once

#include "engine/core/EngineObject.h"
#include "engine/maths/Colour.h"
#include "engine/tweens/Ease.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qel {

class SceneObject;
class Transform;
class Tweens;

// How a looping tween starts its next loop: from its start again, or back the way it came.
enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1 };
BOOST_DESCRIBE_ENUM(LoopType, Restart, Yoyo)

// A tween made by Tweens: a handle that can tell when its tween is gone. Cheap to copy; must
// not outlive the engine. Setters return the handle for chaining and do nothing on a dead one.
// On a step of a sequence, Kill, Pause, Play, Restart and Rewind act on the whole sequence.
class Tween {
public:
    Tween() = default;
    // False once the tween completed, was killed, or its object was destroyed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active and not paused.
    bool IsPlaying() const;

    // Stops the tween where it is; with `complete` it first jumps to its final value (the end
    // of its last loop; one loop's end for an endless one) and runs its completion callback.
    void Kill(bool complete = false);
    // Holds the tween where it is until Play.
    void Pause();
    void Play();
    // Back to the start values (those captured when it first advanced) and playing from there.
    void Restart();
    // Back to the start values, paused.
    void Rewind();

    // One loop's length in seconds; the time played so far, loops included (0 for a dead one).
    float Duration() const;
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    // `loops` runs in all; -1 loops for ever (such a tween never completes by itself and cannot
    // be a step of a sequence); 0 and 1 both mean once.
    Tween& SetLoops(std::int32_t loops, LoopType type = LoopType::Restart);
    // The end value becomes the start value plus the given end value (moves, scales, values).
    Tween& SetRelative(bool relative = true);
    // Runs once, after the final value has been applied (not when killed without completing).
    Tween& OnComplete(std::function<void()> callback);

private:
    friend class Tweens;
    friend class TweenSequence;
    Tween(Tweens* tweens, std::uint32_t slot, std::uint32_t generation)
        : _tweens(tweens), _slot(slot), _generation(generation) {}
    void BackToStart(bool paused);
    Tweens* _tweens = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// Builds a sequence: a timeline of tweens, intervals and callbacks. Append places a step at the
// current end of the timeline (a step's leftover frame time flows into the next one); Insert
// places it at a time of its own, running beside the others. Steps at the same time run in the
// order they were added. Steps must be fresh tweens (not yet advanced); adding takes them out of
// the running set. The sequence itself is a Tween (loops, pause, rewind, kill) and dies with its
// host object.
class TweenSequence {
public:
    TweenSequence& Append(Tween tween);
    TweenSequence& Insert(float atSeconds, Tween tween);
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
// value on the pass its played time reaches its length (within a hundred-thousandth of it, so
// frame times that add up to the length in decimals but fall short in floats still end on
// time). A tween dies, without completing, when its host object is destroyed. Failures thrown by
// setters or callbacks are logged with the host as context and kill that tween. Owned by the
// Engine; main thread only.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A value from getter() to `endValue` over `duration` seconds, written through `setter`.
    Tween To(SceneObject& host, std::function<float()> getter, std::function<void(float)> setter, float endValue,
             float duration);
    Tween To(SceneObject& host, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
             glm::vec3 endValue, float duration);
    // A colour (all four channels), or only its alpha, through the getter and setter.
    Tween ColourTo(SceneObject& host, std::function<Colour()> getter, std::function<void(Colour)> setter,
                   Colour endValue, float duration);
    Tween FadeTo(SceneObject& host, std::function<Colour()> getter, std::function<void(Colour)> setter,
                 float alpha, float duration);

    // The world position of `transform` to `position`; its local position; its local y.
    Tween Move(Transform& transform, glm::vec3 position, float duration);
    Tween LocalMove(Transform& transform, glm::vec3 position, float duration);
    Tween LocalMoveY(Transform& transform, float y, float duration);
    // The local scale of `transform` to `scale`.
    Tween ScaleTo(Transform& transform, glm::vec3 scale, float duration);

    // Pushes the local position (scale) by `punch` and springs back to the start: offset(t) =
    // punch * sin(2 pi vibrato t) * (1 - t), with the backward swings (sin < 0) multiplied by
    // `elasticity` (0..1); the last value is exactly the start. Eases are ignored.
    Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration = 1.0f, std::int32_t vibrato = 10,
                        float elasticity = 1.0f);
    Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, std::int32_t vibrato = 10,
                     float elasticity = 1.0f);
    // Shakes the local position in its x/y plane: vibrato shakes a second, each in a direction
    // turned from the opposite of the previous one by up to `randomness` degrees either way,
    // `strength` units far (scaled per axis by x and y), shrinking to nothing over the time when
    // `fadeOut`; the last value is exactly the start. Eases are ignored. The directions come
    // from `seed`, so a shake can be replayed.
    Tween ShakePosition(Transform& transform, float duration = 0.5f, glm::vec3 strength = glm::vec3(1.0f),
                        std::int32_t vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                        std::uint32_t seed = 0x5eed);

    TweenSequence Sequence(SceneObject& host);

    // Kills every tween of `host` (sequences included).
    void KillAll(const SceneObject& host, bool complete = false);
    // Some live tween (paused ones included, steps of sequences included) drives `host`.
    bool IsTweening(const SceneObject& host) const;
    std::size_t ActiveCount() const;

private:
    friend class Tween;
    friend class TweenSequence;
    friend class Engine;

    struct Entry {                             // one step of a sequence's timeline
        float at = 0;
        std::uint32_t slot = 0;                // a tween step; 0 for a callback or an interval
        std::function<void()> callback;
        bool done = false;                     // the step reached its end in this loop
    };
    struct State {
        std::uint32_t generation = 1;
        bool used = false;
        bool inSequence = false;               // advanced by its sequence, not by the pass
        bool begun = false;
        bool isSequence = false;
        bool paused = false;
        bool relative = false;
        bool eased = true;                     // false for punches and shakes
        std::uint32_t owner = 0;               // the sequence slot + 1, 0 when none
        const SceneObject* host = nullptr;
        std::shared_ptr<const detail::Liveness> life; // the host's
        float duration = 0;                    // one loop
        float elapsed = 0;                     // played, loops included
        std::int32_t loops = 1;                // -1: for ever
        LoopType loopType = LoopType::Restart;
        Ease ease = DefaultEase;
        glm::vec4 from{0.0f};                  // the start value, captured by `begin`
        glm::vec4 to{0.0f};
        std::vector<glm::vec3> keys;           // shake offsets
        std::function<void(State&)> begin;
        std::function<void(State&, float)> apply; // progress (eased unless `eased` is false)
        std::function<void()> onComplete;
        std::vector<Entry> entries;            // sequences
        float appendAt = 0;                    // where Append places the next step
        float seqTime = -1;                    // the sequence's last local time, -1 before its start
    };

    std::uint32_t NewSlot(SceneObject& host, float duration);
    Tween Make(SceneObject& host, float duration, std::function<void(State&)> begin,
               std::function<void(State&, float)> apply, bool eased = true);
    State* Live(std::uint32_t slot, std::uint32_t generation);
    const State* Live(std::uint32_t slot, std::uint32_t generation) const;
    State* Root(std::uint32_t slot, std::uint32_t generation); // the tween, or the sequence of a step
    bool AddStep(const Tween& sequence, float at, const Tween& tween, bool append);
    void RunPass(float deltaTime);

    static float TotalDuration(const State& s);  // -1 for ever
    void Begin(State& s);
    // Shows the tween at `time` of its whole run (loops included), going through every loop
    // boundary it passes on the way from its last time.
    void Goto(State& s, float time);
    void ShowLoop(State& s, std::int32_t loop, float fraction);
    void SequenceTo(State& s, float localTime);
    void RestartAt0(State& s);
    void Finish(std::uint32_t slot, bool complete);
    void Free(std::uint32_t slot);

    std::deque<State> _states;                 // slot 0 unused; stable while callbacks add tweens
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _running;        // slots the pass advances, in creation order
    std::vector<std::uint32_t> _freedInPass;    // freed slots, reusable after the next pass
};

} // namespace qel
