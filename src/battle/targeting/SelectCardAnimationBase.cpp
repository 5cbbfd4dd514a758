/*
 * Carries a dragged card from selection to its end. The constructor puts the view into the Select
 * state, Apply starts the hand re-layout and the target highlight, and Update calls OnUpdate until
 * RequestFinish is called. Finishing has two stages: RequestFinish sets _completing and may wait
 * for a hand animation, then DoFinish ends the highlight and sets _completed, which makes Update
 * return false.
 */
#include "battle/targeting/SelectCardAnimationBase.h"

#include "battle/animation/AnimUtils.h"
#include "battle/animation/AnimationManager.h"
#include "battle/flights/UpdateHandCardsAnimation.h"
#include "battle/targeting/HighlightTargetsAnimation.h"
#include "battle/view/CardUI.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"
#include "rules/cards/Card.h"

namespace qel {

SelectCardAnimationBase::SelectCardAnimationBase(Card& card, bool withStartAnimation) : _cardEntity(&card)
{
    GameContext& context = GameContext::Instance();
    _input = context.Has<IGameInput>() ? context.Get<IGameInput>() : nullptr;
    _card = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(&card));
    if (CardUI* view = _card.Get())
        view->SetCardState(CardUI::State::Select);
    if (withStartAnimation)
        _startAnim = std::make_shared<UpdateHandCardsAnimation>();
}

SelectCardAnimationBase::~SelectCardAnimationBase() = default;

CardUI* SelectCardAnimationBase::CardView() const
{
    return _card.Get();
}

void SelectCardAnimationBase::Apply(const GameEntity*, std::span<const GameEntity* const>, const std::any&)
{
    CardUI* view = _card.Get();
    if (view == nullptr) {
        // The card has no view (a board without one): nothing to drag.
        _completed = true;
        return;
    }
    view->SetSortOrder(CardUI::SORT_ORDER_PLAY);
    view->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    if (_startAnim)
        AnimationManager::Current().PlayAnimation(_startAnim, nullptr, {}, {});
    _highlightAnim = std::make_shared<HighlightTargetsAnimation>();
    AnimationManager::Current().PlayAnimation(_highlightAnim, nullptr, {}, {});
}

bool SelectCardAnimationBase::Update()
{
    if (_completed)
        return false;
    // While finishing waits for the hand, the card no longer follows the pointer, but returning
    // true keeps this animation playing.
    if (!_completing)
        OnUpdate();
    return true;
}

bool SelectCardAnimationBase::PointerWorld(glm::vec3& world) const
{
    CardUI* view = _card.Get();
    Camera* camera = view ? view->GetEngine().MainCamera() : nullptr;
    if (_input == nullptr || camera == nullptr)
        return false;
    const InputVector2 screen = _input->mousePosition();
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return true;
}

void SelectCardAnimationBase::OnUpdate()
{
    CardUI* view = _card.Get();
    glm::vec3 world;
    // A card whose state has left Select, for instance because it was played, is no longer moved.
    if (view == nullptr || view->CardState() != CardUI::State::Select || !PointerWorld(world))
        return;
    Transform& transform = view->GetTransform();
    // Only x and y come from the pointer; the card keeps its own depth.
    transform.SetPosition({world.x, world.y, transform.Position().z});
}

void SelectCardAnimationBase::RequestFinish(bool canceled)
{
    // The first request decides: a later one can neither change _canceled nor start a second
    // re-layout.
    if (_completing || _completed)
        return;
    _completing = true;
    _canceled = canceled;
    if (canceled) {
        // The re-layout begun at the start is stopped before the new one, which runs with the card
        // back in the Hand state.
        if (_startAnim)
            _startAnim->Stop();
        if (CardUI* view = _card.Get())
            view->SetCardState(CardUI::State::Hand);
        auto relayout = std::make_shared<UpdateHandCardsAnimation>();
        AnimationManager::Current().PlayAnimation(relayout, _cardEntity, {}, {});
        // The callback holds this object weakly, so a selection freed in the meantime is not
        // touched. This needs the object to be owned by a shared_ptr; otherwise the lock fails and
        // DoFinish never runs.
        AnimUtils::OnAnimationComplete(relayout, [self = weak_from_this()] {
            if (auto alive = self.lock())
                alive->DoFinish();
        });
        return;
    }
    // An accepted play finishes at once when no start re-layout is running, otherwise when that
    // one completes.
    if (_startAnim == nullptr || !AnimationManager::Current().IsPlaying(_startAnim.get())) {
        DoFinish();
        return;
    }
    AnimUtils::OnAnimationComplete(_startAnim, [self = weak_from_this()] {
        if (auto alive = self.lock())
            alive->DoFinish();
    });
}

void SelectCardAnimationBase::DoFinish()
{
    if (_completed)
        return;
    // The highlight has no end of its own while a selector is current, so it is completed here.
    if (_highlightAnim)
        _highlightAnim->Complete(_canceled);
    if (_canceled)
        if (CardUI* view = _card.Get()) {
            view->SetCardState(CardUI::State::Hand);
            // The raised order set in Apply is kept until the hand has been laid out again, and
            // only a canceled card loses it here.
            view->SetSortOrder(0);
        }
    _completed = true;
}

} // namespace qel
