#include "engine/tweens/Tweens.h"

#include "engine/core/ObjectLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qel {

// --- Tween handle ---------------------------------------------------------------------------

bool Tween::IsActive() const
{
    return _tweens && _tweens->Live(_slot, _generation) != nullptr;
}

void Tween::Kill(bool complete)
{
    if (!_tweens)
        return;
    Tweens::State* state = _tweens->Live(_slot, _generation);
    if (!state)
        return;
    _tweens->Finish(state->owner ? state->owner - 1 : _slot, complete);
}

Tween& Tween::SetEase(Ease ease)
{
    if (Tweens::State* state = _tweens ? _tweens->Live(_slot, _generation) : nullptr)
        state->ease = ease;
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
    Tweens* tweens = _sequence._tweens;
    Tweens::State* sequence = tweens ? tweens->Live(_sequence._slot, _sequence._generation) : nullptr;
    Tweens::State* step = tweens && tween._tweens == tweens ? tweens->Live(tween._slot, tween._generation) : nullptr;
    if (!sequence || !step || step->inSequence || step->isSequence || tween._slot == _sequence._slot) {
        ObjectLog::Error("Only a running tween that is not a sequence or a step of one can be appended to a sequence",
                         nullptr);
        return *this;
    }
    step->inSequence = true;
    step->owner = _sequence._slot + 1;
    sequence->steps.push_back(Tweens::Step{tween._slot, 0, {}});
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds)
{
    Tweens* tweens = _sequence._tweens;
    if (Tweens::State* sequence = tweens ? tweens->Live(_sequence._slot, _sequence._generation) : nullptr)
        sequence->steps.push_back(Tweens::Step{0, std::max(0.0f, seconds), {}});
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback)
{
    Tweens* tweens = _sequence._tweens;
    if (Tweens::State* sequence = tweens ? tweens->Live(_sequence._slot, _sequence._generation) : nullptr)
        sequence->steps.push_back(Tweens::Step{0, 0, std::move(callback)});
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback)
{
    _sequence.OnComplete(std::move(callback));
    return *this;
}

// --- Tweens ---------------------------------------------------------------------------------

Tweens::Tweens()
{
    _states.emplace_back(); // slot 0 is "none"
}

Tweens::~Tweens() = default;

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

Tweens::State* Tweens::Live(std::uint32_t slot, std::uint32_t generation)
{
    if (slot == 0 || slot >= _states.size())
        return nullptr;
    State& s = _states[slot];
    if (!s.used || s.generation != generation || !s.life || !s.life->target)
        return nullptr;
    if (s.owner) { // a step lives as long as its sequence
        const State& sequence = _states[s.owner - 1];
        if (!sequence.used || !sequence.life->target)
            return nullptr;
    }
    return &s;
}

Tween Tweens::To(SceneObject& host, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration)
{
    const std::uint32_t slot = NewSlot(host, duration);
    State& s = _states[slot];
    s.begin = [getter = std::move(getter)](State& st) { st.from.x = getter ? getter() : 0.0f; };
    s.apply = [setter = std::move(setter), endValue](State& st, float p) {
        if (setter)
            setter(st.from.x * (1.0f - p) + endValue * p);
    };
    return Tween(this, slot, s.generation);
}

Tween Tweens::LocalMoveY(Transform& transform, float y, float duration)
{
    const std::uint32_t slot = NewSlot(transform.Owner(), duration);
    State& s = _states[slot];
    Transform* t = &transform; // valid while the host (its object) lives, which every step checks
    s.begin = [t](State& st) { st.from.x = t->LocalPosition().y; };
    s.apply = [t, y](State& st, float p) {
        glm::vec3 position = t->LocalPosition();
        position.y = st.from.x * (1.0f - p) + y * p;
        t->SetLocalPosition(position);
    };
    return Tween(this, slot, s.generation);
}

Tween Tweens::ScaleTo(Transform& transform, glm::vec3 scale, float duration)
{
    const std::uint32_t slot = NewSlot(transform.Owner(), duration);
    State& s = _states[slot];
    Transform* t = &transform;
    s.begin = [t](State& st) { st.from = t->LocalScale(); };
    s.apply = [t, scale](State& st, float p) { t->SetLocalScale(st.from * (1.0f - p) + scale * p); };
    return Tween(this, slot, s.generation);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, std::int32_t vibrato, float elasticity)
{
    const std::uint32_t slot = NewSlot(transform.Owner(), duration);
    State& s = _states[slot];
    s.eased = false;
    Transform* t = &transform;
    const float cycles = static_cast<float>(std::max(1, vibrato));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    s.begin = [t](State& st) { st.from = t->LocalScale(); };
    s.apply = [t, punch, cycles, back](State& st, float p) {
        if (p >= 1.0f) {
            t->SetLocalScale(st.from); // exactly where it started
            return;
        }
        float swing = std::sin(2.0f * std::numbers::pi_v<float> * cycles * p);
        if (swing < 0.0f)
            swing *= back;
        t->SetLocalScale(st.from + punch * (swing * (1.0f - p)));
    };
    return Tween(this, slot, s.generation);
}

