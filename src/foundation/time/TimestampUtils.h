/*
 * Converts a count of Unix seconds into a UTC time point; negative counts give times before 1970.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace qel {

class TimestampUtils {
public:
    // 1970-01-01 00:00:00 UTC plus `seconds`.
    static std::chrono::sys_seconds TimestampToDateTime(std::int64_t seconds)
    {
        return std::chrono::sys_seconds(std::chrono::seconds(seconds));
    }
};

} // namespace qel
