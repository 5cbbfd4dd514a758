// Every reply of the main backend and of the gate is read from peer bytes. Reading must refuse
// or succeed, never crash or allocate without bound; a reply read must write and read back to
// the same record.
#include "foundation/json/JsonRecord.h"
#include "net/gate/GateServer.h"
#include "net/mainserver/BaseResponse.h"
#include "net/mainserver/ResponseType.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<boost::json::value> value = qel::JsonRecord::ParseValue(text);
    if (!value)
        return 0;
    const std::shared_ptr<qel::BaseResponse> reply = qel::ResponseType::Of<qel::AuthResponse>().Read(*value, nullptr);
    if (reply) {
        const auto& auth = static_cast<const qel::AuthResponse&>(*reply);
        const std::string written = qel::JsonRecord::Serialize(auth);
        qel::AuthResponse again;
        if (!qel::JsonRecord::Parse(written, again) || qel::JsonRecord::Serialize(again) != written)
            std::abort();
    }
    qel::GateServer::GateResponse gate;
    (void)qel::JsonRecord::Read(*value, gate);
    return 0;
}
