/*
 * Implements the layers that sit between a caller and the transport, each doing its work around a
 * call to _inner->Request. Layers that must act after the inner reply start a static coroutine,
 * Run, and hand it a shared_ptr to themselves, so the layer outlives the request even if the
 * caller drops the stack; this requires the layer to be owned by a shared_ptr. Failures travel
 * outwards as GameException, which Retry inspects. UseQueue alone has state that changes between
 * requests: a slot passed from one request to the next under a mutex.
 */
#include "net/backend/GameServerWrapper.h"

#include "foundation/core/GameException.h"
#include "foundation/json/JsonRecord.h"
#include "net/backend/QelServerErrorList.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/describe/class.hpp>

#include <cmath>

namespace qel {

// Makes the members visible to JsonRecord::ReadFields, which matches by field name, so renaming a
// member changes the reply key that is read.
BOOST_DESCRIBE_STRUCT(GameServerWrapper::ParseQelError::Base, (), (success, errorId, errorDescription))

Task<boost::json::object> GameServerWrapper::Request(std::string commandName, GameServerArguments arguments)
{
    return _inner->Request(std::move(commandName), std::move(arguments));
}

// ParseQelError

Task<boost::json::object> GameServerWrapper::ParseQelError::Request(std::string commandName,
                                                                    GameServerArguments arguments)
{
    return Run(std::static_pointer_cast<ParseQelError>(shared_from_this()), std::move(commandName),
               std::move(arguments));
}

Task<boost::json::object> GameServerWrapper::ParseQelError::Run(std::shared_ptr<ParseQelError> self,
                                                                std::string commandName, GameServerArguments arguments)
{
    boost::json::object reply = co_await self->_inner->Request(std::move(commandName), std::move(arguments));
    Base base;
    std::string error;
    if (!JsonRecord::ReadFields(reply, base, &error))
        throw GameException("ParseError", std::make_exception_ptr(std::runtime_error(error)));
    // The whole reply is passed on, "success" included, so an outer reader can take further fields
    // from it.
    if (base.success)
        co_return reply;
    throw GameException(QelServerErrorList::GetErrorFromCode(base.errorId, base.errorDescription));
}

// Retry

GameServerWrapper::Retry::Retry(std::shared_ptr<IGameServer> inner, Predicate retryOn, int count, double delayBase,
                                double delayIncrease, Delay delay)
    : GameServerWrapper(std::move(inner)), _retryOn(std::move(retryOn)), _count(count), _delayBase(delayBase),
      _delayIncrease(delayIncrease), _delay(delay ? std::move(delay) : Delay(&Retry::TimerDelay))
{
}

Task<void> GameServerWrapper::Retry::TimerDelay(std::chrono::milliseconds delay)
{
    // The timer lives in this coroutine's frame, which keeps it alive until the wait ends.
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, delay);
    co_await timer.async_wait(boost::asio::use_awaitable);
}

Task<boost::json::object> GameServerWrapper::Retry::Request(std::string commandName, GameServerArguments arguments)
{
    return Run(std::static_pointer_cast<Retry>(shared_from_this()), std::move(commandName), std::move(arguments));
}

Task<boost::json::object> GameServerWrapper::Retry::Run(std::shared_ptr<Retry> self, std::string commandName,
                                                        GameServerArguments arguments)
{
    for (int i = 0; i < self->_count; ++i) {
        if (i > 0) {
            // The wait comes before an attempt, so none follows the last failure. With base 0.5
            // and increase 2, the second attempt waits 500 ms (i = 1, 2^0), the third 1000 ms and
            // the fourth 2000 ms.
            const double seconds = self->_delayBase * std::pow(self->_delayIncrease, i - 1);
            co_await self->_delay(std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0))));
        }
        // A fresh copy per attempt: the inner call consumes its arguments, and reusing one list
        // would pile up "try_count" entries.
        GameServerArguments attempt = arguments;
        attempt.emplace_back("try_count", std::to_string(i + 1));
        try {
            co_return co_await self->_inner->Request(commandName, std::move(attempt));
        } catch (const GameException& failure) {
            // An empty predicate means nothing is retried. The rethrow keeps the original
            // exception, so the caller sees the real error rather than "RetryFailed".
            if (!self->_retryOn || !self->_retryOn(failure.Error()))
                throw;
        }
    }
    // Reached when the last allowed attempt failed with a retryable error, which is not carried
    // along, or when count is zero or less and nothing was sent.
    throw GameException(GameError("RetryFailed"));
}

// AppendArguments

GameServerWrapper::AppendArguments::AppendArguments(std::shared_ptr<IGameServer> inner, Append append)
    : GameServerWrapper(std::move(inner)), _append(std::move(append))
{
}

Task<boost::json::object> GameServerWrapper::AppendArguments::Request(std::string commandName,
                                                                      GameServerArguments arguments)
{
    // Runs during the call itself, not in a coroutine, so an exception from _append leaves Request
    // directly instead of through the task.
    GameServerArguments extra = _append();
    arguments.insert(arguments.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
    return _inner->Request(std::move(commandName), std::move(arguments));
}

// UseQueue

GameServerWrapper::UseQueue::~UseQueue()
{
    Cancel();
}

Task<boost::json::object> GameServerWrapper::UseQueue::Request(std::string commandName, GameServerArguments arguments)
{
    return Run(std::static_pointer_cast<UseQueue>(shared_from_this()), std::move(commandName), std::move(arguments));
}

Task<void> GameServerWrapper::UseQueue::Acquire()
{
    auto start = [this](Completion<void> completion) {
        std::unique_lock lock(_mutex);
        if (_cancelled) {
            // Completions are finished outside the lock: a waiter resumed within the call could
            // enter Release, and std::mutex must not be locked twice by one thread.
            lock.unlock();
            completion.SetError(GameError("Queue was cancelled"));
            return;
        }
        if (!_busy) {
            _busy = true;
            lock.unlock();
            completion.SetResult();
            return;
        }
        _waiting.push_back(std::move(completion));
    };
    co_await FromCallback<void>(start);
}

void GameServerWrapper::UseQueue::Release()
{
    std::unique_lock lock(_mutex);
    if (_waiting.empty()) {
        _busy = false;
        return;
    }
    // If B waits while A runs, A's release wakes B with _busy still true, so a C arriving in
    // between queues behind B instead of running beside it.
    Completion<void> next = std::move(_waiting.front());
    _waiting.pop_front();
    lock.unlock();
    next.SetResult(); // the slot passes to the next waiter; _busy stays set
}

void GameServerWrapper::UseQueue::Cancel()
{
    std::deque<Completion<void>> waiting;
    {
        std::lock_guard lock(_mutex);
        // Set under the same lock as the swap, so no request can join the queue after it was
        // emptied and wait unnoticed.
        _cancelled = true;
        waiting.swap(_waiting);
    }
    for (const Completion<void>& completion : waiting)
        completion.SetError(GameError("Queue was cancelled"));
}

Task<boost::json::object> GameServerWrapper::UseQueue::Run(std::shared_ptr<UseQueue> self, std::string commandName,
                                                           GameServerArguments arguments)
{
    co_await self->Acquire();
    // Declared after the wait, because a request that fails in Acquire never held the slot and
    // must not free it. The destructor also runs when the inner request throws, without which the
    // queue would stay blocked. Under a Retry layer the slot is freed between attempts; around one
    // it is held through the delays too.
    struct Releaser {
        UseQueue* queue;
        ~Releaser() { queue->Release(); }
    } releaser{self.get()};
    co_return co_await self->_inner->Request(std::move(commandName), std::move(arguments));
}

} // namespace qel
