#pragma once
// Frame animations: a list of sprite frames with delays (in units of the delay per unit),
// a loop count and whether the sprite gets its original frame back at the end; a cache of
// named animations; and the Animate action that plays one on a sprite.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/media/SpriteFrame.h"
#include "engine/scene/Action.h"

namespace eng {

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    bool init(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_ = 1.f;
};

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    // One unit of delay, or as many units as given.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);
    // From the frame cache; a missing frame is left out after the cache's error line.
    void addSpriteFrameWithName(const std::string& frameName);
    // A texture file, whole.
    void addSpriteFrameWithFile(const std::string& file);

    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const { return totalUnits_; }
    // One loop.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }
    void setLoops(unsigned n) { loops_ = n; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame_ = r; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    Animation* clone() const;

private:
    std::vector<RefPtr<AnimationFrame>> frames_;
    float delayPerUnit_ = 0.f;
    float totalUnits_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class AnimationCache {
public:
    static AnimationCache& instance();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;  // null when absent
    void removeAnimation(const std::string& name);
    void removeAll() { animations_.clear(); }

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

// Plays an animation on its target, which must be a Sprite (another node is left alone).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }
    int getCurrentFrameIndex() const { return currentFrame_; }

private:
    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // start of each frame within one loop, 0..1
    RefPtr<SpriteFrame> originalFrame_;
    int currentFrame_ = -1;
    unsigned executedLoops_ = 0;
};

}  // namespace eng
