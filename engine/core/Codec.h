#pragma once
// The byte codecs of the file readers: base64 text and zlib, gzip or zstd compressed data.
// Each refuses bad input as a whole (false and a reason), never returns a part of it; the
// caller reports the reason with the name of its file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::codec {

// Standard base64. Whitespace is skipped; "=" padding is optional but, when present, must
// complete the last group and end the text.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& error);

// zlib or gzip data (told apart by its header), inflated to at most `maxSize` bytes. Refused
// when corrupt, truncated, followed by other bytes, or larger than `maxSize`.
bool inflate(std::span<const uint8_t> in, size_t maxSize, std::vector<uint8_t>& out, std::string& error);

// One or more zstd frames, decompressed to at most `maxSize` bytes; refused as inflate.
bool decompressZstd(std::span<const uint8_t> in, size_t maxSize, std::vector<uint8_t>& out, std::string& error);

}  // namespace eng::codec
