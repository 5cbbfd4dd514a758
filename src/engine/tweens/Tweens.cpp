/*
 * Plays timed changes of values, alone or as steps of a sequence. A factory fills a slot in
 * _states with a begin function, which captures the start value, and an apply function, which
 * shows a progress; the caller gets a handle of slot and generation. RunPass then drives the
 * unpaused root tweens through Begin, Goto and ShowLoop, and a sequence passes its time on to its
 * steps in SequenceTo. Setters and callbacks may kill tweens at many points, so the code compares
 * generations after running them. Freed slots wait in _freedInPass until a pass ends.
 */
#include "engine/tweens/Tweens.h"

#include "engine/core/ObjectLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace qel {

namespace {

// Played time this close to an end counts as the end (float frame times that add up to a
// tween's length in decimals can fall a few millionths short of it in floats).
float Tolerance(float length)
{
    // Lengths up to one second share a tolerance of 0.00001 s; longer ones scale it, so 20 s gives
    // 0.0002 s, as the spacing of floats grows with their size.
    return 1e-5f * std::max(1.0f, length);
}

glm::vec3 Xyz(glm::vec4 v)
{
    return {v.x, v.y, v.z};
}

glm::vec4 Vec4(glm::vec3 v)
{
    return {v.x, v.y, v.z, 0.0f};
}

Colour ToColour(glm::vec4 v)
{
    return {v.x, v.y, v.z, v.w};
}

glm::vec3 PunchOffset(glm::vec3 punch, float cycles, float back, float p)
{
    // A sine of `cycles` full swings that fades linearly to nothing. With one cycle and `back`
    // 0.5, p = 0.25 gives 0.75 of the punch and p = 0.75 gives -0.125 of it; a `back` of 0 removes
    // the return swings.
    float swing = std::sin(2.0f * std::numbers::pi_v<float> * cycles * p);
    if (swing < 0.0f)
        swing *= back;
    return punch * (swing * (1.0f - p));
}

} // namespace

// --- Tween handle ---------------------------------------------------------------------------

bool Tween::IsActive() const
{
    return _tweens && _tweens->Live(_slot, _generation) != nullptr;
}

bool Tween::IsPlaying() const
{
    // Pausing is kept on the root, so a step of a sequence answers for the whole sequence, and
    // Pause and Play on a step act on it too.
    const Tweens::State* root = _tweens ? _tweens->Root(_slot, _generation) : nullptr;
    return root && !root->paused;
}

void Tween::Kill(bool complete)
{
    if (!_tweens)
        return;
    Tweens::State* state = _tweens->Live(_slot, _generation);
    if (!state)
        return;
    // The owner field holds the sequence's slot plus one, leaving 0 for "no owner". Killing a step
    // therefore ends its whole sequence.
    _tweens->Finish(state->owner ? state->owner - 1 : _slot, complete);
}

void Tween::Pause()
{
    if (Tweens::State* root = _tweens ? _tweens->Root(_slot, _generation) : nullptr)
        root->paused = true;
}

void Tween::Play()
{
    if (Tweens::State* root = _tweens ? _tweens->Root(_slot, _generation) : nullptr)
        root->paused = false;
}

void Tween::Restart()
{
    BackToStart(false);
}

void Tween::Rewind()
{
    BackToStart(true);
}

void Tween::BackToStart(bool paused)
{
    Tweens::State* root = _tweens ? _tweens->Root(_slot, _generation) : nullptr;
    if (!root)
        return;
    // Going back runs setters, which may kill this very tween; the saved generation keeps the
    // paused flag from being written to a slot that has been freed.
    const std::uint32_t generation = root->generation;
    // A tween that has not begun has no start value to show. One that has keeps the start value it
    // captured then, so a restart does not read the getter again for it.
    if (root->begun)
        _tweens->RestartAt0(*root);
    if (root->used && root->generation == generation)
        root->paused = paused;
}

float Tween::Duration() const
{
    const Tweens::State* state = _tweens ? _tweens->Live(_slot, _generation) : nullptr;
    // The length of a single loop; TotalDuration is what takes the loops into account.
    return state ? state->duration : 0.0f;
}

float Tween::Elapsed() const
{
    const Tweens::State* state = _tweens ? _tweens->Live(_slot, _generation) : nullptr;
    return state ? state->elapsed : 0.0f;
}

