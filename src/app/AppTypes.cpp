#include "app/AppTypes.h"

#include "app/menu/DeckCarouselUI.h"
#include "app/menu/DeckWidgetUI.h"
#include "app/menu/GaussScroller.h"
#include "app/settings/ABTestComponent.h"
#include "app/settings/PlayerSettingsToggle.h"
#include "app/settings/UserGroupConfig.h"
#include "engine/prefabs/ComponentRegistry.h"
#include "foundation/data/DataObjectTypes.h"

namespace qel {

void RegisterAppDataTypes()
{
    DataObjectTypes::Register<UserGroupConfig>("UserGroupConfig");
    DataObjectTypes::Register<ABTestConfig>("ABTestConfig");
}

void RegisterAppComponents(ComponentRegistry& registry)
{
    registry.Register<ABTestComponent>();
    registry.Register<PlayerSettingsToggle>();
    registry.Register<DeckWidgetUI>();
    registry.Register<DeckCarouselUI>();
    registry.Register<GaussScroller>();
}

} // namespace qel
