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
        // CheckSelect for every candidate, with the card's own parts of it worked out once.
        if (aim->AreaOfEffect == AreaOfEffect::Quarter) {
            const bool anyQuarter = PlayCard::CanPlayIfNoTargets(card);
            for (GameEntity* target : candidates)
                if (CardAbility::CheckQuarter(*aim, card, target, anyQuarter) == PlayRefusal::None)
                    _plays.push_back({&card, target, false});
        } else {
            const Ability* resolved = aim->GetAbility();
            const CardLocation& from = card.Location();
            for (GameEntity* target : candidates)
                if (aim->CheckTargetOf(resolved, card, from, target))
                    _plays.push_back({&card, target, false});
        }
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
