#pragma once

#include "ui/widgets/Widget.h"

namespace qel {

class Hero;

// The panel that groups one side's views (castle, towers, quarters, mana panel) under the hero
// it shows. The hero is owned by the board; the board view sets it on every attach. The mana
// panel, when one is built below this panel, takes the hero from AttachedHero. Main thread only.
class PlayerUI : public Widget {
public:
    Hero* AttachedHero() const { return _attachedHero; }
    // The hero it already has: nothing. Otherwise stores it and marks this panel and every
    // widget below it for a full redraw.
    void SetAttachedHero(Hero* hero);

protected:
    void OnRefresh() override {}

private:
    Hero* _attachedHero = nullptr; // owned by the attached board
};

} // namespace qel
