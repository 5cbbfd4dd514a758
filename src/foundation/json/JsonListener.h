#pragma once

#include "foundation/json/JsonRecord.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace qel {

// Reads every text it is handed (raw backend replies) as a record T and passes it on: fields
// the text lacks keep their defaults, unknown keys are ignored; a text that yields no record
// passes an empty optional. One thread only.
template <class T>
class JsonListener {
public:
    explicit JsonListener(std::function<void(const std::optional<T>&)> onResponse) : _onResponse(std::move(onResponse)) {}

    void Handle(std::string_view text) { _onResponse(JsonRecord::Parse<T>(text)); }

private:
    std::function<void(const std::optional<T>&)> _onResponse;
};

} // namespace qel
