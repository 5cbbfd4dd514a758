// The battle payload codec (UTF-8 -> UTF-16LE -> gzip with a length prefix, and back) against
// the floor it is built on: zlib deflate/inflate of the very same UTF-16LE bytes at the same
// level. Compare BM_Zip/BM_UnZip with BM_RawDeflate/BM_RawInflate of the same record.

#include "foundation/core/QelUtilities.h"
#include "foundation/localization/Utf16.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A "card" move as a client sends it.
std::string MoveRecord()
{
    return R"({"id":17,"error":"","playerId":"","cardId":"e_1_12","targetId":"e_2_4"})";
}

// A rejoin state: start data with two ten-card decks and a 300-entry move log.
std::string GameStateRecord()
{
    const auto deck = [](int side) {
        std::string d = "[";
        for (int i = 0; i < 10; ++i) {
            // The step of 7 modulo 23 scatters the numbers without a repeat within a deck: 0, 7,
            // 14, 21, 5, 12, 19, 3, 10, 17.
            d += (i ? "," : "") + std::string(R"({"cardId":"card_)") + std::to_string(side) + "_" + std::to_string(i * 7 % 23) + R"("})";
        }
        return d + "]";
    };
    std::string log = "[";
    for (int i = 0; i < 300; ++i) {
        std::string entry;
        // Each five entries hold one turn, one mulligan and three card moves, 180 card moves in
        // all. Entry 7 is "card,e_2_7,e_2_7"; entry 3 is "card,e_2_3," because multiples of 3 have
        // no target and keep the trailing comma.
        switch (i % 5) {
        case 0: entry = "turn"; break;
        case 1: entry = "mulligan,e_1_1,e_1_" + std::to_string(10 + i % 7); break;
        default: entry = "card,e_" + std::to_string(1 + i % 2) + "_" + std::to_string(i % 40) + "," +
                         (i % 3 ? "e_2_" + std::to_string(i % 9) : std::string()); break;
        }
        log += (i ? ",\"" : "\"") + entry + "\"";
    }
    log += "]";
    return R"({"id":-1,"error":"","playerId":"","startData":{"index":0,"firstPlayer":1,"seed":734512,"myDeck":)" + deck(1) +
           R"(,"otherDeck":)" + deck(2) + R"(},"turnNum":31,"timeLeft":22,"restoreLog":)" + log + "}";
}

// Both records are built on the first call, whichever is asked for, and live until the program
// ends, so callers can hold the reference. Any value but 0 selects the game state.
const std::string& Record(int which)
{
    static const std::string move = MoveRecord();
    static const std::string state = GameStateRecord();
    return which == 0 ? move : state;
}

Bytes RawDeflate(const Bytes& data)
{
    // compressBound gives the worst-case length, so the output always has room. compress2 then
    // overwrites `size` with the real length, which the resize below trims to.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), qel::QelUtilities::ZipLevel) != Z_OK) {
        throw std::runtime_error("compress2");
    }
    out.resize(size);
    return out;
}

// The zlib stream does not carry its decoded length, so the caller passes it. Too small a size
// makes uncompress fail and this throw; too large a one leaves zero bytes at the end, since the
// result is not cut to outSize.
Bytes RawInflate(const Bytes& compressed, std::size_t size)
{
    Bytes out(size);
    uLongf outSize = static_cast<uLongf>(size);
    if (uncompress(out.data(), &outSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK) {
        throw std::runtime_error("uncompress");
    }
    return out;
}

void SetLabels(benchmark::State& state, const std::string& text)
{
    state.SetLabel(state.range(0) == 0 ? "move record" : "game state, 300 moves");
    // Counts the UTF-8 length for the raw benchmarks too, though they work on UTF-16LE bytes, so
    // the throughput of all four can be compared for one record.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    // Encodes once more just for the counter; callers come here after their loop, so this is not
    // timed.
    state.counters["utf16_bytes"] = static_cast<double>(qel::Utf16::EncodeLE(text).size());
}

void BM_Zip(benchmark::State& state)
{
    const std::string& text = Record(static_cast<int>(state.range(0)));
    std::size_t packed = 0;
    for (auto _ : state) {
        Bytes out = qel::QelUtilities::Zip(text);
        packed = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    SetLabels(state, text);
    state.counters["packed_bytes"] = static_cast<double>(packed);
}

void BM_RawDeflate(benchmark::State& state)
{
    const std::string& text = Record(static_cast<int>(state.range(0)));
    // Encoded before the loop, so the gap between BM_Zip and this figure includes the UTF-16LE
    // conversion as well as the codec's own overhead.
    const Bytes utf16 = qel::Utf16::EncodeLE(text);
    std::size_t packed = 0;
    for (auto _ : state) {
        Bytes out = RawDeflate(utf16);
        packed = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    SetLabels(state, text);
    state.counters["packed_bytes"] = static_cast<double>(packed);
}

void BM_UnZip(benchmark::State& state)
{
    const std::string& text = Record(static_cast<int>(state.range(0)));
    const Bytes packed = qel::QelUtilities::Zip(text);
    for (auto _ : state) {
        std::string out = qel::QelUtilities::UnZip(packed);
        benchmark::DoNotOptimize(out.data());
    }
    SetLabels(state, text);
}

void BM_RawInflate(benchmark::State& state)
{
    const std::string& text = Record(static_cast<int>(state.range(0)));
    const Bytes utf16 = qel::Utf16::EncodeLE(text);
    // Packed with RawDeflate and not Zip, because uncompress accepts the zlib container and
    // rejects a gzip one.
    const Bytes packed = RawDeflate(utf16);
    for (auto _ : state) {
        Bytes out = RawInflate(packed, utf16.size());
        benchmark::DoNotOptimize(out.data());
    }
    SetLabels(state, text);
}

BENCHMARK(BM_Zip)->Arg(0)->Arg(1);
BENCHMARK(BM_RawDeflate)->Arg(0)->Arg(1);
BENCHMARK(BM_UnZip)->Arg(0)->Arg(1);
BENCHMARK(BM_RawInflate)->Arg(0)->Arg(1);

} // namespace
