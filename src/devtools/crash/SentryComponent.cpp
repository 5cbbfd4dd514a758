/*
 * Turns logged exceptions into crash-report posts in two stages. OnLogMessage, on the logging
 * thread, stores breadcrumbs and exception records under _queueMutex; OnFrame takes the records on
 * the main thread, builds events, adds the cached decoration and hands them to the client. OnWake
 * must create the client before it subscribes, since OnFrame does nothing without one. Sign-in and
 * data-version events only mark the decoration dirty, and the next frame rebuilds it.
 */
#include "devtools/crash/SentryComponent.h"

#include "devtools/crash/SentryEventBuilder.h"
#include "devtools/telemetry/ITelemetryIdentity.h"
#include "engine/prefabs/FieldVisitor.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/core/RandomGuid.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/data/RManager.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "platform/device/IDeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>

namespace qel {

namespace {

std::int64_t UnixNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

const char* BatteryStatusName(IDeviceInfo::BatteryStatus status)
{
    switch (status) {
    case IDeviceInfo::BatteryStatus::Discharging: return "Discharging";
    case IDeviceInfo::BatteryStatus::Charging: return "Charging";
    case IDeviceInfo::BatteryStatus::NotCharging: return "NotCharging";
    case IDeviceInfo::BatteryStatus::Full: return "Full";
    case IDeviceInfo::BatteryStatus::Unknown: break;
    }
    // Placed after the switch so that a value outside the enum also gets a name.
    return "Unknown";
}

const char* DeviceTypeName(IDeviceInfo::DeviceType type)
{
    switch (type) {
    case IDeviceInfo::DeviceType::Handheld: return "Handheld";
    case IDeviceInfo::DeviceType::Console: return "Console";
    case IDeviceInfo::DeviceType::Desktop: return "Desktop";
    case IDeviceInfo::DeviceType::Unknown: break;
    }
    return "Unknown";
}

Sentry::Context DeviceContext(const IDeviceInfo& device)
{
    Sentry::Context context;
    context.os.name = device.OperatingSystem();
    context.device.battery_level = device.BatteryLevel() * 100.0f;
    context.device.battery_status = BatteryStatusName(device.Battery());
    context.device.device_type = DeviceTypeName(device.Type());
    context.device.cpu_description = device.ProcessorType();
    context.device.simulator = false;
    const std::string model = device.Model();
    // These two placeholder texts carry no model, so the field keeps its default.
    if (model != "n/a" && model != "System Product Name (System manufacturer)")
        context.device.model = model;
    // Widened before multiplying: 4096 MB is 4,294,967,296 bytes, too many for 32 bits. A size of
    // zero or less leaves the field unset.
    if (device.SystemMemoryMb() > 0)
        context.device.memory_size = static_cast<std::int64_t>(device.SystemMemoryMb()) * 1'048'576;
    context.gpu.name = device.GraphicsDeviceName();
    context.gpu.vendor_name = device.GraphicsDeviceVendor();
    context.gpu.version = device.GraphicsDeviceVersion();
    context.gpu.api_type = context.gpu.version == "n/a" ? "n/a" : "OpenGL";
    const double uptime = std::max(0.0, device.RealtimeSinceStartup());
    // Start time is now minus the whole seconds of uptime, so 12.7 subtracts 12. FormatTimestamp
    // writes no zone, hence the added "Z".
    context.app.app_start_time = Sentry::FormatTimestamp(UnixNow() - static_cast<std::int64_t>(std::floor(uptime))) + "Z";
    return context;
}

} // namespace

SentryComponent::~SentryComponent()
{
    // Repeats the cleanup of OnDestroyed harmlessly, because RemoveListeners zeroes the token and
    // resets the bus. The log handler captures this, so the subscription must not outlive the
    // object.
    RemoveListeners();
}

void SentryComponent::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("dsn", dsn);
}

void SentryComponent::OnWake()
{
    if (dsn.empty()) {
        Log::Trace("SentryComponent: no crash-report address is set; crash reporting is off");
        return;
    }
    _client = std::make_unique<SentryClient>(Dsn::Parse(dsn)); // a refused address ends the wake here
    _buildContext = true;
    GameContext& registry = GameContext::Instance();
    if (registry.Has<IMessagingCenter>()) {
        // Held as a shared pointer so that RemoveListeners unsubscribes from this same bus,
        // whatever the registry holds by then.
        _bus = registry.GetShared<IMessagingCenter>();
        if (_bus) {
            _bus->Subscribe<AuthenticationUpdateEvent>(this, &SentryComponent::OnAuthenticationUpdate);
            _bus->Subscribe<DataConfigLoaded>(this, &SentryComponent::OnDataConfigLoaded);
        }
    }
    // Subscribed last, because OnLogMessage may run on another thread from here on.
    _logToken = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [this](std::string_view message, std::string_view stackTrace, EngineLog::LogType type) {
            OnLogMessage(message, stackTrace, type);
        });
}

