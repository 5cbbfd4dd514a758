#pragma once

#include "devtools/crash/SentryClient.h"
#include "devtools/crash/SentryRecords.h"
#include "engine/scene/Component.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/Event.h"
#include "foundation/core/ThreadSafety.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class IMessagingCenter;
struct AuthenticationUpdateEvent;
struct DataConfigLoaded;

// The crash reporter: listens to the engine log on every thread, keeps the latest log lines as
// breadcrumbs and turns every logged exception into one crash-report event (parsed stack,
// device context, user and tags) that its SentryClient posts.
//
// Settings: `dsn`, the collector's address (see Dsn). Empty turns reporting off (an Info line
// says so); a malformed one fails the wake, and the component then reports nothing. Neither the
// address nor its keys are logged.
//
// Threads: the log listener runs on whichever thread logs and touches only the two queues,
// guarded by _queueMutex (never held while anything else runs). Everything else (decoration,
// event building, posting, trimming) runs in OnFrame on the main thread. The device facts and
// the identity are read from the service registry (IDeviceInfo, ITelemetryIdentity) when the
// decoration is rebuilt; without them those fields stay empty.
class SentryComponent final : public Component {
public:
    // Breadcrumbs kept (the oldest goes first) and exception records waiting between frames.
    static constexpr std::size_t MaxBreadcrumbs = Sentry::Breadcrumb::MaxBreadcrumbs;
    static constexpr std::size_t MaxPendingExceptions = 100;

    std::string dsn;

    ~SentryComponent() override;

    void VisitFields(FieldVisitor& visitor) override;

    // From its next frame on, later log lines become neither breadcrumbs nor events; what is
    // queued still goes out. Any thread.
    void StopCapturing() { _stopped.store(true); }

    // The decoration is rebuilt on the next frame (a new sign-in, a new data version).
    void MarkContextDirty() { _buildContext = true; }

    // Null when reporting is off or the address was refused.
    SentryClient* Client() const { return _client.get(); }
    bool IsCapturing() const { return _logToken != 0; }
    std::size_t QueuedBreadcrumbs() const;
    // Exception records dropped because more than MaxPendingExceptions waited for one frame.
    std::size_t DroppedExceptions() const { return _dropped.load(); }

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    struct LogMessage {
        std::string Message;
        std::string StackTrace;
        std::vector<Sentry::Breadcrumb> Breadcrumbs;
    };

    void OnLogMessage(std::string_view message, std::string_view stackTrace, EngineLog::LogType type);
    void OnAuthenticationUpdate(const AuthenticationUpdateEvent&) { MarkContextDirty(); }
    void OnDataConfigLoaded(const DataConfigLoaded&) { MarkContextDirty(); }
    void RebuildDecoration();
    void RemoveLogListener();
    void RemoveListeners();

    std::unique_ptr<SentryClient> _client;
    std::shared_ptr<IMessagingCenter> _bus; // the registry's bus we subscribed to, or null
    EventToken _logToken = 0;
    std::atomic<bool> _stopped{false};
    std::atomic<std::size_t> _dropped{0};
    bool _buildContext = false;

    std::string _release;
    std::string _environment;
    Sentry::Context _context;
    Sentry::User _user;
    Sentry::Tags _tags;

    mutable Mutex _queueMutex;
    std::deque<LogMessage> _exceptions QEL_GUARDED_BY(_queueMutex);
    std::deque<Sentry::Breadcrumb> _breadcrumbs QEL_GUARDED_BY(_queueMutex);
};

} // namespace qel
