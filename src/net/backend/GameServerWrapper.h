#pragma once

#include "net/backend/IGameServer.h"

#include "foundation/core/GameError.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

namespace qel {

// A layer around another IGameServer; the plain wrapper forwards every request.
class GameServerWrapper : public IGameServer {
public:
    explicit GameServerWrapper(std::shared_ptr<IGameServer> inner) : _inner(std::move(inner)) {}
    Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) override;

    class ParseQelError;
    class Retry;
    class AppendArguments;
    class UseQueue;

protected:
    const std::shared_ptr<IGameServer> _inner;
};

// Reads the backend's convention: {"success": true, ...} passes; success false fails with the
// ServerError of its errorId and errorDescription; anything unreadable fails with "ParseError".
class GameServerWrapper::ParseQelError final : public GameServerWrapper {
public:
    struct Base {
        bool success = false;
        int errorId = 0;
        std::string errorDescription;
    };

    using GameServerWrapper::GameServerWrapper;
    Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) override;

private:
    static Task<boost::json::object> Run(std::shared_ptr<ParseQelError> self, std::string commandName,
                                         GameServerArguments arguments);
};

// Repeated attempts: attempt i (from 1) carries "try_count" = i; a failure whose error satisfies
// the predicate is tried again after delayBase * delayIncrease^(i - 1) seconds, up to `count`
// attempts, then the request fails with "RetryFailed". Other failures pass at once.
class GameServerWrapper::Retry final : public GameServerWrapper {
public:
    using Predicate = std::function<bool(const GameError&)>;
    // Waits before an attempt; the default is a timer on the request's executor. Tests give
    // one that records the delays.
    using Delay = std::function<Task<void>(std::chrono::milliseconds)>;

    Retry(std::shared_ptr<IGameServer> inner, Predicate retryOn, int count, double delayBase, double delayIncrease,
          Delay delay = {});
    Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) override;

    static Task<void> TimerDelay(std::chrono::milliseconds delay);

private:
    static Task<boost::json::object> Run(std::shared_ptr<Retry> self, std::string commandName,
                                         GameServerArguments arguments);

    Predicate _retryOn;
    int _count;
    double _delayBase;
    double _delayIncrease;
    Delay _delay;
};

// Extra arguments after the caller's on every request, taken from `append` at that moment.
class GameServerWrapper::AppendArguments final : public GameServerWrapper {
public:
    using Append = std::function<GameServerArguments()>;
    AppendArguments(std::shared_ptr<IGameServer> inner, Append append);
    Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) override;

private:
    Append _append;
};

// One request at a time, in the order the waits are granted. Cancel fails every request still
// waiting (and every later one) with "Queue was cancelled"; the running one goes on.
class GameServerWrapper::UseQueue final : public GameServerWrapper {
public:
    using GameServerWrapper::GameServerWrapper;
    ~UseQueue() override;
    Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) override;
    void Cancel();

private:
    static Task<boost::json::object> Run(std::shared_ptr<UseQueue> self, std::string commandName,
                                         GameServerArguments arguments);
    Task<void> Acquire();
    void Release();

    std::mutex _mutex;
    bool _busy = false;                  // guarded by _mutex
    bool _cancelled = false;             // guarded by _mutex
    std::deque<Completion<void>> _waiting; // guarded by _mutex; oldest first
};

} // namespace qel
