/*
 * Writes each send and cancel to the engine log and schedules nothing, showing delays as readable
 * time spans.
 */
#include "platform/notifications/DebugLocalNotifications.h"

#include "foundation/core/EngineLog.h"
#include "foundation/localization/LocalizationUtility.h"

#include <cstdio>
#include <string>

namespace qel {

namespace {

// The timeout as a time span: [d.]hh:mm:ss.
std::string SpanText(std::chrono::seconds timeout)
{
    // The sign is taken off first so that division and remainder work on a positive count: -90
    // seconds becomes 90 and prints as -00:01:30.
    long long total = timeout.count();
    std::string sign;
    if (total < 0) {
        sign = "-";
        total = -total;
    }
    const long long days = total / 86400;
    char text[48];
    // The day part appears only from 86400 seconds up: 93784 gives 1.02:03:04, while 3600 gives
    // 01:00:00.
    if (days > 0)
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", sign.c_str(), days, total / 3600 % 24,
                      total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", sign.c_str(), total / 3600, total / 60 % 60,
                      total % 60);
    return text;
}

} // namespace

std::int32_t DebugLocalNotifications::Send(const LocalNotificationContent& notification, std::chrono::seconds timeout)
{
    const std::int32_t id = ++_id;
    EngineLog::Log("DebugLocalNotifications.Send: " + notification.name + " in " + SpanText(timeout) + " -> " +
                   std::to_string(id) + "\nTitle=" + LocalizationUtility::LocalizeKey(notification.title) +
                   "\nContent=" + LocalizationUtility::LocalizeKey(notification.content));
    return id;
}

// Accepts any id, since Send keeps no list of what it gave out.
void DebugLocalNotifications::Cancel(std::int32_t id)
{
    EngineLog::Log("DebugLocalNotifications.Cancel: " + std::to_string(id));
}

} // namespace qel
