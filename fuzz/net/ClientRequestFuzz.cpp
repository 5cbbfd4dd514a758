// Every command a battle server receives is read from peer bytes: the first byte picks the
// command, the rest is the payload. Reading must refuse or succeed, never crash or allocate
// without bound, and a record read must pack and read back to the same JSON.
#include "server/network/ClientRequest.h"

#include "foundation/json/JsonRecord.h"
#include "rules/protocol/SerializationUtils.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr std::array<std::string_view, 9> commands = {
        "joingame", "ready", "mulligan", "card", "endturn", "usermessage", "surrender", "ping", "other"};
    if (size == 0) return 0;
    const std::string_view command = commands[data[0] % commands.size()];
    const std::span<const std::uint8_t> payload(data + 1, size - 1);
    const qel::ClientRequest request = qel::ClientRequest::Decode(command, payload);
    if (!request) {
        if (request.error.empty() || request.record) std::abort();
        return 0;
    }
    std::visit(
        [&](const auto& record) {
            using T = std::decay_t<decltype(record)>;
            const auto packed = qel::SerializationUtils::Serialize(record);
            const auto again = qel::ClientRequest::Decode(command, packed);
            if (!again || !std::holds_alternative<T>(*again.record)) std::abort();
            if (qel::JsonRecord::Serialize(std::get<T>(*again.record)) != qel::JsonRecord::Serialize(record))
                std::abort();
        },
        *request.record);
    return 0;
}
