#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qel {

// Outbound HTTP on libcurl: http, https and file addresses. Three forms share these records:
// the blocking HttpClient::Perform (any thread), HttpMultiClient (completes inside the frame
// loop) and the task-based HttpTaskClient.

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A reply body beyond this many bytes ends the transfer with an error.
    std::size_t maxBodyBytes = 512u * 1024u * 1024u;
    long connectTimeoutSeconds = 30;
    // 0: no overall limit; a transfer that stalls for a minute ends anyway.
    long timeoutSeconds = 0;
};

struct HttpResponse {
    // HTTP status code; 0 for file addresses and when no reply was received.
    long status = 0;
    std::string body;
    // Transport failure text (no connection, unreadable file, too large, ...); empty when a
    // reply was received, whatever its status.
    std::string error;
    // The transfer ended because it ran out of its time limit (`error` says so too).
    bool timedOut = false;

    bool IsNetworkError() const { return !error.empty(); }
    bool IsHttpError() const { return error.empty() && status >= 400; }
    bool Ok() const { return !IsNetworkError() && !IsHttpError(); }
};

// Byte counts of one transfer, written by the transfer and readable from any thread.
class HttpProgress {
public:
    std::uint64_t ReceivedBytes() const { return _received.load(std::memory_order_relaxed); }
    // 0 while the size is unknown.
    std::uint64_t ExpectedBytes() const { return _expected.load(std::memory_order_relaxed); }
    // 0 to 1; 0 while the size is unknown.
    float Fraction() const;

    void Update(std::uint64_t received, std::uint64_t expected)
    {
        _received.store(received, std::memory_order_relaxed);
        _expected.store(expected, std::memory_order_relaxed);
    }

private:
    std::atomic<std::uint64_t> _received{0};
    std::atomic<std::uint64_t> _expected{0};
};

class HttpClient {
public:
    // Runs the request to its end on the calling thread.
    static HttpResponse Perform(const HttpRequest& request, HttpProgress* progress = nullptr);

    // Percent-encodes `value` for a query or form field.
    static std::string Escape(const std::string& value);
};

} // namespace qel
