/*
 * Shows the stat change of an aura over the cards it reaches and then redraws them. Apply empties
 * the card list, lets the virtual HandleApply show the numbers and fill the list, and queues the
 * redraw of that list. Adding and removing differ just in where the aura comes from and in the
 * sign, so both share the timing and DisplayAuraBonus.
 */
#include "battle/effects/AuraAnimations.h"

#include "battle/animation/AnimationManager.h"
#include "battle/animation/BasicAnimations.h"
#include "battle/effects/EffectUtils.h"
#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"

#include <memory>
#include <string>

namespace qel {

// The queue measures its delays on the animation clock instead of keeping a clock of its own.
AddAuraAnimation::AddAuraAnimation() : _actions([] { return static_cast<float>(AnimationManager::Now()); }) {}

void AddAuraAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                             const std::any& data)
{
    // Cards left from an earlier Apply would otherwise be redrawn again.
    _cards.clear();
    HandleApply(source, targets, data);
    // Queued even when no card was reached, which is why an aura without numbers still waits. The
    // action reads _cards when it runs, and it may capture `this` because the queue is a member of
    // the same object.
    _actions.Register(0.4f, [this] {
        std::vector<const GameEntity*> entities(_cards.begin(), _cards.end());
        RefreshEntityAnimation::SafeRefresh(entities);
    });
}

bool AddAuraAnimation::Update()
{
    return _actions.Update();
}

void AddAuraAnimation::HandleApply(const GameEntity* source, std::span<const GameEntity* const>, const std::any& data)
{
    const auto* record = std::any_cast<std::shared_ptr<Ability::Result>>(&data);
    const auto* result = record ? dynamic_cast<const AuraAbility::AuraResult*>(record->get()) : nullptr;
    const Board* board = source ? source->GetBoard() : nullptr;
    if (result != nullptr && result->aura && board != nullptr)
        DisplayAuraBonus(*board, *result->aura, true, _cards);
}

// The aura comes from the constructor; the data passed here is ignored and the source only
// supplies the board.
void RemoveAuraAnimation::HandleApply(const GameEntity* source, std::span<const GameEntity* const>, const std::any&)
{
    const Board* board = source ? source->GetBoard() : nullptr;
    if (_aura && board != nullptr)
        DisplayAuraBonus(*board, *_aura, false, _cards);
}

void AddAuraAnimation::DisplayAuraBonus(const Board& board, const Aura& aura, bool isAdded,
                                        std::vector<const Card*>& affected)
{
    Colour colour;
    UI::Elements element;
    bool plus = isAdded;
    switch (aura.GetAuraType()) {
    case AuraType::mana_cost_reduce:
        colour = EffectUtils::Blue();
        element = UI::Elements::cost;
        // A cost aura lowers the number on the card, so its sign is reversed: a value of 2 shows
        // "-2" when added and "+2" when removed, while a health bonus of 2 shows "+2" and then
        // "-2".
        plus = !isAdded;
        break;
    case AuraType::health_bonus:
        colour = EffectUtils::Green();
        element = UI::Elements::health;
        break;
    case AuraType::attack_bonus:
        colour = Colour::Red();
        element = UI::Elements::attack;
        break;
    default:
        // Leaves before the card loop, so `affected` gains nothing and no card is redrawn for such
        // an aura.
        return;
    }
    const std::string text = (plus ? "+" : "-") + std::to_string(aura.Value());
    for (const GameEntity* entity : board.Entities()) {
        const Card* card = EntityAs<Card>(entity);
        if (card == nullptr || !aura.AffectsCard(*card))
            continue;
        // Added before the position is looked up, so a card whose element has no position still
        // gets its redraw.
        affected.push_back(card);
        glm::vec3 position(0.0f);
        if (EffectUtils::ElementPosition(card, element, position))
            EffectUtils::ShowBattleNumber(text, colour, position);
    }
}

} // namespace qel