Tween& Tween::SetEase(Ease ease)
{
    if (Tweens::State* state = _tweens ? _tweens->Live(_slot, _generation) : nullptr)
        state->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(std::int32_t loops, LoopType type)
{
    Tweens::State* state = _tweens ? _tweens->Live(_slot, _generation) : nullptr;
    if (!state)
        return *this;
    // An endless step would have no total length, and SequenceTo needs one to tell when the step
    // is done.
    if (loops < 0 && state->inSequence) {
        ObjectLog::Error("A step of a sequence cannot loop for ever", state->host);
        return *this;
    }
    // Negative counts are stored as -1, the endless mark, and 0 becomes 1, so a stored count is
    // either -1 or at least 1.
    state->loops = loops < 0 ? -1 : std::max(1, loops);
    state->loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (Tweens::State* state = _tweens ? _tweens->Live(_slot, _generation) : nullptr)
        if (!state->begun)
            state->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (Tweens::State* state = _tweens ? _tweens->Live(_slot, _generation) : nullptr)
        state->onComplete = std::move(callback);
    return *this;
}

// --- Sequence builder -----------------------------------------------------------------------

TweenSequence& TweenSequence::Append(Tween tween)
{
    if (Tweens* tweens = _sequence._tweens)
        tweens->AddStep(_sequence, 0, tween, true);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, Tween tween)
{
    // A negative or non-finite time becomes 0. This keeps entry times at or above 0, which the -1
    // set in RestartAt0 relies on.
    if (Tweens* tweens = _sequence._tweens)
        tweens->AddStep(_sequence, std::isfinite(atSeconds) ? std::max(0.0f, atSeconds) : 0.0f, tween, false);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds)
{
    Tweens* tweens = _sequence._tweens;
    if (Tweens::State* sequence = tweens ? tweens->Live(_sequence._slot, _sequence._generation) : nullptr)
        if (std::isfinite(seconds))
            sequence->duration += std::max(0.0f, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback)
{
    Tweens* tweens = _sequence._tweens;
    if (Tweens::State* sequence = tweens ? tweens->Live(_sequence._slot, _sequence._generation) : nullptr)
        sequence->entries.push_back(Tweens::Entry{sequence->duration, 0, std::move(callback), false});
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback)
{
    _sequence.OnComplete(std::move(callback));
    return *this;
}

// Hands a tween over to a sequence. Refusal logs an error and leaves both as they were, so the
// refused tween goes on playing by itself.
bool Tweens::AddStep(const Tween& sequenceHandle, float at, const Tween& tween, bool append)
{
    State* sequence = Live(sequenceHandle._slot, sequenceHandle._generation);
    State* step = tween._tweens == this ? Live(tween._slot, tween._generation) : nullptr;
    if (!sequence || !step || step->inSequence || step->isSequence || step->begun || step->loops < 0 ||
        tween._slot == sequenceHandle._slot || sequence->begun) {
        ObjectLog::Error("Only a fresh tween that is not a sequence, a step of one or an endless loop can be added "
                         "to a sequence that has not started",
                         nullptr);
        return false;
    }
    // From here on SequenceTo drives the step: RunPass skips it and drops it from _running at the
    // end of the pass.
    step->inSequence = true;
    step->owner = sequenceHandle._slot + 1;
    if (append)
        at = sequence->duration;
    sequence->entries.push_back(Entry{at, tween._slot, {}, false});
    // The step's total length is read once, here, so its loops must be set before it is added. In
    // a sequence of 1 s, a step of 0.5 s inserted at 0.8 stretches it to 1.3 s, while one at 0.2
    // leaves it at 1 s.
    sequence->duration = std::max(sequence->duration, at + TotalDuration(*step));
    return true;
}

// --- Tweens ---------------------------------------------------------------------------------

Tweens::Tweens()
{
    _states.emplace_back(); // slot 0 is "none"
}

Tweens::~Tweens() = default;

// Takes a freed slot if there is one, else grows the table, and queues the slot to run. A duration
// that is negative or not finite becomes 0, which makes the tween finish in its first pass.
std::uint32_t Tweens::NewSlot(SceneObject& host, float duration)
{
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_states.size());
        _states.emplace_back();
    }
    State& s = _states[slot];
    // The generation survives the reset. Free has raised it, so handles to the slot's former tween
    // no longer match.
    const std::uint32_t generation = s.generation;
    s = State{};
    s.generation = generation;
    s.used = true;
    s.host = &host;
    s.life = host.Life();
    s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    _running.push_back(slot);
    return slot;
}

