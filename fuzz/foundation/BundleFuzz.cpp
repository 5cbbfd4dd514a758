// Bundles arrive from a data server and from the disk: opening any bytes must refuse or succeed,
// never crash, and every asset of a bundle that opens must read without a crash either.
#include "foundation/bundles/AssetBundle.h"
#include "foundation/data/FoundationDataTypes.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A budget below the default so that a run spends its time on many small archives rather than
// on a few unpacking megabytes; the refusals it reaches are the same. With the parsed records of
// the data objects, one input stays far below the runner's allocation and memory limits.
qel::AssetBundle::Limits FuzzLimits()
{
    qel::AssetBundle::Limits limits;
    limits.maxEntries = 1000;
    limits.maxTotalBytes = 4 * 1024 * 1024;
    return limits;
}

} // namespace

// The item records of the foundation read as data objects; records of other types are refused.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qel::RegisterFoundationDataTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto bundle = qel::AssetBundle::Open(
        "fuzz", std::string_view(reinterpret_cast<const char*>(data), size), error, FuzzLimits());
    if (!bundle) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::size_t total = 0;
    for (const auto& [name, text] : bundle->LoadAllTexts()) {
        if (bundle->LoadText(name) != text) std::abort();
        total += text.size();
    }
    if (total > FuzzLimits().maxTotalBytes) std::abort();
    bundle->LoadRecords(qel::AssetBundle::LOCALIZATION_ASSET_TYPE);
    bundle->LoadAllDataObjects(error);
    return 0;
}
