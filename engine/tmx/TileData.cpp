/*
 * Turns a layer's data text into 32-bit tile ids. CSV is parsed digit by digit; base64 is decoded,
 * decompressed when a compression is named, and joined from four bytes per id. Both paths return
 * true only for exactly the requested number of ids, and otherwise give a reason. Flip bits stay
 * in the ids for the caller to strip.
 */
#include "engine/tmx/TileData.h"

#include <climits>
#include <cctype>

#include "engine/core/Codec.h"

namespace eng::tmx {

namespace {

// On failure out may hold the ids read so far, so use it only after a true result.
bool decodeCsv(const std::string& text, size_t count, std::vector<uint32_t>& out, std::string& error) {
    out.clear();
    out.reserve(count);
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] { while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i; };
    skipSpace();
    if (i == n) {
        error = "empty CSV data";
        return false;
    }
    // Each round reads one number, then the end or a comma. A trailing comma, as in "1,2,", starts
    // a round with no digits and fails.
    while (true) {
        skipSpace();
        if (i == n || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            error = "CSV data holds a non-number";
            return false;
        }
        uint64_t v = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            v = v * 10 + static_cast<uint64_t>(text[i] - '0');
            // Testing after each digit keeps v below 2^32 before the next multiplication, so the
            // 64-bit value cannot wrap however long the number is.
            if (v > UINT32_MAX) {
                error = "CSV tile id out of range";
                return false;
            }
            ++i;
        }
        if (out.size() == count) {
            error = "CSV data has more than " + std::to_string(count) + " tiles";
            return false;
        }
        out.push_back(static_cast<uint32_t>(v));
        skipSpace();
        if (i == n) break;
        if (text[i] != ',') {
            error = "CSV data holds a non-number";
            return false;
        }
        ++i;
    }
    if (out.size() != count) {
        error = "CSV data has " + std::to_string(out.size()) + " tiles, expected " + std::to_string(count);
        return false;
    }
    return true;
}

}  // namespace

bool decodeTileData(const std::string& text, const std::string& encoding, const std::string& compression,
                    size_t count, std::vector<uint32_t>& out, std::string& error) {
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "compressed CSV data";
            return false;
        }
        return decodeCsv(text, count, out, error);
    }
    if (encoding != "base64") {
        error = "unsupported encoding \"" + encoding + "\"";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!codec::decodeBase64(text, bytes, why)) {
        error = "invalid base64 data (" + why + ")";
        return false;
    }
    const size_t size = count * 4;
    if (!compression.empty()) {
        std::vector<uint8_t> raw;
        bool ok = false;
        if (compression == "zlib" || compression == "gzip") {
            ok = codec::inflate(bytes, size, raw, why);
        } else if (compression == "zstd") {
            ok = codec::decompressZstd(bytes, size, raw, why);
        } else {
            error = "unsupported compression \"" + compression + "\"";
            return false;
        }
        if (!ok) {
            error = "invalid " + compression + " data (" + why + ")";
            return false;
        }
        bytes.swap(raw);
    }
    // The loop below reads 4 * count bytes without checks of its own, so this test must come
    // first.
    if (bytes.size() != size) {
        error = "data has " + std::to_string(bytes.size() / 4) + " tiles, expected " + std::to_string(count);
        return false;
    }
    // The lowest byte comes first: bytes 5, 1, 0, 0 give 5 + 256 = 261. Each byte is widened to
    // unsigned before its shift, so a high top byte never lands in a sign bit.
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
                 static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
    return true;
}

}  // namespace eng::tmx
