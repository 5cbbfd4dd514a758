/*
 * Prepares the views of drawn cards and flies them into the owner's hand. Apply picks the cards,
 * sets their start pose and state, and starts the flight; Update runs the base flight and settles
 * the views once it ends. The targets cover the owner's hand layout and not just the drawn cards,
 * so the cards already there move over to make room.
 */
#include "battle/flights/DrawCardAnimation.h"

#include "battle/animation/AnimUtils.h"
#include "battle/view/CardUI.h"
#include "engine/scene/Transform.h"
#include "rules/abilities/kinds/DrawXCards.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "ui/sound/SoundConfig.h"

namespace qel {

void DrawCardAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                              const std::any& data)
{
    _source = source;
    _drawn.clear();
    // The pointer form of any_cast gives null, not an exception, when the data holds another type;
    // the targets are then used.
    const auto* record = std::any_cast<std::shared_ptr<Ability::Result>>(&data);
    const auto* draw = record ? dynamic_cast<const DrawXCards::DrawCardsResult*>(record->get()) : nullptr;
    if (draw != nullptr) {
        _drawn.assign(draw->Cards().begin(), draw->Cards().end());
    } else {
        for (const GameEntity* target : targets)
            if (const Card* card = EntityAs<Card>(target))
                _drawn.push_back(card);
    }
    // Nothing to fly: Update sees the empty list as well and ends at once.
    if (_drawn.empty())
        return;
    for (const Card* card : _drawn) {
        auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(card));
        if (view == nullptr)
            continue;
        Transform& transform = view->GetTransform();
        transform.SetLocalScale(transform.LocalScale() * 1.5f);
        transform.SetPosition({2.0f, 0.0f, 1000.0f});
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        view->SetSortOrder(CardUI::SORT_ORDER_DRAW);
        // The hand layout leaves out cards in neither state Draw nor Hand, so without this a drawn
        // card would get no target.
        view->SetCardState(CardUI::State::Draw);
    }
    StartFly(std::make_unique<Fly2RuleDefault>(0.3f, true));
    AnimUtils::PlayConfiguredSound(&SoundConfig::drawCard);
}

void DrawCardAnimation::GetFlyEntities(std::vector<FlyToData>& result)
{
    if (const Hero* owner = _source ? _source->GetHero() : nullptr)
        PreparePlayerHandCard(owner->Side(), result);
}

bool DrawCardAnimation::Update()
{
    if (_drawn.empty())
        return false;
    if (MoveCardsToAnimation::Update())
        return true;
    // Views are looked up again because one may have gone during the flight. This also runs when
    // the base flight was stopped before arriving.
    for (const Card* card : _drawn)
        if (auto* view = dynamic_cast<CardUI*>(GameEntityUI::ViewOf(card))) {
            view->SetCardState(CardUI::State::Hand);
            view->SetSortOrder(0);
        }
    return false;
}

} // namespace qel
