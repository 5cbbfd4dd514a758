#include "app/AppTypes.h"

#include "app/boot/GameLoadUI.h"
#include "app/boot/GameLoader.h"
#include "app/boot/MaintenanceUI.h"
#include "app/boot/UpdateApplication.h"
#include "app/notifications/LocalNotifications.h"
#include "app/notifications/NotificationObject.h"
#include "app/popups/TextPopupUI.h"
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
    DataObjectTypes::Register<NotificationObject>("NotificationObject");
}

void RegisterAppComponents(ComponentRegistry& registry)
{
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
}

} // namespace qel
