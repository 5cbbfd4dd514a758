#pragma once

#include "foundation/http/HttpClient.h"
#include "foundation/async/IAsyncOperation.h"

#include <functional>
#include <memory>
#include <vector>

namespace qel {

namespace detail {
class CurlTransfer;
}

// Transfers that advance inside the frame loop: Update() runs one non-blocking step of every
// transfer and completes those that ended, on the calling (main) thread. One client per
// thread; nothing here takes a lock.
class HttpMultiClient {
public:
    class Operation final : public IWebRequestOperation {
    public:
        float Progress() const override { return _done ? 1.0f : _progress.Fraction(); }
        bool IsDone() const override { return _done; }
        std::uint64_t DownloadedBytes() const override { return _progress.ReceivedBytes(); }
        // Valid once IsDone().
        const HttpResponse& Response() const { return _response; }
        const HttpProgress& Bytes() const { return _progress; }
        const std::string& Url() const { return _url; }

    private:
        friend class HttpMultiClient;
        std::string _url;
        bool _done = false;
        HttpResponse _response;
        HttpProgress _progress;
        std::function<void(const HttpResponse&)> _onDone;
    };

    HttpMultiClient();
    ~HttpMultiClient(); // ends unfinished transfers without completing them
    HttpMultiClient(const HttpMultiClient&) = delete;
    HttpMultiClient& operator=(const HttpMultiClient&) = delete;

    // Starts a transfer; `onDone` runs inside a later Update(). The operation is shared with
    // the caller, who may drop it at any time.
    std::shared_ptr<const Operation> Start(const HttpRequest& request,
                                           std::function<void(const HttpResponse&)> onDone = {});

    // One frame's step. `waitMs` > 0 lets a headless loop wait for socket activity.
    void Update(int waitMs = 0);

    std::size_t ActiveCount() const { return _active.size(); }

    // Any thread: ends an Update that is waiting for socket activity.
    void Wakeup();

private:
    struct Active {
        std::shared_ptr<Operation> operation;
        std::unique_ptr<detail::CurlTransfer> transfer;
    };

    void* _multi = nullptr; // CURLM*
    std::vector<Active> _active;
};

} // namespace qel
