#pragma once
// Decoding of a TMX tile layer's <data> text: CSV, or base64 raw, zlib or gzip
// (little-endian 32-bit global ids).
#include <cstdint>
#include <string>
#include <vector>

namespace eng::tmx {

// Exactly `count` ids or false with a reason.
bool decodeTileData(const std::string& text, const std::string& encoding, const std::string& compression,
                    size_t count, std::vector<uint32_t>& out, std::string& error);

bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
// Inflates zlib or gzip data (detected from the header) into exactly `expected` bytes.
bool inflateExact(const std::vector<uint8_t>& in, size_t expected, std::vector<uint8_t>& out);

}  // namespace eng::tmx