Tween Tweens::Make(SceneObject& host, float duration, std::function<void(State&)> begin,
                   std::function<void(State&, float)> apply, bool eased)
{
    // The start value is not read here: `begin` runs when the tween first plays, and `apply` may
    // then run many times with a progress. Tweens made with `eased` false get the raw progress and
    // ignore SetRelative.
    const std::uint32_t slot = NewSlot(host, duration);
    State& s = _states[slot];
    s.begin = std::move(begin);
    s.apply = std::move(apply);
    s.eased = eased;
    return Tween(this, slot, s.generation);
}

Tweens::State* Tweens::Live(std::uint32_t slot, std::uint32_t generation)
{
    return const_cast<State*>(static_cast<const Tweens*>(this)->Live(slot, generation));
}

const Tweens::State* Tweens::Live(std::uint32_t slot, std::uint32_t generation) const
{
    if (slot == 0 || slot >= _states.size())
        return nullptr;
    const State& s = _states[slot];
    // A handle is good while its slot is in use, the generation matches and the host object still
    // exists; the life record is how the host's end is noticed without touching the host pointer.
    if (!s.used || s.generation != generation || !s.life || !s.life->target)
        return nullptr;
    if (s.owner) { // a step lives as long as its sequence
        const State& sequence = _states[s.owner - 1];
        if (!sequence.used || !sequence.life->target)
            return nullptr;
    }
    return &s;
}

Tweens::State* Tweens::Root(std::uint32_t slot, std::uint32_t generation)
{
    State* s = Live(slot, generation);
    // Sequences cannot be nested, so one step up reaches the root.
    if (s && s->owner)
        return &_states[s->owner - 1];
    return s;
}

Tween Tweens::To(SceneObject& host, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration)
{
    Tween tween = Make(
        host, duration, [getter = std::move(getter)](State& st) { st.from.x = getter ? getter() : 0.0f; },
        [setter = std::move(setter)](State& st, float p) {
            if (setter)
                setter(st.from.x * (1.0f - p) + st.to.x * p);
        });
    _states[tween._slot].to.x = endValue;
    return tween;
}

Tween Tweens::To(SceneObject& host, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                 glm::vec3 endValue, float duration)
{
    Tween tween = Make(
        host, duration, [getter = std::move(getter)](State& st) { st.from = Vec4(getter ? getter() : glm::vec3(0)); },
        [setter = std::move(setter)](State& st, float p) {
            if (setter)
                setter(Xyz(st.from * (1.0f - p) + st.to * p));
        });
    _states[tween._slot].to = Vec4(endValue);
    return tween;
}

Tween Tweens::ColourTo(SceneObject& host, std::function<Colour()> getter, std::function<void(Colour)> setter,
                       Colour endValue, float duration)
{
    Tween tween = Make(
        host, duration, [getter = std::move(getter)](State& st) { st.from = getter ? getter().ToVec4() : glm::vec4(1); },
        [setter = std::move(setter)](State& st, float p) {
            if (setter)
                setter(ToColour(st.from * (1.0f - p) + st.to * p));
        });
    _states[tween._slot].to = endValue.ToVec4();
    return tween;
}

Tween Tweens::FadeTo(SceneObject& host, std::function<Colour()> getter, std::function<void(Colour)> setter,
                     float alpha, float duration)
{
    // Only the alpha moves; the other channels stay as they are when each frame applies.
    Tween tween = Make(
        host, duration, [getter](State& st) { st.from.w = getter ? getter().a : 1.0f; },
        [getter, setter = std::move(setter)](State& st, float p) {
            if (!setter)
                return;
            Colour c = getter ? getter() : Colour::White();
            c.a = st.from.w * (1.0f - p) + st.to.w * p;
            setter(c);
        });
    _states[tween._slot].to.w = alpha;
    return tween;
}

