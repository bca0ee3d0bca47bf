#pragma once
// The process-wide texture cache, keyed by full path. Synchronous loads on the main thread;
// asynchronous loads decode on one worker thread and complete on the main thread through
// TaskQueue::main(), delivering null on failure.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/media/Texture.h"

namespace eng {

class TextureCache {
public:
    using Callback = std::function<void(Texture*)>;

    static TextureCache& instance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Resolves the name through FileUtils; null and an error line when missing or not a PNG.
    Texture* addImage(const std::string& name);
    // The same for a path already resolved (sheets name their texture beside themselves).
    Texture* addImageAtPath(const std::string& fullPath);
    // The callback runs on the main thread during a later TaskQueue::main().drain(), also when cached.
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

    // Blocks until every asynchronous request made so far has posted its completion.
    void waitForAsync();

private:
    TextureCache();
    struct Job {
        std::string path;
        Callback callback;
    };
    std::string keyFor(const std::string& name) const;
    void workerLoop();

    std::map<std::string, RefPtr<Texture>> textures_;
    bool keepPixels_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace eng
