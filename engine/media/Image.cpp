/*
 * Reads and writes PNG files through libpng's simplified API. Decoding first checks the header
 * with readPngSize, so that a bad signature or size is refused before pixel memory is reserved,
 * and then premultiplies the pixels. The versions that take a path load the bytes and pass them
 * on. The decoders and the writer give a reason in error when the caller passes a string.
 */
#include "engine/media/Image.h"

#include <png.h>

#include <cstring>
#include <fstream>

#include "engine/core/FileUtils.h"

namespace eng {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Keeps width * height * 4 at 2^30 or less, which still fits an int.
constexpr int kMaxSide = 16384;

uint32_t be32(const uint8_t* p) {
    // Widened before the shift, because a byte of 0x80 or more moved up 24 bits would not fit an
    // int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

bool readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
    // signature (8), chunk length (4), "IHDR" (4), width (4), height (4)
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = be32(data + 16), h = be32(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool readPngSizeAt(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    uint8_t head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    return readPngSize(head, sizeof head, width, height);
}

std::optional<Image> decodePng(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    int w = 0, h = 0;
    if (!readPngSize(data, size, w, h)) return fail("not a PNG file");
    png_image img;
    // libpng requires the struct zeroed and the version set before the first call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return fail(img.message);
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string why = img.message;
        png_image_free(&img);
        return fail(why);
    }
    // Rounds to nearest: 200 at alpha 128 becomes (25600 + 127) / 255 = 100. Alpha itself stays.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const unsigned a = out.rgba[i + 3];
        for (int c = 0; c < 3; ++c) out.rgba[i + c] = uint8_t((out.rgba[i + c] * a + 127) / 255);
    }
    return out;
}

std::optional<Image> decodePngAt(const std::string& path, std::string* error) {
    auto text = FileUtils::readTextAt(path);
    if (!text) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    return decodePng(reinterpret_cast<const uint8_t*>(text->data()), text->size(), error);
}

bool writePngAt(const std::string& path, const Image& image, std::string* error) {
    // libpng reads width * height * 4 bytes without knowing the vector's length, so the size must
    // match exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        if (error) *error = "no image to write";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        if (error) *error = img.message[0] ? std::string(img.message) : "cannot write " + path;
        png_image_free(&img);
        return false;
    }
    return true;
}

}  // namespace eng
