/*
 * Stores a side's hero and redraws only when it changes.
 */
#include "battle/view/PlayerUI.h"

namespace qel {

void PlayerUI::SetAttachedHero(Hero* hero)
{
    if (hero == _attachedHero)
        return;
    _attachedHero = hero;
    Refresh(true, REFRESH_FLAG_ALL);
}

} // namespace qel
