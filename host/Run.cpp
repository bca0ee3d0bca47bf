// The desktop host's run: creates the view, hands control to the game's application object,
// runs fixed-step frames and delivers the touches and life-cycle events of an input script.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include "Run.h"
#include "Script.h"
#include "app/AppEntry.h"
#include "app/GameContext.h"
#include "app/PlatformInterface.h"
#include "app/ScreenGallery.h"
#include "data/DataCenter.h"
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutCheck.h"
#include "battle/BattleScene.h"
#include "resource/AssetCheck.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"

#include "engine/app/Desktop.h"
#include "engine/audio/Audio.h"
#include "engine/media/TextureCache.h"

namespace {

// The desktop's side of the calls the game makes to its host: each is answered the way the
// phone's host answers, through the bridge's natives.
class DesktopPlatformHost : public zel::PlatformHost {
public:
    explicit DesktopPlatformHost(std::string deviceId) : deviceId_(std::move(deviceId)) {}
    void quitGame() override { zel::PlatformInterface::postQuitInfo("1"); }
    void logRemote(const std::string& text, int level) override { std::cerr << "remote " << level << ": " << text << "\n"; }
    void getDeviceId() override {
        if (!deviceId_.empty()) zel::PlatformInterface::postReturnInfo(deviceId_.c_str());
    }
    void getMusicEnabled() override { zel::PlatformInterface::postSoundInfo("1"); }

private:
    std::string deviceId_;
};

// The file every content pack has: a folder without it holds no pack.
constexpr const char* kPackMark = "data/preLoad.json";

// The backends' module: beside the host's executable.
std::string desktopModulePath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : exe.parent_path()) / "libzelzorv_desktop.so";
}

int fail(const std::string& message) {
    std::cerr << "zelzorv: " << message << "\n";
    return 1;
}

// Set by SIGINT and SIGTERM: the run ends as on the host's quit request.
volatile std::sig_atomic_t g_quitSignal = 0;
extern "C" void onQuitSignal(int) { g_quitSignal = 1; }

// The host's quit request: the game saves and ends.
void requestQuit(eng::Application* app, bool& quit) {
    if (app) app->applicationQuitRequested();
    quit = true;
}

// A shot line: asks the window for the picture of the frame about to be drawn.
using Shoot = std::function<void(const host::ScriptEvent&)>;

// A layout line: the faults of the running scene, one a line, then their count.
void printLayout(const std::string& name) {
    auto& director = eng::Director::instance();
    const auto faults = eng::ui::checkLayout(director.getRunningScene(), director.getVisibleSize());
    for (const auto& f : faults) std::printf("layout %s: %s\n", name.c_str(), f.c_str());
    std::printf("layout %s: %zu faults\n", name.c_str(), faults.size());
}

void deliver(const host::ScriptEvent& ev, eng::Application* app, bool& quit, std::vector<host::ScriptEvent>& later,
             const Shoot& shoot, int& status) {
    using K = host::ScriptEvent::Kind;
    auto* dispatcher = eng::Director::instance().getEventDispatcher();
    const eng::Vec2 p(ev.x, ev.y);
    switch (ev.kind) {
        case K::Down: dispatcher->touchBegan(ev.finger, p); break;
        case K::Move: dispatcher->touchMoved(ev.finger, p); break;
        case K::Up: dispatcher->touchEnded(ev.finger, p); break;
        case K::Tap: {
            dispatcher->touchBegan(ev.finger, p);
            host::ScriptEvent up = ev;
            up.kind = K::Up;
            up.frame = ev.frame + 1;
            later.push_back(up);
            break;
        }
        case K::Cancel: dispatcher->touchCancelled(ev.finger); break;
        case K::Background:
            if (app) app->applicationDidEnterBackground();
            break;
        case K::Foreground:
            if (app) app->applicationWillEnterForeground();
            break;
        case K::Quit: requestQuit(app, quit); break;
        case K::Shot:
            if (shoot) shoot(ev);
            break;
        case K::Event: dispatcher->dispatchCustomEvent(ev.name); break;
        case K::Screen: {
            std::string why;
            if (!zel::gallery::openScreen(ev.name, why)) {
                std::cerr << "zelzorv: line " << ev.line << ": screen " << ev.name << ": " << why << "\n";
                status = 1;
            }
            break;
        }
        case K::Layout: printLayout(ev.name); break;
    }
}

}  // namespace

