/*
 * Supplies the identity and the statistics logger that the telemetry tests share. FakeIdentity
 * answers from plain fields, read at each call, so a test can change them midway.
 * RecordingStatLogger stores events from Send() and SendBig() in one list, which Of() filters by
 * name.
 */
#pragma once

#include "devtools/telemetry/ITelemetryIdentity.h"
#include "foundation/core/Statistics.h"
#include "foundation/core/ThreadSafety.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel::test {

// An identity a test sets field by field.
class FakeIdentity final : public ITelemetryIdentity {
public:
    std::int64_t nid = 0;
    std::string userId;
    std::string supportAuth;
    std::string sessionId = "0123456789abcdef0123456789abcdef";
    std::string buildVersion = "1.2.3";
    std::string dataVersion = "77";

    std::int64_t NetworkId() const override { return nid; }
    std::string UserId() const override { return userId; }
    std::string SupportAuth() const override { return supportAuth; }
    std::string SessionId() const override { return sessionId; }
    std::string BuildVersion() const override { return buildVersion; }
    std::string DataVersion() const override { return dataVersion; }
};

// A statistics logger that keeps every event as ["", name, args...] (big ones with the big
// text last), registered with the fan-out while it lives.
class RecordingStatLogger final : public Statistics::IStatLogger {
public:
    RecordingStatLogger() { Statistics::RegisterLogger(this); }
    ~RecordingStatLogger() override { Statistics::Dispose(); }

    void Send(const std::string& name, const std::vector<std::string>& args) override
    {
        // The name goes to index 0 and the arguments follow, so no stored event is empty and Of()
        // can read e[0] unchecked.
        std::vector<std::string> event{name};
        event.insert(event.end(), args.begin(), args.end());
        MutexLock lock(_mutex);
        _events.push_back(std::move(event));
    }
    void SendBig(const std::string& name, const std::string& big, const std::vector<std::string>& args) override
    {
        std::vector<std::string> event{name};
        event.insert(event.end(), args.begin(), args.end());
        // The prefix tells the big text from ordinary arguments: with an empty text the entry is
        // still "big:".
        event.push_back("big:" + big);
        // Taken after the event is built, so the lock covers just the append.
        MutexLock lock(_mutex);
        _events.push_back(std::move(event));
    }
    // The events of `name`, each without its name.
    std::vector<std::vector<std::string>> Of(const std::string& name) const
    {
        MutexLock lock(_mutex);
        std::vector<std::vector<std::string>> out;
        // Leaves out the name, so index 0 of a result is the first argument. The result is a copy,
        // empty if nothing matches, and later events do not change it.
        for (const auto& e : _events)
            if (e[0] == name)
                out.emplace_back(e.begin() + 1, e.end());
        return out;
    }
    std::size_t Count() const
    {
        MutexLock lock(_mutex);
        return _events.size();
    }

private:
    mutable Mutex _mutex;
    std::vector<std::vector<std::string>> _events QEL_GUARDED_BY(_mutex);
};

} // namespace qel::test
