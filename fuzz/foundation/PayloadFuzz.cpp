// Packed payloads arrive from peers: unpacking any bytes must refuse or succeed, never crash,
// and whatever unpacks must pack and unpack back to the same text.
#include "foundation/core/QelUtilities.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string reason;
    const auto text = qel::QelUtilities::TryUnZip(std::span<const std::uint8_t>(data, size), &reason);
    if (!text) return 0;
    const auto packed = qel::QelUtilities::Zip(*text);
    const auto again = qel::QelUtilities::TryUnZip(packed, &reason);
    if (!again || *again != *text) std::abort();
    return 0;
}
