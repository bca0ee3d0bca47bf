/*
 * Drives each frame and keeps a stack of scenes whose top is the one meant to run. Requests such
 * as push, replace and pop only edit the stack and record next_; mainLoop applies the last
 * recorded one after the scheduler has updated, so a scene is not swapped out under its own
 * scheduled callbacks. A switch exits the old scene and enters the new one at once, or starts a
 * fade in which both stay alive until finishTransition settles them. An end request takes
 * precedence over a recorded switch.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
RefPtr<Scheduler> newScheduler() {
    RefPtr<Scheduler> s(new Scheduler());
    s->release();  // the handle holds the only reference
    return s;
}
}  // namespace

// Never destroyed: nodes released during exit still reach it.
Director& Director::instance() {
    static Director* d = new Director();
    return *d;
}

Director::Director() : scheduler_(newScheduler()), dispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::reset() {
    if (transition_.active) exitScene(transition_.out.get(), true);
    transition_ = Transition{};
    if (running_) exitScene(running_.get(), true);
    running_.reset();
    next_.reset();
    stack_.clear();
    pending_ = ended_ = endPending_ = false;
    scheduler_ = newScheduler();
    dispatcher_ = std::make_unique<EventDispatcher>();
    frameSize_ = designSize_ = {800.f, 480.f};
    policy_ = ResolutionPolicy::FixedHeight;
    contentScale_ = 1.f;
    displayStats_ = false;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    renderer_ = nullptr;
    totalFrames_ = 0;
}

// ---- sizes ----

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy p) {
    if (w <= 0.f || h <= 0.f) { ENG_ERROR_LINE(); return; }
    designSize_ = {w, h};
    policy_ = p;
}

Size Director::getVisibleSize() const {
    if (frameSize_.width <= 0.f || frameSize_.height <= 0.f) return designSize_;
    if (policy_ == ResolutionPolicy::FixedHeight)
        return {frameSize_.width * designSize_.height / frameSize_.height, designSize_.height};
    return {designSize_.width, frameSize_.height * designSize_.width / frameSize_.width};
}

float Director::getFrameToDesignScale() const {
    return frameSize_.height > 0.f ? getVisibleSize().height / frameSize_.height : 1.f;
}

ActionManager* Director::getActionManager() const { return scheduler_->getActionManager(); }

// ---- scenes ----

Scene* Director::getRunningScene() const { return running_.get(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) { ENG_ERROR_LINE(); return; }
    if (!stack_.empty()) { ENG_ERROR_LINE(); replaceScene(scene); return; }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) { ENG_ERROR_LINE(); return; }
    if (stack_.empty()) { pushScene(scene); return; }
    stack_.back() = scene;
    pending_ = true;
    next_ = scene;
    nextFade_ = false;
}

void Director::replaceSceneWithFade(Scene* scene, float duration, const Color3B& color) {
    replaceScene(scene);
    if (!scene) return;
    // Set after replaceScene, which clears nextFade_. A duration of zero or less means a plain
    // switch, which keeps draw from dividing by a zero half.
    nextFade_ = duration > 0.f;
    nextFadeDuration_ = duration;
    nextFadeColor_ = color;
}

void Director::pushScene(Scene* scene) {
    if (!scene) { ENG_ERROR_LINE(); return; }
    stack_.emplace_back(scene);
    pending_ = true;
    next_ = scene;
    nextFade_ = false;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) { end(); return; }
    pending_ = true;
    next_ = stack_.back();
    nextFade_ = false;
}

void Director::end() {
    ended_ = true;
    // One-shot request consumed by applyPendingScene, while ended_ stays true until reset().
    endPending_ = true;
}

// A scene that leaves the stack is cleaned up; one that stays (covered by a push) is only exited.
void Director::exitScene(Scene* s, bool cleanupIt) {
    if (!s) return;
    RefPtr<Scene> keep(s);
    if (s->isRunning()) {
        s->onExitTransitionDidStart();
        s->onExit();
    }
    if (cleanupIt) s->cleanup();
}

void Director::applyPendingScene() {
    if (endPending_) {
        endPending_ = pending_ = false;
        next_.reset();
        if (transition_.active) finishTransition();
        exitScene(running_.get(), true);
        running_.reset();
        stack_.clear();
        return;
    }
    if (!pending_) return;
    // Cleared before any callback runs, so a scene change requested from onEnter or onExit is kept
    // for the next frame instead of being lost.
    pending_ = false;
    RefPtr<Scene> next = std::move(next_);
    next_.reset();
    // An unfinished fade is settled first, so at most one transition exists and its outgoing scene
    // still gets its exit.
    if (transition_.active) finishTransition();
    if (next == running_.get()) return;
    switchTo(next.get(), nextFade_, nextFadeDuration_, nextFadeColor_);
}

void Director::switchTo(Scene* next, bool fade, float duration, const Color3B& color) {
    RefPtr<Scene> old = running_;
    const bool oldStays =
        old && std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s.get() == old.get(); });
    if (fade && old) {
        // The outgoing scene keeps running (and is drawn) for the first half.
        old->onExitTransitionDidStart();
        // running_ changes before onEnter, so code called from there already sees the incoming
        // scene through getRunningScene().
        running_ = next;
        next->onEnter();
        transition_ = Transition{true, old, next, duration, 0.f, color};
        return;
    }
    if (old) exitScene(old.get(), !oldStays);
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
    // Moved to a local first: the callbacks then see no active transition, and t keeps both scenes
    // alive until they return.
    Transition t = std::move(transition_);
    transition_ = Transition{};
    const bool outStays = std::any_of(stack_.begin(), stack_.end(),
                                      [&](const RefPtr<Scene>& s) { return s.get() == t.out.get(); });
    if (t.out && t.out->isRunning()) t.out->onExit();
    if (t.out && !outStays) t.out->cleanup();
    if (t.in && t.in->isRunning()) t.in->onEnterTransitionDidFinish();
}

// ---- the frame ----

void Director::mainLoop(float dt) {
    TaskQueue::main().drain();
    if (animating_) {
        // Keeps the scheduler alive if a callback calls reset(), which replaces scheduler_.
        RefPtr<Scheduler> root = scheduler_;
        root->update(dt);
        if (transition_.active) {
            // The fade follows the root time scale: at 0.5, a fade of 1 second takes 2 seconds.
            transition_.elapsed += dt * root->getTimeScale();
            if (transition_.elapsed >= transition_.duration) finishTransition();
        }
    }
    applyPendingScene();
    if (animating_ && renderer_) draw();
    AutoreleasePool::instance().drain();
    if (animating_) ++totalFrames_;
}

void Director::draw() {
    const Size visible = getVisibleSize();
    renderer_->beginFrame(visible);
    const bool firstHalf = transition_.active && transition_.elapsed < transition_.duration * 0.5f;
    if (Scene* shown = firstHalf ? transition_.out.get() : running_.get())
        shown->visit(renderer_, AffineTransform::IDENTITY, 255);
    if (transition_.active) {
        const float half = transition_.duration * 0.5f;
        // k rises to 1 at the midpoint and falls back: with a duration of 1, elapsed 0.25 and 0.75
        // both give 0.5, so alpha 127. Full cover at 0.5 hides the change from the outgoing to the
        // running scene.
        float k = firstHalf ? transition_.elapsed / half : 1.f - (transition_.elapsed - half) / half;
        k = std::clamp(k, 0.f, 1.f);
        renderer_->drawSolidRect(AffineTransform::IDENTITY, visible,
                                 Color4B(transition_.color, static_cast<uint8_t>(k * 255.f)));
    }
    renderer_->endFrame();
}

}  // namespace eng