Tween Tweens::Move(Transform& transform, glm::vec3 position, float duration)
{
    Transform* t = &transform; // valid while the host (its object) lives, which every step checks
    Tween tween = Make(
        transform.Owner(), duration, [t](State& st) { st.from = Vec4(t->Position()); },
        [t](State& st, float p) { t->SetPosition(Xyz(st.from * (1.0f - p) + st.to * p)); });
    _states[tween._slot].to = Vec4(position);
    return tween;
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 position, float duration)
{
    Transform* t = &transform;
    Tween tween = Make(
        transform.Owner(), duration, [t](State& st) { st.from = Vec4(t->LocalPosition()); },
        [t](State& st, float p) { t->SetLocalPosition(Xyz(st.from * (1.0f - p) + st.to * p)); });
    _states[tween._slot].to = Vec4(position);
    return tween;
}

Tween Tweens::LocalMoveY(Transform& transform, float y, float duration)
{
    Transform* t = &transform;
    Tween tween = Make(
        transform.Owner(), duration, [t](State& st) { st.from.y = t->LocalPosition().y; },
        [t](State& st, float p) {
            // The position is read afresh and x and z are written back unchanged, so something
            // else may move those axes meanwhile.
            glm::vec3 position = t->LocalPosition();
            position.y = st.from.y * (1.0f - p) + st.to.y * p;
            t->SetLocalPosition(position);
        });
    _states[tween._slot].to.y = y;
    return tween;
}

Tween Tweens::ScaleTo(Transform& transform, glm::vec3 scale, float duration)
{
    Transform* t = &transform;
    Tween tween = Make(
        transform.Owner(), duration, [t](State& st) { st.from = Vec4(t->LocalScale()); },
        [t](State& st, float p) { t->SetLocalScale(Xyz(st.from * (1.0f - p) + st.to * p)); });
    _states[tween._slot].to = Vec4(scale);
    return tween;
}

Tween Tweens::PunchPosition(Transform& transform, glm::vec3 punch, float duration, std::int32_t vibrato,
                            float elasticity)
{
    Transform* t = &transform;
    // For a punch, vibrato counts the swings over the whole duration, not per second, and at least
    // one is made.
    const float cycles = static_cast<float>(std::max(1, vibrato));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return Make(
        transform.Owner(), duration, [t](State& st) { st.from = Vec4(t->LocalPosition()); },
        [t, punch, cycles, back](State& st, float p) {
            // At either end exactly where it started.
            t->SetLocalPosition(p <= 0.0f || p >= 1.0f ? Xyz(st.from) : Xyz(st.from) + PunchOffset(punch, cycles, back, p));
        },
        false);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, std::int32_t vibrato, float elasticity)
{
    Transform* t = &transform;
    const float cycles = static_cast<float>(std::max(1, vibrato));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return Make(
        transform.Owner(), duration, [t](State& st) { st.from = Vec4(t->LocalScale()); },
        [t, punch, cycles, back](State& st, float p) {
            t->SetLocalScale(p <= 0.0f || p >= 1.0f ? Xyz(st.from) : Xyz(st.from) + PunchOffset(punch, cycles, back, p));
        },
        false);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, glm::vec3 strength, std::int32_t vibrato,
                            float randomness, bool fadeOut, std::uint32_t seed)
{
    Transform* t = &transform;
    const float spread = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
    const float safeDuration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    // Here vibrato is a rate per second: 10 over 0.5 s makes 5 segments, hence 6 keys, of which
    // the inner 4 carry an offset. The minimum of 2 guarantees an inner key.
    const int shakes = std::clamp(static_cast<int>(std::lround(static_cast<float>(std::max(1, vibrato)) * safeDuration)),
                                  2, 10000);
    return Make(
        transform.Owner(), duration,
        [t, strength, spread, shakes, fadeOut, seed](State& st) {
            st.from = Vec4(t->LocalPosition());
            // The path is drawn once, at the start, from the given seed. Later frames just read
            // the keys, so going backwards or restarting follows the same path.
            std::mt19937 random(seed);
            std::uniform_real_distribution<float> turn(-spread, spread);
            float angle = std::uniform_real_distribution<float>(0.0f, 360.0f)(random);
            st.keys.assign(static_cast<std::size_t>(shakes) + 1, glm::vec3(0.0f)); // first and last: no offset
            for (int i = 1; i < shakes; ++i) {
                // With 5 segments and fading on, the inner keys reach 0.8, 0.6, 0.4 and 0.2 of the
                // strength.
                const float reach = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
                const float radians = glm::radians(angle);
                st.keys[static_cast<std::size_t>(i)] =
                    glm::vec3(std::cos(radians) * strength.x, std::sin(radians) * strength.y, 0.0f) * reach;
                // Half a turn plus a random deviation: with a randomness of 0 the shake goes to
                // and fro along one line, and larger values scatter it.
                angle += 180.0f + turn(random);
            }
        },
        [t](State& st, float p) {
            if (p <= 0.0f || p >= 1.0f || st.keys.size() < 2) {
                t->SetLocalPosition(Xyz(st.from));
                return;
            }
            const float at = p * static_cast<float>(st.keys.size() - 1);
            // Blends the two keys around the progress: with 6 keys, p = 0.5 lies at 2.5, halfway
            // between keys 2 and 3. The cap keeps i + 1 inside the list if rounding reaches the
            // last key.
            const std::size_t i = std::min(static_cast<std::size_t>(at), st.keys.size() - 2);
            const float f = at - static_cast<float>(i);
            t->SetLocalPosition(Xyz(st.from) + st.keys[i] * (1.0f - f) + st.keys[i + 1] * f);
        },
        false);
}

