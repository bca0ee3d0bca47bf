/*
 * Keeps one texture per normalised path and loads it either at once or through a worker thread. An
 * asynchronous request queues a job for the worker and a completion on the main task queue; the
 * worker only decodes, and the completion creates and stores the texture. The texture map
 * therefore needs no lock, while the mutex guards the job queue and the busy and stop flags.
 * Removing an entry drops just the cache's reference, so a texture held elsewhere lives on.
 */
#include "engine/media/TextureCache.h"

#include <filesystem>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"

namespace eng {

namespace {
// One key per file however it was named ("ui/./a.png" and "ui/a.png").
std::string normalised(const std::string& path) {
    return path.empty() ? path : std::filesystem::path(path).lexically_normal().string();
}
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
    // Constructed first, so the queue outlives the worker that posts to it.
    TaskQueue::main();
}

TextureCache::~TextureCache() {
    {
        // The flag is set under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. The join then keeps the members alive until the thread has
        // left them.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string TextureCache::keyFor(const std::string& name) const {
    // An exact key is accepted before any file lookup, so a cached full path is found without
    // resolving it. An unresolved name gives an empty string, which no entry uses.
    if (textures_.count(name)) return name;
    return normalised(FileUtils::instance().fullPathFor(name));
}

Texture* TextureCache::addImage(const std::string& name) {
    const std::string path = FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        ENG_ERROR("texture not found: \"%s\"", name.c_str());
        return nullptr;
    }
    return addImageAtPath(path);
}

Texture* TextureCache::addImageAtPath(const std::string& fullPath) {
    const std::string path = normalised(fullPath);
    // Looked up before the disk is touched, so a cached texture is returned even if its file has
    // gone.
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    Texture* tex = nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ENG_ERROR("texture \"%s\": missing", path.c_str());
        return nullptr;
    }
    if (keepPixels_) {
        std::string error;
        if (auto img = decodePngAt(path, &error)) tex = Texture::createWithImage(std::move(*img), true);
        else ENG_ERROR("texture \"%s\": %s", path.c_str(), error.c_str());
    } else {
        // Without kept pixels only the size is read, which avoids decoding the image.
        int w = 0, h = 0;
        if (readPngSizeAt(path, w, h)) tex = Texture::createWithSize(w, h);
        else ENG_ERROR("texture \"%s\": not a PNG file", path.c_str());
    }
    if (!tex) return nullptr;
    tex->setPath(path);
    textures_[path] = tex;
    return tex;
}

void TextureCache::addImageAsync(const std::string& name, Callback callback) {
    const std::string path = normalised(FileUtils::instance().fullPathFor(name));
    auto it = path.empty() ? textures_.end() : textures_.find(path);
    if (path.empty() || it != textures_.end()) {
        if (path.empty()) ENG_ERROR("texture not found: \"%s\"", name.c_str());
        // The completion holds its own reference, so the texture survives removal from the cache
        // before the callback runs.
        RefPtr<Texture> cached = it != textures_.end() ? it->second : RefPtr<Texture>();
        TaskQueue::main().post([callback = std::move(callback), cached] {
            if (callback) callback(cached.get());
        });
        return;
    }
    // The decoder is copied into the job, so a later setAsyncDecoder does not affect it. The
    // result is shared between the job and its completion.
    Job job{path, decoder_ ? decoder_ : Decoder(decodePngAt), std::make_shared<Decoded>(), {}};
    // The future must be taken before the job is moved into the queue, as the moved-from promise
    // no longer has one.
    TaskQueue::main().postAfter(job.done.get_future().share(),
                                [this, path, cb = std::move(callback), result = job.result] {
                                    Texture* tex = adoptDecoded(path, *result);
                                    if (cb) cb(tex);
                                });
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    // The thread starts with the first request that needs decoding and waits on the mutex until
    // this function releases it.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    wake_.notify_one();
}

Texture* TextureCache::adoptDecoded(const std::string& path, Decoded& decoded) {
    // Two requests for one file may both be decoded; the second result is dropped and both
    // callbacks get the same texture.
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();  // loaded meanwhile
    if (!decoded.image) {
        ENG_ERROR("texture \"%s\": %s", path.c_str(), decoded.error.c_str());
        return nullptr;
    }
    Texture* tex = Texture::createWithImage(std::move(*decoded.image), keepPixels_);
    if (tex) {
        tex->setPath(path);
        textures_[path] = tex;
    }
    return tex;
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Stop is tested before the queue, so shutdown does not wait for jobs that have not
        // started.
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop; otherwise waitForAsync could see an empty queue and
        // return while the last image is still decoding.
        busy_ = true;
        // Decoding runs unlocked so that new requests can be queued meanwhile.
        lock.unlock();

        job.result->image = job.decoder(job.path, &job.result->error);
        // Signalled only after the result is written, which lets the main thread read it without
        // the mutex.
        job.done.set_value();

        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

// Waits for decoding only; the callbacks still need a drain of the main queue.
void TextureCache::waitForAsync() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

void TextureCache::setAsyncDecoder(Decoder decoder) { decoder_ = std::move(decoder); }

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(keyFor(name)); }

void TextureCache::removeUnusedTextures() {
    // Sprite frames hold references to their textures, so unused frames have to be dropped first
    // for their textures to go here.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Our reference only; an object also waiting in the autorelease pool is still in use.
        if (it->second->refCount() == 1 && !AutoreleasePool::instance().contains(it->second.get()))
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
