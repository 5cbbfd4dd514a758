#pragma once

#include "foundation/json/JsonRecord.h"
#include "foundation/core/QelUtilities.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel {

// Packs a wire record as the battle payload (its JSON text, zipped) and back. An empty payload
// stands for no record.
class SerializationUtils {
public:
    template <class T>
    static std::vector<std::uint8_t> Serialize(const T& record) {
        return QelUtilities::Zip(JsonRecord::Serialize(record));
    }

    // No record gives no bytes.
    template <class T>
    static std::vector<std::uint8_t> Serialize(const T* record) {
        return record != nullptr ? Serialize(*record) : std::vector<std::uint8_t>();
    }

    // None for no bytes. Bytes that are no valid payload, or a text that is no record of T,
    // throw (PayloadException from the payload reader, std::runtime_error for the JSON).
    template <class T>
    static std::optional<T> Deserialize(std::span<const std::uint8_t> bytes) {
        if (bytes.empty()) return std::nullopt;
        std::string error;
        auto record = JsonRecord::Parse<T>(QelUtilities::UnZip(bytes), &error);
        if (!record) throw std::runtime_error("record cannot be read: " + error);
        return record;
    }

    // For peer input: never throws; none with `error` set for bytes that hold no record of T
    // (and none with `error` empty for no bytes).
    template <class T>
    static std::optional<T> TryDeserialize(std::span<const std::uint8_t> bytes, std::string* error = nullptr) {
        if (error != nullptr) error->clear();
        if (bytes.empty()) return std::nullopt;
        std::string reason;
        const auto text = QelUtilities::TryUnZip(bytes, &reason);
        if (!text) {
            if (error != nullptr) *error = reason;
            return std::nullopt;
        }
        auto record = JsonRecord::Parse<T>(*text, &reason);
        if (!record && error != nullptr) *error = "record cannot be read: " + reason;
        return record;
    }
};

}  // namespace qel
