/*
 * Sets up one libcurl easy handle from a request, collects the reply body and turns the result
 * into an HttpResponse. The constructor only records a setup failure; Finish reports it. While the
 * transfer runs, libcurl calls OnWrite and OnProgress with this object as their argument. Finish
 * is meant for one call at the end, as it moves the body out.
 */
#include "foundation/http/detail/CurlTransfer.h"

#include <mutex>

namespace qel::detail {

void EnsureCurlGlobalInit()
{
    static std::once_flag once;
    // curl_global_init is not thread-safe in every libcurl build, and clients may be created on
    // several threads, so one call does it while the others wait.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(const HttpRequest& request, HttpProgress* progress)
    : _maxBodyBytes(request.maxBodyBytes), _progress(progress)
{
    EnsureCurlGlobalInit();
    _easy = curl_easy_init();
    if (!_easy) {
        _setupFailed = true;
        return;
    }
    bool ok = true;
    // The setopt call is the argument, so it runs even after an earlier failure; `ok` stays false
    // once one option was refused.
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(_easy, CURLOPT_URL, request.url.c_str()));
    set(curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https,file"));
    set(curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L));
    set(curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer));
    set(curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnWrite));
    set(curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this));
    set(curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L));
    set(curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress));
    set(curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this));
    set(curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds));
    set(curl_easy_setopt(_easy, CURLOPT_TIMEOUT, request.timeoutSeconds));
    set(curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, 1L));
    set(curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, 60L));
    // Lets libcurl refuse a reply that announces a larger size. OnWrite counts the bytes that
    // arrive and so covers replies without a length. 0 means no limit in both places.
    if (request.maxBodyBytes > 0)
        set(curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes)));

    if (request.method == "GET") {
        set(curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L));
    } else {
        // The size is set before the body is copied, because COPYPOSTFIELDS copies that many
        // bytes; without it the copy would end at the first zero byte.
        if (request.method == "POST") {
            set(curl_easy_setopt(_easy, CURLOPT_POST, 1L));
        } else {
            set(curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
        }
        set(curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
        set(curl_easy_setopt(_easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str()));
    }
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* next = curl_slist_append(_headers, line.c_str());
        // A failed append returns null and leaves the old list intact, so _headers keeps it for
        // the destructor to free.
        if (!next) {
            ok = false;
            break;
        }
        _headers = next;
    }
    if (_headers)
        set(curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers));
    _setupFailed = !ok;
}

CurlTransfer::~CurlTransfer()
{
    // The handle refers to the header list, so it is cleaned up before the list is freed.
    if (_easy)
        curl_easy_cleanup(_easy);
    if (_headers)
        curl_slist_free_all(_headers);
}

size_t CurlTransfer::OnWrite(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    // The chunk is tested before it is added: with a limit of 10 and 8 bytes held, a chunk of 3 is
    // refused whole and the body stays at 8.
    if (transfer->_maxBodyBytes > 0 && transfer->_body.size() + bytes > transfer->_maxBodyBytes) {
        transfer->_tooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer->_body.append(data, bytes);
    return bytes;
}

int CurlTransfer::OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    if (transfer->_progress)
        transfer->_progress->Update(dlNow > 0 ? static_cast<std::uint64_t>(dlNow) : 0,
                                    dlTotal > 0 ? static_cast<std::uint64_t>(dlTotal) : 0);
    return 0;
}

HttpResponse CurlTransfer::Finish(CURLcode code)
{
    HttpResponse response;
    // Comes first because _easy may be null here, and the calls below need a handle.
    if (_setupFailed) {
        response.error = "request setup failed";
        return response;
    }
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    // The flag is tested before the code: a stop by OnWrite arrives as a write error, whose text
    // would hide the real reason.
    if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "reply larger than " + std::to_string(_maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error = _errorBuffer[0] ? std::string(_errorBuffer) : std::string(curl_easy_strerror(code));
    }
    if (_progress) {
        // Read before the body is moved out below, after which its size no longer tells what was
        // received.
        const std::uint64_t received = _body.size();
        const std::uint64_t expected = _progress->ExpectedBytes();
        // On success the expected count becomes the received one, so a 500-byte reply of unknown
        // size ends at 500 of 500 and fraction 1. An empty reply stays at 0 of 0, which gives
        // fraction 0.
        _progress->Update(received, code == CURLE_OK ? received : expected);
    }
    response.body = std::move(_body);
    return response;
}

} // namespace qel::detail
