/*
 * Computes a fixed row of targets for the local hero's pending card plays and starts a flight
 * toward them. Apply filters the board view's pending actions and stores the targets; the base
 * class then asks for this stored list on every update. With no board attached, the list stays
 * empty and no flight is started here.
 */
#include "battle/flights/AddToPlayQueueAnimation.h"

#include "battle/view/IBoardUI.h"
#include "battle/view/CardUI.h"
#include "engine/scene/Transform.h"
#include "rules/actions/PlayCardAction.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "ui/widgets/Widget.h"

namespace qel {

void AddToPlayQueueAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const>, const std::any&)
{
    _units.clear();
    UI::IBoardUI* view = UI::BoardUI();
    const Board* board = view ? view->AttachedBoard() : nullptr;
    if (board == nullptr)
        return;
    const Hero* owner = source ? source->GetHero() : nullptr;
    Widget* hero = view->GetHero(owner ? owner->Side() : CardSide::Player1);
    const glm::vec3 origin = hero ? hero->GetTransform().Position() : glm::vec3(0.0f);
    const auto& pending = view->PendingActions();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto* play = dynamic_cast<const PlayCardAction*>(pending[i].get());
        const Card* card = play ? play->GetCard() : nullptr;
        if (card == nullptr || card->GetHero() != board->Player1Hero())
            continue;
        // The index is the place in the whole pending list, so skipped actions leave gaps: plays
        // at 0 and 2 stand at x + 0 and x + 2, with sort orders 1200 and 1198.
        const auto index = static_cast<std::int32_t>(i);
        if (GameEntityUI* cardView = GameEntityUI::ViewOf(card))
            cardView->SetSortOrder(CardUI::SORT_ORDER_QUEUE - index);
        _units.push_back(FlyToData{card, origin + glm::vec3(static_cast<float>(i), 0.0f, 0.0f), glm::vec3(0.0f),
                                   glm::vec3(0.5f)});
    }
    // World positions, because the origin is the hero's world position.
    StartFly(std::make_unique<Fly2RuleDefault>(0.1f, false));
}

void AddToPlayQueueAnimation::GetFlyEntities(std::vector<FlyToData>& result)
{
    result.insert(result.end(), _units.begin(), _units.end());
}

} // namespace qel
