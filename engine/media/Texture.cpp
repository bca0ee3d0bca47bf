/*
 * Creates textures, checks the size of replacement pixels and calls the renderer's hook when a
 * texture with a backend handle is destroyed.
 */
#include "engine/media/Texture.h"

namespace eng {

namespace {
Texture::DestroyHook destroyHook = nullptr;
}  // namespace

void Texture::setDestroyHook(DestroyHook hook) { destroyHook = hook; }

Texture::~Texture() {
    if (backendHandle_ && destroyHook) destroyHook(this);
}

bool Texture::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    return true;
}

Texture* Texture::createWithSize(int width, int height) { return createWith<Texture>(width, height); }

Texture* Texture::createWithImage(Image image, bool keepPixels) {
    Texture* t = createWithSize(image.width, image.height);
    if (t && keepPixels) t->pixels_ = std::move(image.rgba);
    return t;
}

bool Texture::setPixels(std::vector<uint8_t> rgba) {
    // Four bytes a pixel: a 2x3 texture takes exactly 24. A mismatch leaves the old pixels and
    // version untouched.
    if (rgba.size() != size_t(width_) * size_t(height_) * 4) return false;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

}  // namespace eng
