/*
 * Packs battle text into a length-prefixed gzip payload and back, and also holds the process-wide
 * random generator and the rich-text removal. Zip converts the text to UTF-16LE, writes its byte
 * count and compresses behind it. UnZip wraps TryUnZip, which checks the prefix before Inflate
 * gets the rest, and turns a failure reason into a PayloadException. The zlib streams belong to
 * one thread each and are reset before use, while the random generator is a single object shared
 * by all threads.
 */
#include "foundation/core/QelUtilities.h"

#include "foundation/localization/Utf16.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace qel {
namespace {

// One compressor and one decompressor per thread, reset before each payload: setting up a zlib
// stream allocates and clears a few hundred kilobytes, far more work than packing one payload.
struct ThreadDeflater {
    // Zero-initialised so that the allocator fields are null, which makes zlib use its own
    // allocator.
    z_stream stream{};
    bool ready = false;
    // The 16 added to the window bits selects gzip framing, the only framing ThreadInflater
    // accepts, so the two must change together.
    ThreadDeflater() { ready = deflateInit2(&stream, QelUtilities::ZipLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~ThreadDeflater()
    {
        if (ready)
            deflateEnd(&stream);
    }
    // zlib's internal state points back to its z_stream, so a copy would not work and both
    // destructors would release the same state.
    ThreadDeflater(const ThreadDeflater&) = delete;
    ThreadDeflater& operator=(const ThreadDeflater&) = delete;
};

struct ThreadInflater {
    z_stream stream{};
    bool ready = false;
    // 15 + 16: gzip framing only (every header flag is understood), checked CRC and size.
    ThreadInflater() { ready = inflateInit2(&stream, 15 + 16) == Z_OK; }
    ~ThreadInflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    ThreadInflater(const ThreadInflater&) = delete;
    ThreadInflater& operator=(const ThreadInflater&) = delete;
};

std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> gzip, std::size_t expected, std::string& reason)
{
    thread_local ThreadInflater inflater;
    // The reset also drops whatever a previous payload left behind when it failed halfway.
    if (!inflater.ready || inflateReset(&inflater.stream) != Z_OK) {
        reason = "decompressor unavailable";
        return std::nullopt;
    }
    z_stream& stream = inflater.stream;

    // The stated length is the peer's word: grow towards it only as output really arrives.
    std::vector<std::uint8_t> out(std::min<std::size_t>(expected, std::max<std::size_t>(64 * 1024, gzip.size() * 8)));
    std::size_t filled = 0;
    std::uint8_t overflow = 0; // one byte of room past the stated length, to notice extra text
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());
    bool ended = false;
    for (;;) {
        // A 1000-byte gzip stating 1 MiB starts with 64 KiB and doubles only when that is full. A
        // size of 0 occurs only when expected is 0, so doubling cannot get stuck.
        if (filled == out.size() && out.size() < expected) {
            out.resize(std::min(expected, out.size() * 2));
        }
        // Once all stated bytes are there, inflate still has to read the gzip trailer, so it is
        // given the spare byte as output. Anything written to it proves the text too long. It also
        // supplies a valid output pointer when expected is 0 and out is empty.
        const bool full = filled == out.size();
        stream.next_out = full ? &overflow : out.data() + filled;
        stream.avail_out = full ? 1u : static_cast<uInt>(out.size() - filled);
        const uInt before = stream.avail_out;
        const int rc = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = before - stream.avail_out;
        if (full && produced > 0) {
            reason = "text longer than its stated length";
            return std::nullopt;
        }
        filled += produced;
        if (rc == Z_STREAM_END) {
            ended = true;
            if (stream.avail_in == 0) {
                break;
            }
            // Another gzip member follows (concatenated members are one valid stream).
            if (inflateReset(&stream) != Z_OK) {
                reason = "broken gzip stream";
                return std::nullopt;
            }
            // The next member must reach its own end too, so leftover bytes that form no complete
            // gzip member make the call fail.
            ended = false;
            continue;
        }
        if (rc == Z_BUF_ERROR || (rc == Z_OK && stream.avail_in == 0 && produced == 0)) {
            break; // no more input: the stream stopped before its end
        }
        if (rc != Z_OK) {
            reason = "broken gzip stream";
            return std::nullopt;
        }
    }
    if (!ended) {
        reason = "gzip stream ends early";
        return std::nullopt;
    }
    if (filled != expected) {
        reason = "text shorter than its stated length";
        return std::nullopt;
    }
    return out;
}

} // namespace

namespace {

SystemRandom& SharedRandom()
{
    // Built on first use, with thread-safe initialisation. SeedRandom reseeds this same object, so
    // references handed out by Random stay valid.
    static SystemRandom shared(static_cast<std::uint32_t>(SystemRandom::TickCountMs()) * 31u);
    return shared;
}

} // namespace

