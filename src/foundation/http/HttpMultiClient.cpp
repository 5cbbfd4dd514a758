/*
 * Runs libcurl transfers in steps inside the caller's loop. Start puts an entry into _active, and
 * a later Update drives libcurl, turns ended transfers into responses and runs their callbacks. A
 * null transfer pointer marks an entry as ended, whether it failed to start or ran to its end.
 */
#include "foundation/http/HttpMultiClient.h"

#include "foundation/http/detail/CurlTransfer.h"

#include <algorithm>

namespace qel {

namespace {
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }
} // namespace

HttpMultiClient::HttpMultiClient()
{
    detail::EnsureCurlGlobalInit();
    _multi = curl_multi_init();
}

HttpMultiClient::~HttpMultiClient()
{
    for (Active& active : _active)
        if (_multi && active.transfer->Handle())
            curl_multi_remove_handle(Multi(_multi), active.transfer->Handle());
    _active.clear();
    if (_multi)
        curl_multi_cleanup(Multi(_multi));
}

std::shared_ptr<const HttpMultiClient::Operation> HttpMultiClient::Start(
    const HttpRequest& request, std::function<void(const HttpResponse&)> onDone)
{
    auto operation = std::make_shared<Operation>();
    operation->_url = request.url;
    operation->_onDone = std::move(onDone);
    // The transfer writes its byte counts into the operation, so the entry keeps a share of the
    // operation and the counts stay valid after the caller drops theirs.
    auto transfer = std::make_unique<detail::CurlTransfer>(request, &operation->_progress);
    const bool added = _multi && transfer->Handle() &&
                       curl_multi_add_handle(Multi(_multi), transfer->Handle()) == CURLM_OK;
    if (!added) {
        // Completed at the next Update, like any other transfer.
        operation->_response = transfer->Finish(CURLE_FAILED_INIT);
        if (operation->_response.error.empty())
            operation->_response.error = "request could not be started";
        transfer.reset();
    }
    _active.push_back(Active{operation, std::move(transfer)});
    return operation;
}

void HttpMultiClient::Wakeup()
{
    if (_multi)
        curl_multi_wakeup(Multi(_multi));
}

void HttpMultiClient::Update(int waitMs)
{
    // With nothing to drive, a waiting loop still sleeps here until the time is up or Wakeup is
    // called, instead of spinning.
    if (_active.empty()) {
        if (_multi && waitMs > 0)
            curl_multi_poll(Multi(_multi), nullptr, 0, waitMs, nullptr);
        return;
    }
    if (_multi) {
        int running = 0;
        if (waitMs > 0)
            curl_multi_poll(Multi(_multi), nullptr, 0, waitMs, nullptr);
        // `running` is not used further: ended transfers are found through the message queue,
        // which names the easy handle.
        curl_multi_perform(Multi(_multi), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            for (Active& active : _active) {
                if (active.transfer && active.transfer->Handle() == message->easy_handle) {
                    curl_multi_remove_handle(Multi(_multi), message->easy_handle);
                    active.operation->_response = active.transfer->Finish(message->data.result);
                    active.transfer.reset();
                    break;
                }
            }
        }
    }
    // Completion callbacks may start new transfers, so take the finished ones out first.
    std::vector<std::shared_ptr<Operation>> finished;
    // The partition keeps the start order on both sides: A running, B ended, C running, D ended
    // becomes A, C, then B, D, so B's callback runs before D's.
    auto split = std::stable_partition(_active.begin(), _active.end(),
                                       [](const Active& a) { return a.transfer != nullptr; });
    for (auto it = split; it != _active.end(); ++it)
        finished.push_back(std::move(it->operation));
    _active.erase(split, _active.end());
    for (auto& operation : finished) {
        // Set before the callback, which may therefore look at its own operation and find it done
        // with a valid response.
        operation->_done = true;
        if (operation->_onDone) {
            // Moved into a local so that whatever the callback captured is released after the
            // call, even if the caller keeps the operation.
            auto onDone = std::move(operation->_onDone);
            onDone(operation->_response);
        }
    }
}

} // namespace qel
