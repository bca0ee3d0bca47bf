#include "app/AppDelegate.h"

#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/Analytics.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/GameContext.h"
#include "app/PlatformInterface.h"
#include "app/UIObserver.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "data/DataCenter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "gui/GamePauseLayer.h"
#include "battle/BattleScene.h"
#include "items/BagMgr.h"
#include "progress/AchievementManager.h"
#include "plot/PlotLayer.h"
#include "plot/PlotManager.h"
#include "progress/GuideManager.h"
#include "progress/QuestManager.h"
#include "resource/ConfigTables.h"
#include "resource/PackageLoader.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

// The length is repeated in the header. Keep it equal to the number of names: a missing one would
// leave a null pointer, which cannot become a std::string at launch.
const char* const AppDelegate::SEARCH_PATHS[18] = {
    "map",   "ui",    "uicfg", "data",         "player",       "effect",    "shader",  "mob",  "frame",
    "fonts", "sound", "sound/common", "sound/effect", "sound/ui", "reactor", "spine", "icon", "particles"};

AppDelegate::~AppDelegate() {
    DataCenter::instance().flush(false);
    DataCenter::instance().sync();
    // The scenes and panels go while the managers their teardown reaches still live.
    GameContext::reset();
}

void AppDelegate::setUpScreen(const eng::Size& frameSize) {
    auto& director = eng::Director::instance();
    // For example, 1280x720 gives 1.78 and fixes the height, 960x640 gives 1.5 and fixes the
    // width, and 800x480 lands on the limit and counts as wide.
    const bool wide = isWide(frameSize);
    director.setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT,
                                     wide ? eng::ResolutionPolicy::FixedHeight : eng::ResolutionPolicy::FixedWidth);
    director.setContentScaleFactor(1.f);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    eng::rand48().seed48(static_cast<long>(getLocalTime()));
    // Takes the same flag that chose the resolution policy, so the logical frame and the policy
    // agree.
    VisibleRect::init(wide);
}

bool AppDelegate::applicationDidFinishLaunching() {
    setUpScreen(eng::Director::instance().getFrameSize());

    eng::FileUtils::instance().setSearchPaths(std::vector<std::string>(std::begin(SEARCH_PATHS), std::end(SEARCH_PATHS)));
    auto& rm = ResourceManager::instance();
    rm.loadPreLoadConfig();
    PackageLoader* loader = PackageLoader::instance();
    loader->loadIconPackage();
    loadConfigTables(rm, false);
    loader->init();

    DataCenter::instance().initDB();
    UIObserver::instance().init();
    ActionCaster::instance().init();
    GameContext::init();
    BagMgr::instance().init();
    AchievementManager::instance().loadDataBaseInfo();
    QuestManager::getInstance().loadDataBaseInfo();
    GuideManager::instance().init();
    PlotManager::instance().init();

    Audio::preloadBackgroundMusic(sound::MUSIC_TITLE_LOOP);
    Audio::preloadBackgroundMusic(sound::MUSIC_MAIN);
    rm.getSkeletonData(asset::SKEL_LOADING_FIGURE, 2);  // the loading view's figure
    loader->genUIPackage("Common0");
    loader->genUIPackage("talk");
    loader->genUIPackage(PlotLayer::PACKAGE);  // the story screens' frames
    analytics().setAccount(analytics().deviceId());  // the anonymous account

    GameContext::switchToWelcomeScene(0);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    auto& director = eng::Director::instance();
    director.stopAnimation();
    // The pause menu goes on the battle scene itself (during the fade into battle the running
    // scene is the transition), once, and not over a story, an overlay or a result screen.
    GamePauseLayer::open();
    Audio::pauseBackgroundMusic();
    DataCenter::updateData();
    DataCenter::instance().flush(false);
    DataCenter::instance().sync();  // a process in the background may be ended at any time
}

void AppDelegate::applicationWillEnterForeground() {
    // Only the frame loop and the music restart here. A pause menu opened on the way out is not
    // closed by this handler.
    eng::Director::instance().startAnimation();
    Audio::resumeBackgroundMusic();
}

// The host's quit request takes the bridge's way: save, then end.
void AppDelegate::applicationQuitRequested() { PlatformInterface::quit("1"); }

}  // namespace zel
