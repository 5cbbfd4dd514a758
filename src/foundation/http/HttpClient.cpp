/*
 * Runs one request to its end on the calling thread through a CurlTransfer, and holds the progress
 * and percent-encoding helpers.
 */
#include "foundation/http/HttpClient.h"

#include "foundation/http/detail/CurlTransfer.h"

namespace qel {

float HttpProgress::Fraction() const
{
    const std::uint64_t expected = ExpectedBytes();
    if (expected == 0)
        return 0.0f;
    const std::uint64_t received = ReceivedBytes();
    return received >= expected ? 1.0f : static_cast<float>(received) / static_cast<float>(expected);
}

HttpResponse HttpClient::Perform(const HttpRequest& request, HttpProgress* progress)
{
    detail::CurlTransfer transfer(request, progress);
    const CURLcode code = transfer.Handle() ? curl_easy_perform(transfer.Handle()) : CURLE_FAILED_INIT;
    return transfer.Finish(code);
}

std::string HttpClient::Escape(const std::string& value)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The bytes must be unsigned, because a signed one above 127 would make a negative index into
    // `hex`. The encoding goes byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8
    // letter C3 A9 becomes "%C3%A9".
    for (unsigned char c : value) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace qel
