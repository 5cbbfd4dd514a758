#include "app/AppTypes.h"

#include "app/menu/DeckCarouselUI.h"
#include "app/menu/DeckWidgetUI.h"
#include "app/menu/GaussScroller.h"
#include "app/menu/PlayerLeagueWidget.h"
#include "app/menu/PlayerProfileUI.h"
#include "app/menu/PlayerWidget.h"
#include "app/menu/SeasonQuestsWidget.h"
#include "app/popups/CurrencySelectPopupUI.h"
#include "app/popups/DisconnectCloudSavePopupUI.h"
#include "app/popups/GameItemBuyPanel.h"
#include "app/popups/MultipleCostUI.h"
#include "app/popups/NameChangePopupUI.h"
#include "app/popups/OpponentSearchPopupUI.h"
#include "app/popups/SelectLangPopupUI.h"
#include "app/popups/SettingsPopupUI.h"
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
    registry.Register<PlayerProfileUI>();
    registry.Register<PlayerWidget>();
    registry.Register<PlayerLeagueWidget>();
    registry.Register<SeasonQuestsWidget>();
    registry.Register<SettingsPopupUI>();
    registry.Register<SelectLangPopupUI>();
    registry.Register<NameChangePopupUI>();
    registry.Register<OpponentSearchPopupUI>();
    registry.Register<DisconnectCloudSavePopupUI>();
    registry.Register<CurrencySelectPopupUI>();
    registry.Register<MultipleCostUI>();
    registry.Register<GameItemBuyPanel>();
}

} // namespace qel