void SentryComponent::OnLogMessage(std::string_view message, std::string_view stackTrace, EngineLog::LogType type)
{
    // Relies on the enum's numeric order: a type numbered above Exception leaves neither a
    // breadcrumb nor an event.
    if (static_cast<std::int32_t>(type) > static_cast<std::int32_t>(EngineLog::LogType::Exception) ||
        static_cast<std::int32_t>(type) < 0)
        return;
    const char* level = type == EngineLog::LogType::Warning ? "warning" : type == EngineLog::LogType::Log ? "info" : "error";
    Sentry::Breadcrumb crumb{Sentry::FormatTimestamp(UnixNow()), std::string(message), level};
    MutexLock lock(_queueMutex);
    // The record copies the breadcrumbs before this line's own crumb is added, so an event shows
    // only what led up to it; the exception itself appears among the crumbs of later events.
    if (type == EngineLog::LogType::Exception) {
        // A full queue drops the newest record and keeps those waiting; the dropped line still
        // becomes a breadcrumb.
        if (_exceptions.size() >= MaxPendingExceptions) {
            _dropped.fetch_add(1);
        } else {
            _exceptions.push_back({std::string(message), std::string(stackTrace),
                                   std::vector<Sentry::Breadcrumb>(_breadcrumbs.begin(), _breadcrumbs.end())});
        }
    }
    _breadcrumbs.push_back(std::move(crumb));
    while (_breadcrumbs.size() > MaxBreadcrumbs)
        _breadcrumbs.pop_front();
}

void SentryComponent::RebuildDecoration()
{
    GameContext& registry = GameContext::Instance();
    const IDeviceInfo* device = registry.Has<IDeviceInfo>() ? registry.Get<IDeviceInfo>() : nullptr;
    const ITelemetryIdentity* identity = registry.Has<ITelemetryIdentity>() ? registry.Get<ITelemetryIdentity>() : nullptr;
    const PlayerInfo build = PlayerInfo::Load();

    // Replaces the whole context, so the app and device-name fields must be set after it.
    _context = device ? DeviceContext(*device) : Sentry::Context{};
    _context.app.app_build = build.hash;
    _context.app.app_version = build.version;
#ifdef NDEBUG
    _context.app.build_type = "release";
#else
    _context.app.build_type = "debug";
#endif
    if (device)
        _context.device.name = device->DeviceName();

    _user = Sentry::User{identity ? identity->UserId() : std::string()};
    _tags.deviceUniqueIdentifier = device ? device->UniqueIdentifier() : std::string();
    _tags.session = identity ? identity->SessionId() : std::string();
    // RManager's version is used only when no identity service is registered.
    _tags.dataVersion = identity ? identity->DataVersion() : RManager::DATA_VERSION().value_or(std::string());
    _tags.vantorVersion = build.version;
    _release = build.hash;
    _environment = build.env;
}

void SentryComponent::OnFrame()
{
    if (!_client)
        return;
    if (_buildContext) {
        // Cleared before the rebuild, so a MarkContextDirty call made during it still takes effect
        // on the next frame.
        _buildContext = false;
        RebuildDecoration();
    }

    std::deque<LogMessage> records;
    {
        // Only the swap happens under the lock. Warnings logged further down can re-enter
        // OnLogMessage on this thread, which would deadlock if the mutex were still held.
        MutexLock lock(_queueMutex);
        records.swap(_exceptions);
    }
    for (LogMessage& record : records) {
        // The try sits inside the loop so that one failing record does not lose the others.
        try {
            std::string id = RandomGuid(GuidForm::Digits);
            // Taking unsigned char matters, as tolower is undefined for negative values other than
            // EOF.
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
            Sentry::SentryExceptionEvent event = SentryEventBuilder::EventFromException(
                record.Message, record.StackTrace, std::move(record.Breadcrumbs), std::move(id),
                Sentry::FormatTimestamp(UnixNow()));
            event.release = _release;
            event.environment = _environment;
            event.contexts = _context;
            event.user = _user;
            event.tags = _tags;
            _client->CaptureEvent(event);
        } catch (const std::exception& failure) {
            // Logged as warnings, these lines become breadcrumbs and not new exception records, so
            // a failure cannot feed itself.
            EngineLog::LogWarning("SentryComponent: failed to process incoming " + record.Message + "\n" +
                                  record.StackTrace);
            EngineLog::LogWarning(std::string("SentryComponent: ") + failure.what() + "\n");
        }
    }
    // Runs even on frames without records, because earlier posts still need completing.
    _client->Update();

    // StopCapturing may be called from any thread and sets only the atomic flag; the plain
    // _logToken is changed here on the main thread. Records that arrive after the swap above go
    // out next frame.
    if (_stopped.load())
        RemoveLogListener();
}

void SentryComponent::OnDestroyed()
{
    RemoveListeners();
}

void SentryComponent::RemoveLogListener()
{
    if (_logToken != 0) {
        EngineLog::LogMessageReceivedThreaded().Unsubscribe(_logToken);
        _logToken = 0;
    }
}

void SentryComponent::RemoveListeners()
{
    RemoveLogListener();
    if (_bus) {
        _bus->Unsubscribe<AuthenticationUpdateEvent>(this, &SentryComponent::OnAuthenticationUpdate);
        _bus->Unsubscribe<DataConfigLoaded>(this, &SentryComponent::OnDataConfigLoaded);
        _bus.reset();
    }
}

std::size_t SentryComponent::QueuedBreadcrumbs() const
{
    MutexLock lock(_queueMutex);
    return _breadcrumbs.size();
}

} // namespace qel