TweenSequence Tweens::Sequence(SceneObject& host)
{
    // The sequence is queued at once with no length, so it has to be filled before the pass that
    // first plays it. That pass begins it, after which AddStep refuses steps, and an empty one
    // ends there.
    const std::uint32_t slot = NewSlot(host, 0);
    State& s = _states[slot];
    s.isSequence = true;
    s.eased = false;
    return TweenSequence(Tween(this, slot, s.generation));
}

void Tweens::KillAll(const SceneObject& host, bool complete)
{
    for (std::uint32_t slot = 1; slot < _states.size(); ++slot) {
        const State& s = _states[slot];
        // Steps are passed over because they end with their sequence, whose host may be another
        // object. The table's size is read again on each turn, as completing a tween can run
        // callbacks that add more.
        if (s.used && !s.inSequence && s.host == &host)
            Finish(slot, complete);
    }
}

bool Tweens::IsTweening(const SceneObject& host) const
{
    for (std::uint32_t slot = 1; slot < _states.size(); ++slot) {
        const State& s = _states[slot];
        // Unlike ActiveCount, this looks at steps as well, each by its own host; paused tweens
        // count too.
        if (s.used && s.host == &host && Live(slot, s.generation))
            return true;
    }
    return false;
}

std::size_t Tweens::ActiveCount() const
{
    std::size_t count = 0;
    for (std::uint32_t slot = 1; slot < _states.size(); ++slot) {
        const State& s = _states[slot];
        if (s.used && !s.inSequence && s.life && s.life->target)
            ++count;
    }
    return count;
}

// --- Playing --------------------------------------------------------------------------------

float Tweens::TotalDuration(const State& s)
{
    // Tested before the loops, so an endless tween of no length ends at once and Goto has no zero
    // to divide by. A negative result is thus the sure sign of an endless tween with a positive
    // length.
    if (s.duration <= 0.0f)
        return 0.0f;
    if (s.loops < 0)
        return -1.0f;
    return s.duration * static_cast<float>(s.loops);
}

void Tweens::Begin(State& s)
{
    if (s.begun)
        return;
    // Set before the getter runs, so a getter that leads back here does not begin the tween twice.
    s.begun = true;
    if (s.begin)
        s.begin(s);
    if (s.relative && s.eased && !s.isSequence)
        s.to += s.from;
}

void Tweens::ShowLoop(State& s, std::int32_t loop, float fraction)
{
    // Odd loops of a yoyo run backwards: loop 1 at a fraction of 0.25 shows progress 0.75. The
    // curve is applied after the reversal, so the way back retraces the way out.
    const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float p = backwards ? 1.0f - fraction : fraction;
    if (s.isSequence)
        SequenceTo(s, p * s.duration);
    else if (s.apply)
        s.apply(s, s.eased ? Evaluate(s.ease, p) : p);
}

