#pragma once

namespace qel {

// What the board view's panels show; owned by the view. The tutorial turns both off.
struct BoardUIConfig {
    bool ShowPlayer2Mana = true; // the opponent's mana panel
    bool ShowTimer = true;       // the turn timer
};

} // namespace qel
