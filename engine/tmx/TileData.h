#pragma once
// Decoding of a TMX tile layer's <data> text: CSV, or base64 raw, zlib, gzip or zstd
// (little-endian 32-bit global ids).
#include <cstdint>
#include <string>
#include <vector>

namespace eng::tmx {

// Exactly `count` ids or false with a reason.
bool decodeTileData(const std::string& text, const std::string& encoding, const std::string& compression,
                    size_t count, std::vector<uint32_t>& out, std::string& error);

}  // namespace eng::tmx
