#pragma once

#include "app/menu/CarouselUI.h"
#include "app/menu/DeckWidgetUI.h"

namespace qel {

// The deck carousel of the battle preparation: a ring of deck tiles (DeckWidgetUI elements).
class DeckCarouselUI final : public CarouselUI<DeckWidgetData> {};

} // namespace qel
