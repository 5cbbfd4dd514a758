#pragma once

#include "platform/update/IAppUpdateService.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// A scripted update service: records the calls made to it and raises the listeners' handlers
// when a test says so (from any thread, as the platform would). Without `answer` set, choosing
// the kind of update reports nothing: the check waits for its time-out.
class FakeAppUpdateService final : public IAppUpdateService {
public:
    // What choosing the kind of update reports at once: the information, or a failure text.
    struct Answer {
        bool failure = false;
        std::string error;
        UpdateInfo info;
    };

    void AddOnUpdateListener(UpdateListener listener) override
    {
        std::lock_guard lock(_mutex);
        _listeners.push_back(std::move(listener));
        _calls.push_back("addOnUpdateListener");
    }
    void SetDebugMode(bool debug) override { Record(debug ? "setDebugMode(true)" : "setDebugMode(false)"); }
    void SetUpdateTypeFlexible() override
    {
        Record("setUpdateTypeFlexible");
        AnswerNow();
    }
    void SetUpdateTypeImmediate() override
    {
        Record("setUpdateTypeImmediate");
        AnswerNow();
    }
    void StartUpdate() override { Record("startUpdate"); }
    void CompleteUpdate() override { Record("completeUpdate"); }

    // Raises the handler of every listener registered so far.
    void RaiseUpdate(const UpdateInfo& info)
    {
        for (const auto& l : Listeners())
            if (l.OnUpdate)
                l.OnUpdate(info);
    }
    void RaiseDownloaded()
    {
        for (const auto& l : Listeners())
            if (l.OnUpdateDownloaded)
                l.OnUpdateDownloaded();
    }
    void RaiseFailure(const std::string& error)
    {
        for (const auto& l : Listeners())
            if (l.OnFailure)
                l.OnFailure(error);
    }

    std::vector<std::string> Calls() const
    {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    std::size_t ListenerCount() const
    {
        std::lock_guard lock(_mutex);
        return _listeners.size();
    }

    std::optional<Answer> answer;

private:
    void Record(std::string call)
    {
        std::lock_guard lock(_mutex);
        _calls.push_back(std::move(call));
    }
    std::vector<UpdateListener> Listeners() const
    {
        std::lock_guard lock(_mutex);
        return _listeners;
    }
    void AnswerNow()
    {
        if (!answer)
            return;
        if (answer->failure)
            RaiseFailure(answer->error);
        else
            RaiseUpdate(answer->info);
    }

    mutable std::mutex _mutex;
    std::vector<UpdateListener> _listeners; // guarded by _mutex
    std::vector<std::string> _calls;        // guarded by _mutex
};

} // namespace qel