void Tweens::Goto(State& s, float time)
{
    const float d = s.duration;
    const float total = TotalDuration(s);
    auto loopOf = [&](float at) {
        // The tolerance moves a time that falls just short of a boundary into the next loop,
        // matching how the end of the tween is judged.
        return static_cast<std::int32_t>(std::floor((std::max(0.0f, at) + Tolerance(d)) / d));
    };
    std::int32_t now = 0;
    float fraction = 1.0f;
    if (d <= 0.0f || (total >= 0.0f && time >= total - Tolerance(total))) {
        // At the end the last loop is shown complete. Three yoyo loops end on loop 2, at the
        // target; two end on loop 1, back at the start value.
        now = std::max(1, s.loops) - 1;
        time = std::max(0.0f, total);
    } else {
        now = loopOf(time);
        fraction = std::clamp((time - static_cast<float>(now) * d) / d, 0.0f, 1.0f);
    }
    // In a one-second restarting sequence, moving from 0.9 to 1.1 first plays loop 0 to its end,
    // so late steps and callbacks are not lost, then shows loop 1 at 0.1. When one frame spans
    // several loops, those in between are not played.
    if (s.isSequence && d > 0.0f && s.seqTime >= 0.0f && now > loopOf(s.elapsed)) {
        // Through a loop boundary: end the loop it was in; a restarting sequence then rewinds its
        // steps, a yoyo turns back from where it is.
        ShowLoop(s, loopOf(s.elapsed), 1.0f);
        if (!s.used)
            return;
        if (s.loopType == LoopType::Restart)
            RestartAt0(s);
        else
            for (Entry& e : s.entries)
                e.done = false;
    }
    ShowLoop(s, now, fraction);
    s.elapsed = time;
    // Two loops are taken off at a time so that a yoyo keeps its direction: with d = 1, 2.3
    // becomes 0.3, and loops 2 and 0 both run forwards.
    if (total < 0.0f && s.elapsed >= 2.0f * d) // an endless loop keeps its time small, and its parity
        s.elapsed = std::fmod(s.elapsed, 2.0f * d);
}

// Brings the steps of a sequence to a time within one loop. Going forwards it visits entries in
// the order they were added, not by their times, starts steps that are due and fires callbacks;
// going backwards it leaves callbacks out.
void Tweens::SequenceTo(State& s, float localTime)
{
    const std::uint32_t generation = s.generation;
    auto gone = [&] { return !s.used || s.generation != generation; };
    if (localTime >= s.seqTime) {
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            Entry& e = s.entries[i];
            if (e.slot == 0) {
                // Fires when the time has come to or past the entry since the last call. seqTime
                // changes at the end of the function, so the entries are compared with the same
                // earlier time.
                if (e.callback && e.at <= localTime && e.at > s.seqTime) {
                    std::function<void()> callback = e.callback; // the list may change under it
                    callback();
                    if (gone())
                        return;
                }
                continue;
            }
            if (e.done || e.at > localTime)
                continue;
            State& step = _states[e.slot];
            if (!step.used || !step.life->target)
                continue;
            // A step begins when it is due, not when the sequence does, so it captures the value
            // that earlier steps have left behind.
            Begin(step);
            const float length = TotalDuration(step);
            float local = localTime - e.at;
            // A step that has reached its end is shown there exactly and marked done, so later
            // frames leave the value to others. A step shorter than the frame still gets this one
            // visit.
            if (local >= length - Tolerance(length)) {
                local = length;
                e.done = true;
            }
            Goto(step, local);
            if (e.done && step.onComplete) {
                // Copied, not taken out as for a root tween, so that it can run again in the next
                // loop of the sequence.
                std::function<void()> callback = step.onComplete;
                callback();
                if (gone())
                    return;
            }
        }
    } else {
        // Backwards (a yoyo's way back, a rewind): later steps first, so the earliest step's
        // start value is what remains.
        for (std::size_t i = s.entries.size(); i-- > 0;) {
            Entry& e = s.entries[i];
            if (e.slot == 0)
                continue;
            State& step = _states[e.slot];
            // A step that has not begun has no captured start value to go back to.
            if (!step.used || !step.life->target || !step.begun)
                continue;
            const float length = TotalDuration(step);
            const float local = std::clamp(localTime - e.at, 0.0f, length);
            // Back inside its length, the step must play again when time next runs forwards.
            if (local < length)
                e.done = false;
            Goto(step, local);
        }
    }
    if (!gone())
        s.seqTime = localTime;
}

