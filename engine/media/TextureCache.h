#pragma once
// The process-wide texture cache, keyed by full path. Synchronous loads on the main thread;
// asynchronous loads decode on one worker thread and complete on the main thread through
// TaskQueue::main(), delivering null on failure. A completion runs at the first drain after
// its request (the next frame), the main thread waiting for the worker when it is late, so the
// frame it arrives at is fixed by the request alone.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"

namespace eng {

class TextureCache {
public:
    using Callback = std::function<void(Texture*)>;
    // Decodes a file on the worker thread: the image, or none with the reason in error.
    using Decoder = std::function<std::optional<Image>(const std::string& path, std::string* error)>;

    static TextureCache& instance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Resolves the name through FileUtils; null and an error line when missing or not a PNG.
    Texture* addImage(const std::string& name);
    // The same for a path already resolved (sheets name their texture beside themselves).
    Texture* addImageAtPath(const std::string& fullPath);
    // The callback runs on the main thread during the next TaskQueue::main().drain(), also when
    // cached; completions run in the order of their requests.
    void addImageAsync(const std::string& name, Callback callback);

    Texture* getTextureForKey(const std::string& name) const;  // a name or a full path
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Drops every texture nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return textures_.size(); }

    // Whether textures keep their decoded pixels (a renderer sets this); headless only sizes.
    void setKeepPixels(bool keep) { keepPixels_ = keep; }
    bool keepsPixels() const { return keepPixels_; }

    // Blocks until the worker has decoded every asynchronous request made so far.
    void waitForAsync();
    // The worker's decoder for the requests made from now on (null: the PNG decoder).
    void setAsyncDecoder(Decoder decoder);

private:
    TextureCache();
    struct Decoded {
        std::optional<Image> image;
        std::string error;
    };
    struct Job {
        std::string path;
        Decoder decoder;
        std::shared_ptr<Decoded> result;
        std::promise<void> done;
    };
    std::string keyFor(const std::string& name) const;
    // On the main thread: the texture of a finished decode, cached (null with an error line when
    // the decode failed).
    Texture* adoptDecoded(const std::string& path, Decoded& decoded);
    void workerLoop();

    std::map<std::string, RefPtr<Texture>> textures_;
    bool keepPixels_ = false;
    Decoder decoder_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace eng
