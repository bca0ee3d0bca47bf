#pragma once
// A texture: its size in pixels and, when a renderer needs them, its RGBA pixels.
// Headless the cache keeps only the size, read from the image header.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/media/Image.h"

namespace eng {

class Texture : public Ref {
public:
    // A texture of the given size without pixels (filled later by a renderer).
    static Texture* createWithSize(int width, int height);
    static Texture* createWithImage(Image image, bool keepPixels);
    ~Texture() override;

    bool init(int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }

    bool hasPixels() const { return !pixels_.empty(); }
    // RGBA, premultiplied, top row first; empty when not kept.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // Replaces the pixels (size must match); bumps the version so a renderer uploads again.
    bool setPixels(std::vector<uint8_t> rgba);
    uint64_t getVersion() const { return version_; }
    bool hasPremultipliedAlpha() const { return true; }

    // The full path it was loaded from ("" for generated textures).
    const std::string& getPath() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }

    // A renderer's own handle for the texture (for example a GL texture name).
    uintptr_t getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(uintptr_t h) { backendHandle_ = h; }
    // Called for every texture with a backend handle when it is destroyed (a plain function,
    // so it stays valid while caches are torn down at exit).
    using DestroyHook = void (*)(Texture*);
    static void setDestroyHook(DestroyHook hook);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    std::string path_;
    uintptr_t backendHandle_ = 0;
};

}  // namespace eng
