/*
 * Decodes base64 and decompresses zlib, gzip and zstd data held in memory. The decoders share one
 * contract: the output is cleared at the start, and a failure empties it again, sets the error
 * text and returns false. Decompression goes through a fixed stack buffer, and each piece is
 * checked against the size limit before it is appended, so a small input cannot grow the output
 * without bound.
 */
#include "engine/core/Codec.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace eng::codec {

namespace {

// Maps a character to its 6-bit value, or -1 if it is not a base64 digit. The cast to unsigned
// char keeps the index from going negative.
constexpr std::array<int8_t, 256> kBase64 = [] {
    std::array<int8_t, 256> t{};
    t.fill(-1);
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(digits[i])] = static_cast<int8_t>(i);
    return t;
}();

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v'; }

bool refuse(std::vector<uint8_t>& out, std::string& error, std::string why) {
    out.clear();
    error = std::move(why);
    return false;
}

// Appends one piece of output unless it would pass maxSize.
bool append(std::vector<uint8_t>& out, const uint8_t* data, size_t n, size_t maxSize) {
    // The subtraction cannot wrap, because out starts empty and never passes maxSize. Output of
    // exactly maxSize bytes is accepted.
    if (n > maxSize - out.size()) return false;
    out.insert(out.end(), data, data + n);
    return true;
}

std::string tooLarge(size_t maxSize) { return "more than " + std::to_string(maxSize) + " bytes once decompressed"; }

constexpr size_t kChunk = 16384;

}  // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t acc = 0;
    int bits = 0;
    size_t digits = 0, pad = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++pad;
            continue;
        }
        const int v = kBase64[static_cast<unsigned char>(c)];
        if (v < 0) return refuse(out, error, "invalid base64 character");
        if (pad > 0) return refuse(out, error, "base64 data after its padding");
        // Only the low bits not yet written matter, so older ones may shift out of the top. For
        // "TWE=", 19 and 22 give 1238 with 12 bits held; shifting by 4 writes 77, and the 4 left
        // over join the next digit to write 97.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        ++digits;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    const size_t rest = digits % 4;
    // One leftover digit holds just 6 bits, too few for a byte. Padding may be left out, but if
    // present after 2 or 3 leftover digits it must complete the group of four.
    if (rest == 1 || (pad > 0 && rest + pad != 4)) return refuse(out, error, "truncated base64 data");
    return true;
}

bool inflate(std::span<const uint8_t> in, size_t maxSize, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (in.empty()) return refuse(out, error, "no compressed data");
    if (in.size() > UINT_MAX) return refuse(out, error, "compressed data too large");
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return refuse(out, error, "zlib cannot start");  // +32: zlib or gzip header
    // Calls inflateEnd on every return below.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&zs, inflateEnd);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    out.reserve(std::min(maxSize, in.size() * 4));
    uint8_t chunk[kChunk];
    while (true) {
        zs.next_out = chunk;
        zs.avail_out = kChunk;
        const int rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            // The output buffer is fresh on each pass, so a lack of progress with no input left
            // means the stream stopped before its end.
            if (rc == Z_BUF_ERROR && zs.avail_in == 0) return refuse(out, error, "truncated compressed data");
            return refuse(out, error, std::string("corrupt compressed data (") + (zs.msg ? zs.msg : "zlib error") + ")");
        }
        if (!append(out, chunk, kChunk - zs.avail_out, maxSize)) return refuse(out, error, tooLarge(maxSize));
        if (rc == Z_STREAM_END) break;
    }
    // A single stream is accepted, so a second gzip member appended to the first is refused.
    if (zs.avail_in != 0) return refuse(out, error, "bytes after the end of the compressed data");
    return true;
}

bool decompressZstd(std::span<const uint8_t> in, size_t maxSize, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (in.empty()) return refuse(out, error, "no compressed data");
    const std::unique_ptr<ZSTD_DStream, size_t (*)(ZSTD_DStream*)> ds(ZSTD_createDStream(), ZSTD_freeDStream);
    if (!ds || ZSTD_isError(ZSTD_initDStream(ds.get()))) return refuse(out, error, "zstd cannot start");
    ZSTD_inBuffer src{in.data(), in.size(), 0};
    uint8_t chunk[kChunk];
    while (true) {
        ZSTD_outBuffer dst{chunk, kChunk, 0};
        const size_t rc = ZSTD_decompressStream(ds.get(), &dst, &src);
        if (ZSTD_isError(rc)) return refuse(out, error, std::string("corrupt compressed data (") + ZSTD_getErrorName(rc) + ")");
        if (!append(out, chunk, dst.pos, maxSize)) return refuse(out, error, tooLarge(maxSize));
        // Input left after a finished frame starts the next one, so concatenated frames decode
        // into one output.
        if (src.pos < src.size) continue;
        if (rc == 0) break;                          // the last frame is complete
        // With all input read, a full buffer may mean more output is waiting, so the loop runs
        // again; a partly filled one means the frame is incomplete.
        if (dst.pos < dst.size) return refuse(out, error, "truncated compressed data");  // it wants more input
    }
    return true;
}

}  // namespace eng::codec
