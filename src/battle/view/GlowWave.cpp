/*
 * Glows while it is the turn of the hero on the configured side. OnFrame asks for Play or Stop
 * every frame, and the two flags turn repeated requests into no-ops. A start fades in, then hands
 * the alpha to a pulsing loop while the sprite drifts sideways; a stop fades out before the
 * renderer is switched off. The tweens are built on enabling and killed on disabling.
 */
#include "battle/view/GlowWave.h"

#include "battle/view/IBoardUI.h"
#include "engine/core/Engine.h"
#include "engine/maths/Colour.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/views/ISpriteColour.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"

namespace qel {
namespace {

constexpr float FADE_SECONDS = 1.0f;
constexpr float PULSE_SECONDS = 2.5f;
constexpr float MOVE_SECONDS = 10.0f;
constexpr float RESTING_ALPHA = 0.65f;

} // namespace

void GlowWave::VisitFields(FieldVisitor& visitor)
{
    // The side travels through an integer, so the visitor can both read and write it.
    std::int32_t s = static_cast<std::int32_t>(side);
    visitor.Field("side", s);
    side = static_cast<CardSide>(s);
}

void GlowWave::OnWake()
{
    // The first component with a sprite colour is kept under two pointers: the interface for its
    // colour, the component for switching it on and off.
    for (const auto& component : Owner().Components())
        if (auto* sprite = dynamic_cast<ISpriteColour*>(component.get())) {
            _sprite = sprite;
            _spriteRenderer = component.get();
            break;
        }
}

float GlowWave::Alpha() const
{
    return _sprite ? _sprite->SpriteColour().a : 0.0f;
}

void GlowWave::SetAlpha(float alpha)
{
    if (_sprite == nullptr)
        return;
    Colour c = _sprite->SpriteColour();
    c.a = alpha;
    _sprite->SetSpriteColour(c);
}

void GlowWave::OnEnabled()
{
    if (_sprite == nullptr)
        return;
    Tweens& tweens = GetEngine().GetTweens();
    SceneObject& host = Owner();
    const glm::vec3 p = GetTransform().Position();
    // Height and depth are taken from the position at enabling, so only x changes during the
    // drift.
    _moveLoop = tweens.Move(GetTransform(), {TARGET_X, p.y, p.z}, MOVE_SECONDS).SetEase(Ease::Linear).SetLoops(-1);
    _moveLoop.Pause();
    auto getter = [this] { return _sprite->SpriteColour(); };
    auto setter = [this](Colour c) { _sprite->SetSpriteColour(c); };
    TweenSequence pulse = tweens.Sequence(host);
    // One round takes 4 x 2.5 = 10 seconds, as long as one drift. It ends at the resting alpha,
    // which is also where the fade-in ends, so neither the first round nor a repeat jumps in
    // brightness.
    for (const float alpha : {0.5f, 0.25f, 1.0f, RESTING_ALPHA})
        pulse.Append(tweens.FadeTo(host, getter, setter, alpha, PULSE_SECONDS));
    _fadeLoop = pulse.AsTween();
    _fadeLoop.SetLoops(-1);
    _fadeLoop.Pause();
    SetAlpha(0.0f);
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
}

void GlowWave::OnDisabled()
{
    // The callbacks capture this object, so no tween may outlive the enabled state. The flags are
    // reset because a killed fade-out never reaches the callback that clears them, and Play would
    // stay blocked.
    _moveLoop.Kill();
    _fadeLoop.Kill();
    _startSequence.Kill();
    _stopSequence.Kill();
    _isPlaying = false;
    _isStopping = false;
}

void GlowWave::OnFrame()
{
    const UI::IBoardUI* view = UI::BoardUI();
    const Board* board = view ? view->AttachedBoard() : nullptr;
    const Hero* current = board ? board->GetTurn().CurrentHero() : nullptr;
    if (current != nullptr && current->Side() == side)
        Play();
    else
        Stop();
}

void GlowWave::Play()
{
    // A turn that comes back during the fade-out waits: OnFrame keeps asking, and the first
    // request after the fade has ended starts the glow.
    if (_isPlaying || _isStopping || _sprite == nullptr)
        return;
    _isPlaying = true;
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(true);
    Tweens& tweens = GetEngine().GetTweens();
    // A finished tween is gone: the fade-in is made anew for every start.
    _startSequence.Kill();
    _startSequence = tweens.FadeTo(Owner(), [this] { return _sprite->SpriteColour(); },
                                   [this](Colour c) { _sprite->SetSpriteColour(c); }, RESTING_ALPHA, FADE_SECONDS)
                         .OnComplete([this] { _fadeLoop.Restart(); });
    _moveLoop.Restart();
}

void GlowWave::Stop()
{
    if (!_isPlaying || _isStopping)
        return;
    _isStopping = true;
    // Both other writers of the alpha are halted first. A fade-in left running would also complete
    // and restart the pulse in the middle of the fade-out.
    _startSequence.Pause();
    _fadeLoop.Pause();
    Tweens& tweens = GetEngine().GetTweens();
    _stopSequence = tweens.FadeTo(Owner(), [this] { return _sprite->SpriteColour(); },
                                  [this](Colour c) { _sprite->SetSpriteColour(c); }, 0.0f, FADE_SECONDS)
                        .OnComplete([this] {
                            // The drift runs on until the sprite is invisible, so it is not seen
                            // to freeze.
                            _moveLoop.Pause();
                            if (_spriteRenderer)
                                _spriteRenderer->SetEnabled(false);
                            _isPlaying = false;
                            _isStopping = false;
                        });
}

} // namespace qel
