#include "engine/tmx/TileData.h"

#include <zlib.h>

#include <climits>
#include <cctype>

namespace eng::tmx {

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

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
    while (true) {
        skipSpace();
        if (i == n || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            error = "CSV data holds a non-number";
            return false;
        }
        uint64_t v = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            v = v * 10 + static_cast<uint64_t>(text[i] - '0');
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

bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0, pad = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            ++pad;
            continue;
        }
        const int v = base64Value(c);
        if (v < 0 || pad > 0) return false;  // bad character, or data after padding
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return pad <= 2 && bits < 6;
}

bool inflateExact(const std::vector<uint8_t>& in, size_t expected, std::vector<uint8_t>& out) {
    if (in.empty() || in.size() > UINT_MAX || expected > UINT_MAX) return false;
    out.assign(expected + 1, 0);  // one spare byte shows data longer than expected
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: zlib or gzip header
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    const size_t produced = out.size() - zs.avail_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced != expected) return false;
    out.resize(expected);
    return true;
}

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
    if (!decodeBase64(text, bytes)) {
        error = "invalid base64 data";
        return false;
    }
    const size_t size = count * 4;
    if (compression == "zlib" || compression == "gzip") {
        std::vector<uint8_t> raw;
        if (!inflateExact(bytes, size, raw)) {
            error = "invalid " + compression + " data or wrong tile count";
            return false;
        }
        bytes.swap(raw);
    } else if (!compression.empty()) {
        error = "unsupported compression \"" + compression + "\"";
        return false;
    }
    if (bytes.size() != size) {
        error = "data has " + std::to_string(bytes.size() / 4) + " tiles, expected " + std::to_string(count);
        return false;
    }
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
                 static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
    return true;
}

}  // namespace eng::tmx