IRandom& QelUtilities::Random()
{
    return SharedRandom();
}

void QelUtilities::SeedRandom(std::uint32_t seed)
{
    SharedRandom().Reseed(seed);
}

std::string QelUtilities::StripRichText(std::string text)
{
    const auto replaceAll = [&text](const std::string& what) {
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
            text.erase(at, what.size());
        }
    };
    for (const char* tag : {"b", "color", "i"}) {
        const std::string open = std::string("<") + tag;
        // For "<color=red>x</color>" the first pass erases each "<color=red>" and then each
        // "</color>", leaving "x". Every pass removes at least the opening tag it found, so the
        // loop ends. The search restarts at the front because erasing can join text into a new
        // tag.
        for (std::size_t start = text.find(open); start != std::string::npos; start = text.find(open)) {
            const std::size_t end = text.find('>', start);
            if (end == std::string::npos) {
                break; // an unfinished tag is left as it is
            }
            replaceAll(text.substr(start, end - start + 1));
            replaceAll(std::string("</") + tag + ">");
        }
    }
    return text;
}

std::vector<std::uint8_t> QelUtilities::Zip(std::string_view text)
{
    const std::vector<std::uint8_t> utf16 = Utf16::EncodeLE(text);
    // The prefix is read back as a signed 32-bit number, so a larger count would turn negative.
    if (utf16.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw PayloadException("payload cannot be packed: text too long");
    }
    thread_local ThreadDeflater deflater;
    if (!deflater.ready || deflateReset(&deflater.stream) != Z_OK) {
        throw PayloadException("payload cannot be packed: compressor unavailable");
    }
    z_stream& stream = deflater.stream;
    // deflateBound gives the worst-case size for this stream's settings, so a single deflate call
    // with Z_FINISH can complete. The prefix is low byte first: 300 is stored as 2C 01 00 00.
    std::vector<std::uint8_t> out(4 + deflateBound(&stream, static_cast<uLong>(utf16.size())));
    const auto n = static_cast<std::uint32_t>(utf16.size());
    out[0] = static_cast<std::uint8_t>(n & 0xFF);
    out[1] = static_cast<std::uint8_t>((n >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>((n >> 16) & 0xFF);
    out[3] = static_cast<std::uint8_t>((n >> 24) & 0xFF);
    stream.next_in = const_cast<Bytef*>(utf16.data());
    stream.avail_in = static_cast<uInt>(utf16.size());
    stream.next_out = out.data() + 4;
    stream.avail_out = static_cast<uInt>(out.size() - 4);
    const int rc = deflate(&stream, Z_FINISH);
    // deflateReset set total_out to 0, so it counts this payload alone.
    const std::size_t written = 4 + stream.total_out;
    if (rc != Z_STREAM_END) {
        throw PayloadException("payload cannot be packed: compression failed");
    }
    out.resize(written);
    return out;
}

std::optional<std::string> QelUtilities::TryUnZip(std::span<const std::uint8_t> compressed, std::string* reason)
{
    std::string why;
    const auto fail = [&](const char* text) -> std::optional<std::string> {
        if (reason != nullptr) {
            *reason = text;
        }
        return std::nullopt;
    };
    if (compressed.size() < 4) {
        return fail("shorter than its length prefix");
    }
    const std::int32_t n = static_cast<std::int32_t>(static_cast<std::uint32_t>(compressed[0]) |
                                                     (static_cast<std::uint32_t>(compressed[1]) << 8) |
                                                     (static_cast<std::uint32_t>(compressed[2]) << 16) |
                                                     (static_cast<std::uint32_t>(compressed[3]) << 24));
    // Has to come before the cast to std::size_t below, which would turn a negative length into a
    // huge one.
    if (n < 0) {
        return fail("negative length");
    }
    if (n % 2 != 0) {
        return fail("odd length for UTF-16 text");
    }
    if (n > MaxUnzippedBytes) {
        return fail("length above the limit");
    }
    // A length of 0 still needs a complete gzip stream behind it: four zero bytes alone fail with
    // "gzip stream ends early".
    auto bytes = Inflate(compressed.subspan(4), static_cast<std::size_t>(n), why);
    if (!bytes) {
        if (reason != nullptr) {
            *reason = why;
        }
        return std::nullopt;
    }
    return Utf16::DecodeLE(*bytes);
}

std::string QelUtilities::UnZip(std::span<const std::uint8_t> compressed)
{
    std::string reason;
    auto text = TryUnZip(compressed, &reason);
    if (!text) {
        throw PayloadException("payload cannot be unpacked: " + reason);
    }
    return std::move(*text);
}

} // namespace qel
