// Localized patterns come from outside and are filled with the game's values: any pattern, with
// any arguments and either plural provider, must give a text of bounded length or a FormatError.
#include "foundation/localization/CompositeFormat.h"
#include "foundation/localization/DefaultPluralProvider.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Draws a selector, then a value of that type. Once the bytes run out the selector comes back as
// 0, which gives a default-constructed argument.
qel::FormatArg NextArg(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0: return qel::FormatArg();
    case 1: return qel::FormatArg(input.ConsumeBool());
    case 2: return qel::FormatArg(input.ConsumeIntegral<std::int32_t>());
    case 3: return qel::FormatArg(input.ConsumeIntegral<std::int64_t>());
    case 4: return qel::FormatArg(input.ConsumeIntegral<std::uint64_t>());
    case 5: return qel::FormatArg(input.ConsumeFloatingPoint<float>());
    case 6: return qel::FormatArg(input.ConsumeFloatingPoint<double>());
    default: return qel::FormatArg(input.ConsumeRandomLengthString(64));
    }
}

// FormatError is the one accepted failure: any other exception leaves the fuzz target and ends the
// run as a crash. A text of exactly MAX_FORMATTED_LENGTH still passes.
void Fill(const std::string& pattern, const std::vector<qel::FormatArg>& args, const qel::ICustomFormatter* formatter)
{
    try {
        const std::string text = qel::FormatArgs(pattern, args, formatter);
        if (text.size() > qel::MAX_FORMATTED_LENGTH) std::abort();
    } catch (const qel::FormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Parentheses make the draw a count: 3 gives three default arguments for the loop to
    // overwrite, 0 leaves the pattern with none.
    std::vector<qel::FormatArg> args(input.ConsumeIntegralInRange(0, 4));
    for (auto& arg : args)
        arg = NextArg(input);
    const qel::DefaultPluralProvider oneOther(input.ConsumeRandomLengthString(32));
    const qel::RuPluralProvider russian(input.ConsumeRandomLengthString(32));
    // Takes whatever is left, so it must stay the last draw: anything consumed after it would see
    // an empty input.
    const std::string pattern = input.ConsumeRemainingBytesAsString();
    Fill(pattern, args, nullptr);
    Fill(pattern, args, &oneOther);
    Fill(pattern, args, &russian);
    return 0;
}
