#pragma once

#include "foundation/data/DataObject.h"
#include "platform/notifications/ILocalNotifications.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace qel {

// The description of one kind of device notification (game data): the localization keys of its
// title and text, the minimum hours between a delivered notification and the next, and the
// minutes added to every requested delay.
class NotificationObject : public DataObject {
public:
    std::string title;
    std::string content;
    std::int32_t maxFrequencyHours = 1;
    std::int32_t eventTimeoutMinutes = 0;

    // What the device service is asked to show.
    LocalNotificationContent Content() const { return {ToString(), title, content}; }
};
BOOST_DESCRIBE_STRUCT(NotificationObject, (DataObject), (title, content, maxFrequencyHours, eventTimeoutMinutes))

} // namespace qel