TweenSequence Tweens::Sequence(SceneObject& host)
{
    const std::uint32_t slot = NewSlot(host, 0);
    State& s = _states[slot];
    s.isSequence = true;
    return TweenSequence(Tween(this, slot, s.generation));
}

void Tweens::KillAll(const SceneObject& host, bool complete)
{
    for (std::uint32_t slot = 1; slot < _states.size(); ++slot) {
        const State& s = _states[slot];
        if (s.used && !s.inSequence && s.host == &host)
            Finish(slot, complete);
    }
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

float Tweens::Advance(State& state, float dt)
{
    if (!state.begun) {
        state.begun = true;
        if (state.begin)
            state.begin(state);
    }
    if (!state.isSequence) {
        state.elapsed += dt;
        if (state.elapsed >= state.duration) {
            state.apply(state, 1.0f);
            return state.elapsed - state.duration;
        }
        const float t = state.elapsed / state.duration;
        state.apply(state, state.eased ? Evaluate(state.ease, t) : t);
        return -1.0f;
    }
    float remaining = dt;
    while (state.stepIndex < state.steps.size()) {
        Step& step = state.steps[state.stepIndex];
        if (step.slot != 0) {
            State& child = _states[step.slot];
            if (child.used && child.life->target) {
                const float left = Advance(child, remaining);
                if (left < 0.0f)
                    return -1.0f;
                remaining = left;
                if (child.onComplete)
                    std::exchange(child.onComplete, nullptr)();
            }
        } else if (step.callback) {
            std::exchange(step.callback, nullptr)();
        } else {
            const float need = step.interval - state.elapsed;
            if (remaining < need) {
                state.elapsed += remaining;
                return -1.0f;
            }
            remaining -= need;
            state.elapsed = 0;
        }
        ++state.stepIndex;
    }
    return remaining;
}

void Tweens::CompleteSteps(State& sequence)
{
    while (sequence.stepIndex < sequence.steps.size()) {
        Step& step = sequence.steps[sequence.stepIndex++];
        if (step.slot != 0) {
            State& child = _states[step.slot];
            if (child.used && child.life->target) {
                if (!child.begun) {
                    child.begun = true;
                    if (child.begin)
                        child.begin(child);
                }
                child.apply(child, 1.0f);
                if (child.onComplete)
                    std::exchange(child.onComplete, nullptr)();
            }
        } else if (step.callback) {
            std::exchange(step.callback, nullptr)();
        }
    }
}

void Tweens::Finish(std::uint32_t slot, bool complete)
{
    State& s = _states[slot];
    if (!s.used)
        return;
    const std::uint32_t generation = s.generation;
    if (complete && s.life->target) {
        try {
            if (s.isSequence) {
                CompleteSteps(s);
            } else {
                if (!s.begun) {
                    s.begun = true;
                    if (s.begin)
                        s.begin(s);
                }
                s.apply(s, 1.0f);
            }
            if (s.onComplete && s.used && s.generation == generation)
                std::exchange(s.onComplete, nullptr)();
        } catch (...) {
            ObjectLog::Exception(std::current_exception(), "a tween", s.life->target ? s.host : nullptr);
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
    std::vector<Step> steps = std::move(s.steps);
    s.used = false;
    ++s.generation;
    s.begin = nullptr;
    s.apply = nullptr;
    s.onComplete = nullptr;
    s.life.reset();
    s.host = nullptr;
    _freedInPass.push_back(slot); // reusable once the pass has dropped it from _running
    for (const Step& step : steps)
        if (step.slot != 0 && _states[step.slot].owner == slot + 1)
            Free(step.slot);
}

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
        const std::uint32_t generation = s.generation;
        try {
            const float left = Advance(s, deltaTime);
            if (left >= 0.0f && s.used && s.generation == generation) {
                if (s.onComplete && s.life->target)
                    std::exchange(s.onComplete, nullptr)();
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
