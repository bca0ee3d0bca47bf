#pragma once
// PNG files: the size from the header alone, or the whole image decoded to RGBA.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, premultiplied alpha, top row first
};

// Width and height from the signature and IHDR chunk; false when the bytes are not a PNG.
bool readPngSize(const uint8_t* data, size_t size, int& width, int& height);
// Same, reading only the first bytes of a file.
bool readPngSizeAt(const std::string& path, int& width, int& height);
// Full decode with libpng; nullopt (and the reason in error) when the data is broken.
std::optional<Image> decodePng(const uint8_t* data, size_t size, std::string* error = nullptr);
std::optional<Image> decodePngAt(const std::string& path, std::string* error = nullptr);
// Writes an opaque or straight-alpha RGBA image (top row first) as a PNG file; false (and the
// reason in error) when it cannot.
bool writePngAt(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace eng
