/*
 * Takes requests from any thread to one worker thread and brings the responses back through
 * completions. Send's callback queues the request under the mutex and wakes the worker, whose loop
 * empties the queue into its HttpMultiClient and steps it.
 */
#include "foundation/http/HttpTaskClient.h"

#include "foundation/http/HttpMultiClient.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace qel {

struct HttpTaskClient::Worker {
    struct Queued {
        HttpRequest request;
        Completion<HttpResponse> completion;
    };

    HttpMultiClient multi;
    std::mutex mutex;
    std::deque<Queued> queue; // guarded by mutex
    std::atomic<bool> stop{false};
    std::thread thread;

    void Run()
    {
        while (!stop.load()) {
            std::deque<Queued> taken;
            {
                std::lock_guard lock(mutex);
                // Taking the whole queue at once keeps the lock short: transfers start without it,
                // so a sender does not wait for libcurl.
                taken.swap(queue);
            }
            for (Queued& queued : taken) {
                Completion<HttpResponse> completion = queued.completion;
                multi.Start(queued.request,
                            [completion](const HttpResponse& response) { completion.SetResult(response); });
            }
            multi.Update(100);
        }
    }
};

HttpTaskClient::HttpTaskClient() : _worker(std::make_unique<Worker>())
{
    _worker->thread = std::thread([worker = _worker.get()] { worker->Run(); });
}

HttpTaskClient::~HttpTaskClient()
{
    // Stop is set before the wakeup so that the woken loop sees it at its next test. The join has
    // to come before the worker's members are destroyed, since the thread uses them.
    _worker->stop.store(true);
    _worker->multi.Wakeup();
    _worker->thread.join();
}

Task<HttpResponse> HttpTaskClient::Send(HttpRequest request)
{
    // Not a coroutine itself: the request is copied into the starting function, which runs
    // when the returned task is first awaited.
    Worker* worker = _worker.get();
    auto shared = std::make_shared<const HttpRequest>(std::move(request));
    return FromCallback<HttpResponse>([worker, shared](Completion<HttpResponse> completion) {
        {
            std::lock_guard lock(worker->mutex);
            worker->queue.push_back(Worker::Queued{*shared, std::move(completion)});
        }
        // Comes after the push, so the woken loop finds the request. libcurl remembers a wakeup
        // sent between two waits, and the next wait then returns at once.
        worker->multi.Wakeup();
    });
}

} // namespace qel