void Tweens::RestartAt0(State& s)
{
    if (s.isSequence) {
        // Moves the begun steps to their start values; they stay begun, so those values are used
        // again in the next run.
        SequenceTo(s, 0.0f);
        for (Entry& e : s.entries)
            e.done = false;
        // This lies before the first possible entry, so a callback placed at time 0 passes the
        // "later than seqTime" test again.
        s.seqTime = -1.0f;
    } else if (s.apply) {
        s.apply(s, 0.0f);
    }
    s.elapsed = 0.0f;
}

// Ends a root tween, with its steps, at once. With `complete` it first shows the end state and
// calls onComplete, provided the host still exists; an exception from that is logged and the tween
// is freed all the same.
void Tweens::Finish(std::uint32_t slot, bool complete)
{
    State& s = _states[slot];
    if (!s.used)
        return;
    const std::uint32_t generation = s.generation;
    if (complete && s.life->target) {
        try {
            Begin(s);
            const float total = TotalDuration(s);
            if (total >= 0.0f) {
                Goto(s, total);
            } else { // an endless loop completes at the end of the loop it is in
                const std::int32_t loop = static_cast<std::int32_t>(std::floor(s.elapsed / s.duration));
                ShowLoop(s, loop, 1.0f);
            }
            if (s.onComplete && s.used && s.generation == generation)
                std::exchange(s.onComplete, nullptr)();
        } catch (...) {
            ObjectLog::Exception(std::current_exception(), "a tween", s.life && s.life->target ? s.host : nullptr);
        }
    }
    if (s.used && s.generation == generation)
        Free(slot);
}

void Tweens::Free(std::uint32_t slot)
{
    State& s = _states[slot];
    if (!s.used)
        return;
    // Moved out first, because the slot is emptied before the list is walked to free the steps.
    std::vector<Entry> entries = std::move(s.entries);
    s.used = false;
    // This is what makes handles held elsewhere go dead.
    ++s.generation;
    s.begin = nullptr;
    s.apply = nullptr;
    s.onComplete = nullptr;
    s.keys.clear();
    s.life.reset();
    s.host = nullptr;
    _freedInPass.push_back(slot); // reusable once the pass has dropped it from _running
    // Callback entries have slot 0 and own nothing; the owner test limits the freeing to steps
    // that still belong to this sequence.
    for (const Entry& e : entries)
        if (e.slot != 0 && _states[e.slot].owner == slot + 1)
            Free(e.slot);
}

// Advances the root tweens by one frame. An exception ends the tween that raised it and is logged,
// and the rest of the pass goes on.
void Tweens::RunPass(float deltaTime)
{
    const std::size_t count = _running.size(); // tweens made during the pass start next pass
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _running[i];
        State& s = _states[slot];
        if (!s.used || s.inSequence)
            continue;
        if (!s.life->target) {
            Free(slot); // its object is gone: it dies without completing
            continue;
        }
        if (s.paused)
            continue;
        const std::uint32_t generation = s.generation;
        try {
            Begin(s);
            const float total = TotalDuration(s);
            const float time = s.elapsed + deltaTime;
            const bool ends = total >= 0.0f && time >= total - Tolerance(total);
            // Time beyond the end is dropped, so the last frame shows the end state exactly. Begin
            // may have run a getter that killed the tween, hence the test.
            if (s.used && s.generation == generation)
                Goto(s, ends ? total : time);
            if (ends && s.used && s.generation == generation) {
                if (s.onComplete && s.life->target)
                    std::exchange(s.onComplete, nullptr)();
                // The tween is freed even if its callback restarted it; to play again from there,
                // a new one has to be made.
                if (s.used && s.generation == generation)
                    Free(slot);
            }
        } catch (...) {
            ObjectLog::Exception(std::current_exception(), "a tween", s.life && s.life->target ? s.host : nullptr);
            if (s.used && s.generation == generation)
                Free(slot);
        }
    }
    // Keep the running ones in creation order; freed slots become reusable now.
    std::size_t kept = 0;
    // This also removes tweens that became steps since the last pass. Freed slots may be reused
    // from here on, since _running no longer names them; reused earlier, a slot would stand in the
    // list twice and advance twice in one pass.
    for (std::uint32_t slot : _running) {
        const State& s = _states[slot];
        if (s.used && !s.inSequence)
            _running[kept++] = slot;
    }
    _running.resize(kept);
    _free.insert(_free.end(), _freedInPass.begin(), _freedInPass.end());
    _freedInPass.clear();
}

} // namespace qel
