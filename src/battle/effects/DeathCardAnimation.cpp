/*
 * Takes cards out of the battle view: the timed death, the death-rattle cue and the mulligan
 * exchange. The death runs in two stages, a shrink started by Apply and a table flight started by
 * AfterDeathAnimation, with _cards carrying the dead from one to the other. Update has to be
 * called every frame, because it drives the timer queue that starts the second stage. The other
 * two animations do all their work in Apply and keep nothing running.
 */
#include "battle/effects/DeathCardAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/animation/BasicAnimations.h"
#include "battle/view/GameEntityUI.h"
#include "battle/view/HandUI.h"
#include "engine/core/Engine.h"
#include "engine/tweens/Tweens.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/presentation/IAnimationManager.h"
#include "ui/sound/SoundConfig.h"

namespace qel {

DeathCardAnimation::DeathCardAnimation() : _actions([] { return static_cast<float>(AnimationManager::Now()); }) {}

void DeathCardAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const>, const std::any&)
{
    _isCompleted = false;
    // With a null source or no board the list stays empty, yet the sound, the 0.8 s wait and the
    // flight still follow.
    _cards.clear();
    if (const Board* board = source ? source->GetBoard() : nullptr)
        for (const GameEntity* entity : board->Entities())
            if (const Card* card = EntityAs<Card>(entity);
                card != nullptr && card->Location().Position == CardPosition::Graveyard &&
                GameEntityUI::ViewOf(card) != nullptr)
                _cards.push_back(card);
    for (const Card* card : _cards) {
        GameEntityUI* view = GameEntityUI::ViewOf(card);
        view->GetEngine().GetTweens().ScaleTo(view->GetTransform(), glm::vec3(0.0f), 0.75f);
        view->NotifyEvent(DEATH_ANIM_EVENT, true);
    }
    AnimUtils::PlayConfiguredSound(&SoundConfig::cardDeath);
    // 0.8 s lies just past the 0.75 s shrink, so no view is removed while it can still be seen.
    // The queue is a member, so a callback holding this is kept no longer than the animation
    // itself.
    _actions.Register(0.8f, [this] { AfterDeathAnimation(); });
}

bool DeathCardAnimation::Update()
{
    _actions.Update();
    return !_isCompleted;
}

void DeathCardAnimation::AfterDeathAnimation()
{
    const std::vector<const GameEntity*> dead(_cards.begin(), _cards.end());
    RefreshEntityAnimation::SafeRemoveFromBoard(dead);
    IAnimationManager& runner = AnimUtils::AttachedRunner();
    std::shared_ptr<ITableAnimation> flight = runner.GetGameAnimation(GameAnimationEnum::MoveCards, {});
    // Without a flight no completion callback will come, so the end is set here; otherwise Update
    // would return true forever.
    if (!flight) {
        _isCompleted = true;
        return;
    }
    runner.PlayAnimation(flight, nullptr, {}, {});
    AnimUtils::OnAnimationComplete(flight, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->_isCompleted = true;
    });
}

void DeathRattleAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const>, const std::any&)
{
    if (GameEntityUI* view = GameEntityUI::ViewOf(source))
        view->NotifyEvent(DeathCardAnimation::DEATH_ABILITY_EVENT, true);
    AnimUtils::PlayConfiguredSound(&SoundConfig::deathRattle);
}

void MulliganCardAnimation::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&)
{
    if (_card == nullptr)
        return;
    if (GameEntityUI* view = GameEntityUI::ViewOf(_card))
        view->RemoveFromGame();
    UI::IBoardUI* boardView = UI::BoardUI();
    const Hero* owner = _card->GetHero();
    if (boardView != nullptr && owner != nullptr)
        if (HandUI* hand = boardView->GetHand(owner->Side()))
            hand->Refresh(true, Widget::REFRESH_FLAG_ALL);
}

} // namespace qel
