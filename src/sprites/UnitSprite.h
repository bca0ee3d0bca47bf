#pragma once
// The visual of one unit: state and skill animations, the skeleton's events turned into sprite
// events for the unit, root motion, the body box, the shadow and ring, effects, after-images
// and floating numbers.
//
// Every sprite event reaches the unit after the skeleton runtime has returned (see BaseSprite),
// so a handler may start animations, kill its unit or end the battle. The unit clears `unit`
// in its destructor (detachUnit); a sprite without a unit forwards nothing.
#include <string>
#include <vector>

#include "engine/core/RefContainers.h"
#include "resource/CombatTables.h"
#include "sprites/BaseSprite.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace zel {

class Unit;
struct SpriteEvent;

class UnitSprite : public BaseSprite {
public:
    enum ShadowType { SHADOW_ONLY = 0, SHADOW_RING = 1, SHADOW_RED_RING = 2, SHADOW_GREEN_RING = 3 };

    static UnitSprite* createWithData(SkeletonDataPtr data, float scale, Unit* unit);
    static UnitSprite* createWithName(const std::string& name, int skin, float scale, Unit* unit);

    explicit UnitSprite(Unit* unit = nullptr);
    ~UnitSprite() override;

    using BaseSprite::init;
    bool init(const std::string& name, int skin, float scale) override;
    void setupMainUnit() override;
    void initShadow(int type);
    // The unit is going: nothing more is forwarded to it.
    void detachUnit() { unit = nullptr; }
    Unit* getUnit() const { return unit; }

    virtual void setFacing(int f);
    void setDepth(float depth) override;
    void updateShadow(float x, float height, float depth);
    eng::Node* getShadowNode() const { return shadowNode.get(); }
    eng::skel::SkeletonAnimation* getRing() const { return ring; }

    // Animations.
    void playStateAnimation(const std::string& name, int loop);
    void playSkillAnimation(const SkillData* skill);
    void switchAnimation();
    void playAnimationStart(const SkillAnimationData::AnimationData* action);
    void playCurrAniEff();
    const SkillAnimationData::AnimationData* getCurrentAction() const { return currentAction; }
    bool isPlayingSkill() const { return isSkillAnim; }
    int getSkillId() const { return skillId; }
    const std::string& getStateAnimName() const { return animName; }

    void eventStartListener(int track) override;
    void eventEndListener(int track) override;
    void eventCompleteListener(int track, int loopCount) override;
    void eventCustomListener(int track, const eng::skel::SkeletonEvent& event) override;

    // Root motion through the bone "root".
    void lockRootBone();
    void resetRootBone();
    void freeRootBone();
    eng::Vec2 getDeltaRootPos() const;

    void getBodyBox(Rect2D& rect) const;

    // Effects.
    void playEffect(SkeletonDataPtr data, const std::string& animationName, bool behind);
    void playEffect(const std::string& skeletonName, const std::string& animationName, bool behind);
    void playTrigEffect(const std::string& skeletonName, const std::string& animationName, float scale,
                        float rotation);
    // A hit spark plays its animation HIT_ANIM_NAME once.
    static constexpr const char* HIT_ANIM_NAME = "a0";
    void playHit(const std::string& skeletonName, float scale, float rotation);
    void clearEffect(bool all);
    size_t effectCount() const { return effects.size(); }
    size_t hitEffectCount() const { return hitEffects.size(); }
    size_t endedEffectCount() const { return endedEffects.size(); }
    void enableAfterImage(bool on);
    void triggerAfterImage();
    void startIronBodyTint(float seconds);

    // Floating texts on the battle HUD.
    void playDamageNumber(int value, bool critical);
    void playPicTips(int kind);
    void playBuffTips(int textId, int value);

    void update(float dt) override;

protected:
    void sendToUnit(const SpriteEvent& e);
    // Where sparks and floating texts start, in the sprite's space.
    eng::Vec2 tipPosition() const;
    void effectStart(eng::skel::SkeletonAnimation* effect, const std::string& name, bool keep, int z);
    void updateEffects(float dt);

    Unit* unit = nullptr;
    eng::RefPtr<eng::Node> shadowNode;  // the battle scene puts it beside the sprite
    eng::Sprite* shadowSprite = nullptr;
    eng::skel::SkeletonAnimation* ring = nullptr;
    bool isSkillAnim = false;
    int skillId = 0;
    const SkillAnimationData* skillAnim = nullptr;
    const SkillAnimationData::AnimationData* currentAction = nullptr;
    int actionIndex = 0;
    int loopDone = 0;
    int loopCount = 0;
    // Effect skeletons, one reference each. An effect's end only marks it (`ended_`); the
    // sprite moves it to endedEffects in its own update, outside the runtime.
    eng::RefVector<eng::skel::SkeletonAnimation> effects, hitEffects, endedEffects;
    std::vector<eng::skel::SkeletonAnimation*> ended_;
    eng::skel::Bone* rootBone = nullptr;
    eng::skel::Bone* tipBone = nullptr;
    bool afterImageOn = false;
    float afterImageTimer = 0.f;
    float afterImageX = 0.f, afterImageY = 0.f;
    float ironTintTotal = 0.f, ironTintLeft = 0.f;
};

}  // namespace zel
