#pragma once

#include "foundation/json/JsonRecord.h"
#include "net/mainserver/BaseResponse.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>

namespace qel {

// The reply record type of a remote call: how to read the reply's JSON into it and what the
// caller is handed on success (the reply itself, as a std::shared_ptr<const T>). One static
// instance per type; compare by address.
class ResponseType {
public:
    using Reader = std::shared_ptr<BaseResponse> (*)(const boost::json::value& value, std::string* error);
    using GetData = std::any (*)(const std::shared_ptr<BaseResponse>& reply);

    template <class T>
    static const ResponseType& Of()
    {
        static_assert(std::is_base_of_v<BaseResponse, T>, "a reply record derives from BaseResponse");
        static const ResponseType type(
            [](const boost::json::value& value, std::string* error) -> std::shared_ptr<BaseResponse> {
                if (!value.is_object()) {
                    if (error)
                        *error = "expected an object";
                    return nullptr;
                }
                auto reply = std::make_shared<T>();
                if (!JsonRecord::Read(value, *reply, error))
                    return nullptr;
                return reply;
            },
            [](const std::shared_ptr<BaseResponse>& reply) -> std::any {
                return std::shared_ptr<const T>(std::static_pointer_cast<T>(reply));
            });
        return type;
    }

    // Null when the value is not a record of this type.
    std::shared_ptr<BaseResponse> Read(const boost::json::value& value, std::string* error) const
    {
        return _read(value, error);
    }
    std::any Data(const std::shared_ptr<BaseResponse>& reply) const { return _getData(reply); }

private:
    ResponseType(Reader read, GetData getData) : _read(read), _getData(getData) {}

    Reader _read;
    GetData _getData;
};

} // namespace qel
