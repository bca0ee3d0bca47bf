#pragma once
// The resource loader: builds skeletons into the cache of ResourceManager, synchronously or
// with their textures fetched asynchronously, and prepares one battle while the loading view
// is shown, one item per frame (loadUpdate), so the view keeps animating.
//
// Each load has a generation: texture completions of an earlier load are ignored, so they
// cannot upset the counts of the current one. A load asked for while one runs joins it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "resource/LoaderData.h"

namespace eng { class Texture; }
namespace eng::skel { class Atlas; }

namespace zel {

class PackageLoader : public eng::Ref {
public:
    enum State { STATE_IDLE = 0, STATE_LOADING = 1, STATE_FINISHED = 2 };
    using Handler = std::function<void(int, float, const std::string&)>;
    // Requests a texture file; done runs later on the main thread, with null on failure.
    using TextureRequest = std::function<void(const std::string& file, std::function<void(eng::Texture*)> done)>;

    static PackageLoader* instance();
    ~PackageLoader() override;

    // Start-up, after every table is read: idle, no load, no handlers; loadUpdate every frame
    // on the director's scheduler.
    void init();
    // Back to a new process's state (tests); unscheduled.
    void reset();

    void loadIconPackage();
    void loadDataPackage() {}
    void loadUICfgPackage() {}
    void loadPlayerPackage() {}
    // The sprite frames of name ".plist".
    void genUIPackage(const std::string& name);

    // Asks the game context for the loading view, which later calls startRealLoad.
    void startLoad(int type, int level);
    void startRealLoad(int type, int level);
    // A new empty load. Nothing calls it.
    void start();
    // Collects what the level needs into the current load.
    void preLoad(int level);

    // Builds the skeletons of the current load's enemies at once (they stay listed; the load's
    // steps then find them built).
    void buildMobSkeletons();
    // Synchronous builds into the cache.
    void genSkelPackage(const std::string& name, int skin);
    void genSkelDataBySkinId(const std::string& name, int skin);
    // Asynchronous builds: textures first, the parse once they have arrived.
    void genSkelPackageThread(const std::string& name, int skin);
    void genSkelDataBySkinIdThread(const std::string& name, int skin);
    // Builds the atlas and parses the skeleton on the calling thread (its textures have arrived).
    void genLoadedSkelDataBySkinId(const std::string& name, int skin);
    // Stores the parsed skeleton under key, collects its projectiles and counts the load down.
    void loadSkeletonThread(std::shared_ptr<eng::skel::Atlas> atlas, const std::string& jsonFile,
                            const std::string& key);
    void loadImgCallBack(eng::Texture* texture, const std::string& name, int skin);
    void genSkelProjectileLoader(const std::string& key);
    void getEffectByProjectile(int id);
    // Skin regions replace the base regions of the same names.
    static void copyRegion(eng::skel::Atlas& atlas, const eng::skel::Atlas& skinAtlas);

    void setLoadUpdateHandler(Handler handler) { updateHandler_ = std::move(handler); }
    void setLoadFinishHandler(Handler handler) { finishHandler_ = std::move(handler); }

    // The preload lists: 2 enemy skeletons, 1 effects, 5 reactors into the current load;
    // 3 sprite sheets. Nothing calls preLoad() or loadUIPackage().
    void preLoad();
    void loadMobPackage();
    void loadEffectPackage();
    void loadReactorPackage();
    void loadUIPackage();
    // The atlas of a packed ".zel" archive. The archive format is not defined: always null.
    std::shared_ptr<eng::skel::Atlas> loadAtlasBinary(const std::string& name);

    // One step of the load (every frame).
    void loadUpdate();

    int getState() const { return state_; }
    LoaderData* getLoaderData() const { return loaderData_.get(); }
    int getPendingCount() const { return pendingCount_; }
    const std::map<std::string, int>& getPendingTextures() const { return pendingTextures_; }
    bool isLevelCollected(int level) const { return loadedLevels_.count(level) != 0; }
    bool isCommonQueued() const { return commonQueued_; }
    unsigned getGeneration() const { return generation_; }
    // The texture requests (the engine's asynchronous image loader by default).
    void setTextureRequest(TextureRequest request);

private:
    PackageLoader();
    void newLoad();
    void build(const std::string& name, int skin);
    void requestTexture(const std::string& file, const std::string& name, int skin);

    int state_ = STATE_IDLE;
    eng::RefPtr<LoaderData> loaderData_;
    std::map<std::string, int> pendingTextures_;
    int pendingCount_ = 0;
    std::map<int, bool> loadedLevels_;
    bool commonQueued_ = false;
    unsigned generation_ = 0;
    Handler updateHandler_;
    Handler finishHandler_;
    TextureRequest textureRequest_;
    bool scheduled_ = false;
};

}  // namespace zel
