#include "rules/cards/LegalMoves.h"

#include "rules/abilities/CardAbility.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/HandCardList.h"
#include "rules/cards/PlayCard.h"

namespace qel {

void LegalMoves::Find(Hero& hero, std::span<GameEntity* const> candidates)
{
    _plays.clear();
    for (const auto& held : hero.AttachedHand().Cards()) {
        Card& card = *held;
        if (PlayCard::CheckPlay(card) != PlayRefusal::None)
            continue;
        const CardAbility* aim = PlayCard::FindAbilityForTargeting(card);
        if (aim == nullptr || !aim->IsRequireSelection()) {
            if (CardAbility::CheckSelect(aim, card, nullptr) == PlayRefusal::None)
                _plays.push_back({&card, nullptr, true});
            continue;
        }
        for (GameEntity* target : candidates)
            if (CardAbility::CheckSelect(aim, card, target) == PlayRefusal::None)
                _plays.push_back({&card, target, false});
    }
}

bool LegalMoves::Allows(const Card& card, const GameEntity* target) const
{
    for (const Play& play : _plays)
        if (play.card == &card && (play.anyTarget || play.target == target))
            return true;
    return false;
}

} // namespace qel
