#pragma once

// Shared pieces of the backend-client tests: a log sink that keeps every line (with the fake
// clock's time when it was written) and checks them for planted secrets, a registry with
// in-memory storage and a bus, and readers of the test backend's request record.

#include "foundation/core/GameContext.h"
#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "foundation/messaging/InGameMessagingCenter.h"
#include "foundation/storage/DictionaryStorage.h"
#include "foundation/time/IClock.h"
#include "net/support/TestBackendProcess.h"
#include "net/support/TestHttp.h"
#include "net/support/Eventually.h"
#include "platform/fakes/MemoryKeyStore.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qel::test {

struct LogLine {
    std::string text;
    Log::Severity severity;
    std::int64_t time;
};

// Installed for its lifetime; the discarding sink comes back at the end.
class LogCapture {
public:
    explicit LogCapture(const IClock* clock = nullptr) : _clock(clock)
    {
        Log::SetLogMethod([this](std::string_view message, Log::Severity severity) {
            std::lock_guard lock(_mutex);
            _lines.push_back({std::string(message), severity, _clock ? _clock->GetTime() : 0});
        });
    }
    ~LogCapture() { Log::SetLogMethod({}); }

    std::vector<LogLine> Lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // Lines that begin with `prefix`.
    std::vector<LogLine> Starting(const std::string& prefix) const
    {
        std::vector<LogLine> out;
        for (auto& line : Lines())
            if (line.text.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    std::size_t Count(const std::string& prefix) const { return Starting(prefix).size(); }

    // Every secret planted or handed out during the run; checked against every line.
    void Plant(const std::string& secret)
    {
        if (secret.empty())
            return;
        std::lock_guard lock(_mutex);
        _secrets.insert(secret);
    }
    // Other texts that must not hold a secret either (error texts).
    void AlsoCheck(std::string text)
    {
        std::lock_guard lock(_mutex);
        _extra.push_back(std::move(text));
    }
    void ExpectNoSecret() const
    {
        std::lock_guard lock(_mutex);
        ASSERT_FALSE(_secrets.empty());
        for (const auto& secret : _secrets) {
            for (const auto& line : _lines)
                EXPECT_EQ(line.text.find(secret), std::string::npos) << "secret in log line: " << line.text;
            for (const auto& text : _extra)
                EXPECT_EQ(text.find(secret), std::string::npos) << "secret in text: " << text;
        }
    }

private:
    const IClock* _clock;
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;    // guarded by _mutex
    std::set<std::string> _secrets; // guarded by _mutex
    std::vector<std::string> _extra; // guarded by _mutex
};

// A registry of its own with in-memory records and a bus; the default one comes back after.
class TestRegistry {
public:
    TestRegistry()
    {
        auto context = std::make_unique<GameContext>();
        context->Add<ILocalStorage>(std::make_shared<DictionaryStorage>(records));
        // Saved identities are sealed; the key stays in memory.
        context->Add<ISecureKeyStore>(std::make_shared<MemoryKeyStore>());
        bus = std::make_shared<InGameMessagingCenter>();
        context->Add<IMessagingCenter>(bus);
        GameContext::SetInstance(std::move(context));
    }
    ~TestRegistry() { GameContext::SetInstance(nullptr); }

    DictionaryStorage::Map records;
    std::shared_ptr<InGameMessagingCenter> bus;
};

inline std::string HttpGet(const std::string& url)
{
    return HttpGetResponse(url).body;
}

// The recorded requests of one command.
inline std::vector<boost::json::object> RecordedOf(const TestBackendProcess& backend, const std::string& command)
{
    std::vector<boost::json::object> out;
    for (const auto& entry : Recorded(backend))
        if (entry.as_object().at("method").as_string() == command)
            out.push_back(entry.as_object());
    return out;
}

// The value of one recorded argument; empty when absent.
inline std::string Arg(const boost::json::object& entry, const std::string& name)
{
    for (const auto& pair : entry.at("args").as_array())
        if (pair.as_array()[0].as_string() == name)
            return std::string(pair.as_array()[1].as_string());
    return {};
}

inline std::vector<std::string> ArgNames(const boost::json::object& entry)
{
    std::vector<std::string> out;
    for (const auto& pair : entry.at("args").as_array())
        out.emplace_back(pair.as_array()[0].as_string());
    return out;
}

inline void Script(const TestBackendProcess& backend, const std::string& query)
{
    HttpGet(backend.Url("/_test/script?" + query));
}

} // namespace qel::test
