#pragma once
// Runs the frames: owns the root scheduler, the event dispatcher and the running scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { FixedHeight, FixedWidth };

class Director {
public:
    static Director& instance();
    void reset();  // fresh state for tests: no scene, new root scheduler and dispatcher, default sizes

    void setFrameSize(const Size& s) { frameSize_ = s; }
    Size getFrameSize() const { return frameSize_; }
    // FixedHeight keeps the design height (visible width = frame w * h / frame h);
    // FixedWidth keeps the design width (visible height = frame h * w / frame w).
    void setDesignResolutionSize(float w, float h, ResolutionPolicy p);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    float getFrameToDesignScale() const;  // design points per frame pixel
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double s) { animationInterval_ = s; }
    double getAnimationInterval() const { return animationInterval_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

    // Scene changes take effect at the frame boundary.
    Scene* getRunningScene() const;  // during a fade transition: the incoming scene
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceSceneWithFade(Scene* scene, float duration, const Color3B& color = Color3B::BLACK);
    void pushScene(Scene* scene);
    void popScene();  // popping the last scene ends the director
    size_t sceneStackSize() const { return stack_.size(); }
    bool isInTransition() const { return transition_.active; }
    void end();
    bool isEnded() const { return ended_; }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setRenderer(Renderer* r) { renderer_ = r; }  // null: headless
    Renderer* getRenderer() const { return renderer_; }

    // One frame: drain TaskQueue::main() -> root scheduler update(dt) (unless animation stopped)
    // -> apply the pending scene change -> draw -> drain the autorelease pool.
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return totalFrames_; }

private:
    Director();
    struct Transition {
        bool active = false;
        RefPtr<Scene> out, in;
        float duration = 0.f, elapsed = 0.f;
        Color3B color;
    };

    void applyPendingScene();
    void switchTo(Scene* next, bool fade, float duration, const Color3B& color);
    void finishTransition();
    void exitScene(Scene* s, bool cleanupIt);
    void draw();

    Size frameSize_{800.f, 480.f};
    Size designSize_{800.f, 480.f};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    float contentScale_ = 1.f;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;

    RefPtr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    RefPtr<Scene> running_;
    std::vector<RefPtr<Scene>> stack_;
    bool pending_ = false;
    RefPtr<Scene> next_;
    bool nextFade_ = false;
    float nextFadeDuration_ = 0.f;
    Color3B nextFadeColor_;
    Transition transition_;
    bool ended_ = false, endPending_ = false;
    bool animating_ = true;
    Renderer* renderer_ = nullptr;
    uint64_t totalFrames_ = 0;
};

}  // namespace eng