int host::run(const Options& opt, const FrameHook& hook) {
    std::string error;
    std::vector<host::ScriptEvent> script;
    if (!opt.script.empty()) {
        std::string text;
        if (!host::readScriptFile(opt.script, text, error)) return fail(error);
        if (!host::parseScript(text, script, error)) return fail("script " + host::escaped(opt.script) + ": " + error);
    }

    auto& files = eng::FileUtils::instance();
    const std::string assets = opt.assets.empty() ? ZEL_DEFAULT_ASSETS : opt.assets;
    if (std::error_code ec; !std::filesystem::is_regular_file(assets + "/" + kPackMark, ec))
        return fail("--assets " + assets + ": no content pack in this folder (it has no " + kPackMark + ")");
    files.setRoot(assets);
    if (opt.checkAssets) {
        const int rc = zel::checkAssets(std::cout);
        eng::AutoreleasePool::instance().drain();  // no frame ran to drain what the readers made
        return rc;
    }
    files.setWritableDir(opt.data);

    eng::ManualClock manualClock(opt.clock.value_or(0));
    if (opt.clock) eng::setClock(&manualClock);
    eng::seedAll(opt.seed.value_or(static_cast<uint32_t>(eng::clock().unixSeconds())));

    auto& director = eng::Director::instance();
    const eng::Size frameSize(static_cast<float>(opt.width), static_cast<float>(opt.height));
    director.setFrameSize(frameSize);
    director.setAnimationInterval(opt.dt);

    // The host's own quit signals, installed before the window so that SDL leaves them alone.
    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);

    // A window and a sound device when a display is there and not refused; the backends'
    // module is loaded only then.
    std::unique_ptr<eng::Desktop> window;
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!opt.headless && display) {
        std::string why;
        window = eng::openDesktop(desktopModulePath(), frameSize, "ZelZorv", &why);
        if (!window) std::cerr << "zelzorv: no window (" << why << "); running headless\n";
    }
    if (window) {
        director.setRenderer(window->renderer());
        eng::TextureCache::instance().setKeepPixels(true);  // the renderer uploads them
        if (auto sound = window->openAudio()) eng::setAudio(std::move(sound));
    }

    // A shot is a picture of the window: without one the script is refused.
    for (const auto& ev : script) {
        if (ev.kind == host::ScriptEvent::Kind::Shot && !window)
            return fail("script " + host::escaped(opt.script) + ": line " + std::to_string(ev.line) +
                        ": 'shot' needs a window; a headless run draws no picture");
    }
    int status = 0;
    Shoot shoot;
    if (window) {
        shoot = [&window, &status](const host::ScriptEvent& ev) {
            window->shootNextFrame(ev.file, [&status](const std::string& path, const std::string& why) {
                if (why.empty()) return;
                std::cerr << "zelzorv: shot " << path << ": " << why << "\n";
                status = 1;
            });
        };
    }

    DesktopPlatformHost platformHost(opt.deviceId);
    zel::PlatformInterface::setHost(&platformHost);

    std::unique_ptr<eng::Application> app(zel_create_application());
    if (app) {
        app->applicationDidFinishLaunching();
    } else {
        director.runWithScene(eng::Scene::create());
    }
    // As the Java host does: the device id arrives through ReturnInfo, run in the first frame.
    platformHost.getDeviceId();
    // A level the tables cannot build is refused before anything runs.
    bool refused = false;
    if (opt.level && app && !zel::BattleScene::canCreate(*opt.level)) {
        const bool known = zel::ResourceManager::instance().getLevelData(*opt.level) != nullptr;
        fail("--level " + std::to_string(*opt.level) +
             (known ? ": the level tables cannot build this level (see the error lines above)"
                    : ": level.json has no level of this id"));
        refused = true;
        status = 1;
    }
    // As the developer panel's level entry: free entry for this one request, no loading view.
    if (opt.level && app && !refused) {
        const int wasFree = zel::option::dgnFree;
        zel::option::dgnFree = 1;
        if (!zel::GameContext::charInfo) zel::GameContext::initSelectedChar(0);  // as the title's start does
        zel::GameContext::switchToBattleScene(*opt.level, false);
        zel::option::dgnFree = wasFree;
    }

    const float dt = static_cast<float>(opt.dt);
    long frame = 0;
    size_t next = 0;
    std::vector<host::ScriptEvent> pending;
    bool quit = false;
    // A window's frames keep to the time step even when the swap does not wait for the display.
    using Steady = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(opt.dt));
    Steady::time_point due = Steady::now();
    while (!refused && !quit && !director.isEnded() && (!opt.frames || frame < *opt.frames)) {
        if (g_quitSignal) {
            requestQuit(app.get(), quit);
            break;
        }
        std::vector<host::ScriptEvent> later;
        for (auto& ev : pending) {
            if (ev.frame == frame) deliver(ev, app.get(), quit, later, shoot, status);
        }
        std::erase_if(pending, [&](const host::ScriptEvent& ev) { return ev.frame <= frame; });
        while (next < script.size() && script[next].frame <= frame)
            deliver(script[next++], app.get(), quit, later, shoot, status);
        if (!quit && hook) {
            std::vector<host::ScriptEvent> played;
            const bool goOn = hook(frame, played);
            for (const auto& ev : played) deliver(ev, app.get(), quit, later, shoot, status);
            if (!goOn) requestQuit(app.get(), quit);
        }
        pending.insert(pending.end(), later.begin(), later.end());
        if (quit) break;
        if (window && !window->pumpEvents()) {
            // Closing the window is the player quitting.
            requestQuit(app.get(), quit);
            break;
        }
        director.mainLoop(dt);
        manualClock.advanceSeconds(opt.dt);
        ++frame;
        if (window) {
            due += step;
            const auto now = Steady::now();
            if (now < due) std::this_thread::sleep_until(due);
            else if (now - due > 4 * step) due = now;  // far behind (a stall): no rush to catch up
        }
    }

    const eng::Scene* running = director.getRunningScene();
    const std::string name = running && !running->getName().empty() ? running->getName() : "-";
    if (!refused) std::printf("ran %ld frames, scene %s\n", frame, name.c_str());
    app.reset();
    if (zel::DataCenter& dc = zel::DataCenter::instance(); dc.lastFlushFailed() || !dc.canSave()) {
        std::fprintf(stderr, "zelzorv: the save could not be written: %s\n", dc.saveFailure().c_str());
        status = 1;
    }
    zel::PlatformInterface::setHost(nullptr);
    director.reset();
    // What the last frame made and handed to the pool (actions a quit cut short, the launch's
    // objects when no frame ran) is released as a frame's end would.
    eng::AutoreleasePool::instance().drain();
    director.setRenderer(nullptr);
    eng::setAudio(nullptr);
    window.reset();
    return status;
}
