/*
 * Moves a card view through a hover and through the lead-in of a spell. The hover computes its
 * pose from the elapsed time in each Update, while the spell lead-in is a small state machine:
 * Update waits for _phaseEnd, then starts the next phase. In its hover phase the spell plays a
 * separate HoverCardAnimation on the board's runner, which moves and turns the view while a tween
 * scales it. Both look the view up again whenever they need it, so a view that disappears midway
 * is skipped.
 */
#include "battle/effects/HoverCardAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/animation/BasicAnimations.h"
#include "battle/effects/EffectUtils.h"
#include "battle/view/CardUI.h"
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tweens/Tweens.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/presentation/IAnimationManager.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace qel {

void HoverCardAnimation::Apply(const GameEntity*, std::span<const GameEntity* const> targets, const std::any&)
{
    _isCompleted = false;
    _target = targets.empty() ? nullptr : targets.front();
    // The pose is captured once, as the base for each frame's offset and for the restore in
    // Complete.
    if (const GameEntityUI* view = GameEntityUI::ViewOf(_target)) {
        _startPosition = view->GetTransform().LocalPosition();
        _startRotation = view->GetTransform().LocalEulerAngles();
    }
    _startTime = AnimationManager::Now();
}

bool HoverCardAnimation::Update()
{
    if (_isCompleted)
        return false;
    const double t = AnimationManager::Now() - _startTime;
    if (_duration > 0 && t >= _duration) {
        Complete(false);
        return false;
    }
    GameEntityUI* view = GameEntityUI::ViewOf(_target);
    // With a duration of 0 or less the hover does not move and never ends by itself; it runs until
    // Complete is called. A positive duration still runs out when the view is gone.
    if (view == nullptr || _duration <= 0)
        return true;
    // A triangle wave, shifted by half a duration so that it starts at the resting pose. With a
    // duration of 0.7: t = 0 gives f = 0.5 and s = 0; t = 0.35 gives k = 1, f = 0 and s = 0.5, the
    // peak; t = 0.525 gives f = 0.25 and s = 0.25, on the way back to 0.
    const double x = t + _duration * 0.5;
    const double k = std::floor(x / _duration);
    const double f = (x - k * _duration) / _duration;
    const float s = static_cast<float>((static_cast<long long>(k) % 2 != 0 ? 1.0 - f : f) - 0.5);
    view->GetTransform().SetLocalPosition(_startPosition + deltaD * s);
    view->GetTransform().SetLocalEulerAngles(_startRotation + deltaR * s);
    return true;
}

void HoverCardAnimation::Complete(bool)
{
    _isCompleted = true;
    if (GameEntityUI* view = GameEntityUI::ViewOf(_target)) {
        view->GetTransform().SetLocalPosition(_startPosition);
        view->GetTransform().SetLocalEulerAngles(_startRotation);
    }
}

void PlaySpellAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const>, const std::any&)
{
    _isCompleted = false;
    _target = source;
    auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(source));
    if (view == nullptr)
        throw std::invalid_argument("PlaySpellAnimation: the spell has no card view");
    view->SetCardState(CardUI::State::Played);
    view->Refresh(true, Widget::REFRESH_FLAG_ALL);
    const Hero* owner = source->GetHero();
    UI::IBoardUI* board = UI::BoardUI();
    Widget* hero = board != nullptr && owner != nullptr ? board->GetHero(owner->Side()) : nullptr;
    // Without a hero view to fly to, the move is skipped and the whole lead-in takes about 1.2 s.
    if (!_nearHero || hero == nullptr) {
        StartHover();
        return;
    }
    view->GetEngine().GetTweens().Move(view->GetTransform(), hero->GetTransform().Position(), 0.3f);
    _phase = Phase::Move;
    _phaseEnd = AnimationManager::Now() + 0.3;
}

void PlaySpellAnimation::StartHover()
{
    _phase = Phase::Hover;
    _phaseEnd = AnimationManager::Now() + 0.7;
    GameEntityUI* view = GameEntityUI::ViewOf(_target);
    if (view == nullptr)
        return;
    _startScale = view->GetTransform().LocalScale();
    view->GetEngine().GetTweens().ScaleTo(view->GetTransform(), _startScale * 1.5f, 0.5f);
    std::vector<GameEntity*> card{const_cast<GameEntity*>(_target)}; // the runner hands entities on read only
    // The hover sets the local position every frame, so it is started only after the 0.3 s of the
    // move; the two would otherwise fight over the view.
    EffectUtils::RunnerOf(_target).PlayAnimation(std::make_shared<HoverCardAnimation>(0.7f), card.front(), card, {});
}

void PlaySpellAnimation::DoComplete()
{
    _phase = Phase::Done;
    _isCompleted = true;
    // The callback holds the card and not this, because the animation may be gone 5 s later; the
    // card has to live until then.
    AnimUtils::OnDelayComplete(5.0f, [card = _target] {
        const GameEntity* entities[] = {card};
        RefreshEntityAnimation::SafeRemoveFromBoard(entities);
    });
}

bool PlaySpellAnimation::Update()
{
    if (_isCompleted)
        return false;
    const double now = AnimationManager::Now();
    if (now < _phaseEnd)
        return true;
    switch (_phase) {
    case Phase::Move:
        StartHover();
        break;
    case Phase::Hover:
        _phase = Phase::Shrink;
        _phaseEnd = now + 0.5;
        if (GameEntityUI* view = GameEntityUI::ViewOf(_target))
            view->GetEngine().GetTweens().ScaleTo(view->GetTransform(), glm::vec3(0.0f), 0.5f);
        break;
    case Phase::Shrink:
        DoComplete();
        // Update still returns true in this frame; the next call sees _isCompleted and returns
        // false.
        break;
    case Phase::Done:
        break;
    }
    return true;
}

} // namespace qel
