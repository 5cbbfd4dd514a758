// The one scrubber of reply texts: a credential key with a planted value, put anywhere into
// arbitrary bytes, never comes out with its value, whether the whole text is JSON or not.
#include "net/backend/GameServerLogger.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const char* const keys[] = {"token", "http_key", "secure_token", "support_sig", "firebase_token", "local_id"};
    const std::string key = keys[data[0] % 6];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t at = text.empty() ? 0 : data[1] % (text.size() + 1);
    constexpr std::string_view secret = "PLANTEDzq9SECRET";
    // The value is only a secret where it is planted.
    if (text.find(secret) != std::string::npos)
        return 0;
    const std::string planted = text.substr(0, at) + "\"" + key + "\":\"" + std::string(secret) + "\"" + text.substr(at);
    const std::string shown = qel::GameServerLogger::VisibleReply(planted);
    if (shown.find(secret) != std::string::npos)
        std::abort();
    return 0;
}
