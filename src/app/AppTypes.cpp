/*
 * Ties the application's C++ types to the registries through which data and scenes refer to them.
 * Data object types go into the global DataObjectTypes table under an explicit name, while
 * components go into the registry the caller passes in. The two functions do not depend on each
 * other. Both only register: no object is created here.
 */
#include "app/AppTypes.h"

#include "app/boot/GameLoadUI.h"
#include "app/boot/GameLoader.h"
#include "app/boot/MaintenanceUI.h"
#include "app/boot/UpdateApplication.h"
#include "app/notifications/LocalNotifications.h"
#include "app/notifications/NotificationObject.h"
#include "app/popups/TextPopupUI.h"
#include "app/menu/DeckCarouselUI.h"
#include "app/menu/DeckWidgetUI.h"
#include "app/menu/GaussScroller.h"
#include "app/menu/PlayerLeagueWidget.h"
#include "app/menu/PlayerProfileUI.h"
#include "app/menu/PlayerWidget.h"
#include "app/menu/SeasonQuestsWidget.h"
#include "app/menu/arena/ArenaScreenUI.h"
#include "app/menu/arena/BattleHandGuide.h"
#include "app/menu/prep/BattleContext.h"
#include "app/menu/prep/PrepareForBattleUI.h"
#include "app/menu/shell/FirstScreenController.h"
#include "app/menu/shell/MenuSlideAnimator.h"
#include "app/menu/shell/NavigationButton.h"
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

// Uses the process-wide table, so it takes no argument and its effect outlasts the caller. A new
// data type of the application needs its own line here.
void RegisterAppDataTypes()
{
    // The name is a string separate from the C++ type. Renaming the class leaves it as it is, and
    // changing the string changes the name under which the type is registered.
    DataObjectTypes::Register<UserGroupConfig>("UserGroupConfig");
    DataObjectTypes::Register<ABTestConfig>("ABTestConfig");
    DataObjectTypes::Register<NotificationObject>("NotificationObject");
}

// Fills only the registry it is given, so a host with several registries has to call it for each.
void RegisterAppComponents(ComponentRegistry& registry)
{
    // Components are registered by type alone, with no name given here. A new component class of
    // the application has to be added to this list as well as written.
    registry.Register<ABTestComponent>();
    registry.Register<PlayerSettingsToggle>();
    registry.Register<GameLoader>();
    registry.Register<GameLoadUI>();
    registry.Register<ShowGameVersion>();
    registry.Register<MaintenanceUI>();
    registry.Register<TextPopupUI>();
    registry.Register<CompleteUpdateOnFocusLoose>();
    registry.Register<LocalNotifications>();
    registry.Register<LocalNotificationDebugActions>();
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
    registry.Register<FirstScreenController>();
    registry.Register<MenuSlideAnimator>();
    registry.Register<NavigationButton>();
    registry.Register<BattleContext>();
    registry.Register<ArenaScreenUI>();
    registry.Register<BattleHandGuide>();
    registry.Register<PrepareForBattleUI>();
}

} // namespace qel
