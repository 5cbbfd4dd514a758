/*
 * Delivers each analytics event to the engine log and then to the registered loggers. Registration
 * and disposal never edit the shared list: they publish a new one under the mutex, while a send
 * takes a snapshot and walks it with the mutex released. A registration made during a send
 * therefore takes effect from the next send on.
 */
#include "foundation/core/Statistics.h"

#include "foundation/core/ThreadSafety.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace qel {

namespace {

using LoggerList = std::vector<Statistics::IStatLogger*>;

// The list is replaced as a whole, so a send on a logging thread (a fatal log line) always
// walks a complete list.
struct Loggers {
    Mutex mutex;
    // Starts as an empty list and is never null, so a snapshot can be walked without a check even
    // before the first registration.
    std::shared_ptr<const LoggerList> list QEL_GUARDED_BY(mutex) = std::make_shared<LoggerList>();
};

Loggers& TheLoggers() {
    static Loggers loggers;
    return loggers;
}

std::shared_ptr<const LoggerList> Snapshot() {
    auto& loggers = TheLoggers();
    MutexLock lock(loggers.mutex);
    return loggers.list;
}

std::string Join(const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out += args[i];
    }
    return out;
}

template <class Call>
void ForEachLogger(Call call) {
    // Holding the shared pointer keeps this list alive if it is replaced meanwhile; the loggers in
    // it are not owned. The try sits inside the loop so that one logger's exception does not stop
    // the later ones.
    const auto list = Snapshot();
    for (auto* logger : *list) {
        try {
            call(*logger);
        } catch (const std::exception& e) {
            Log::Warning("Exception in Statistics.Send: " + ExceptionText(e));
        } catch (...) {
            Log::Warning("Exception in Statistics.Send: " + ExceptionText(std::current_exception()));
        }
    }
}

} // namespace

void Statistics::RegisterLogger(IStatLogger* logger) {
    if (!logger)
        return;
    auto& loggers = TheLoggers();
    MutexLock lock(loggers.mutex);
    if (std::find(loggers.list->begin(), loggers.list->end(), logger) != loggers.list->end())
        return;
    // Copied instead of appended to in place, since a send may be walking the current list without
    // the lock.
    auto next = std::make_shared<LoggerList>(*loggers.list);
    next->push_back(logger);
    loggers.list = std::move(next);
}

void Statistics::Dispose() {
    auto& loggers = TheLoggers();
    MutexLock lock(loggers.mutex);
    loggers.list = std::make_shared<LoggerList>();
}

void Statistics::Send(const std::string& eventName, const std::vector<std::string>& args) {
    EngineLog::Log("Statistics.Send\n " + eventName + ": " + Join(args));
    ForEachLogger([&](IStatLogger& logger) { logger.Send(eventName, args); });
}

void Statistics::SendBig(const std::string& eventName, const std::string& bigData,
                         const std::vector<std::string>& args) {
    EngineLog::Log("Statistics.SendBig\n " + eventName + ": " + bigData + " + " + Join(args));
    ForEachLogger([&](IStatLogger& logger) { logger.SendBig(eventName, bigData, args); });
}

} // namespace qel
