#pragma once

#include "foundation/http/HttpClient.h"

#include <curl/curl.h>

namespace qel::detail {

// One configured libcurl easy handle and the buffers it writes into. Owned by whoever runs it;
// not copyable or movable (libcurl keeps pointers to it).
class CurlTransfer {
public:
    CurlTransfer(const HttpRequest& request, HttpProgress* progress);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return _easy; }
    // Fills the response from libcurl's result code once the transfer ended.
    HttpResponse Finish(CURLcode code);

private:
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t);

    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::string _body;
    std::size_t _maxBodyBytes;
    bool _tooLarge = false;
    bool _setupFailed = false;
    HttpProgress* _progress; // optional, owned by the caller, outlives the transfer
    char _errorBuffer[CURL_ERROR_SIZE] = {};
};

// libcurl's global state, made once for the process.
void EnsureCurlGlobalInit();

} // namespace qel::detail
