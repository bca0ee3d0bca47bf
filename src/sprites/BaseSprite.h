#pragma once
// A node holding one skeletal animation from the skeleton cache: skins, weapon slots, bounding
// boxes and shader switches, and the runtime's track callbacks turned into virtual listeners.
//
// The runtime's callbacks never reach the listeners from inside the runtime: they are queued
// and delivered, in the runtime's order, once the outermost runtime call (the frame update, an
// animation set or a track clear) has returned. A listener may start another animation or cause
// the sprite's removal; what that produces joins the same queue and is delivered by the same
// loop. Records of an animation that a listener has replaced are dropped, as the runtime drops
// the rest of a replaced entry.
#include <deque>
#include <memory>
#include <string>

#include "app/GameNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/Animation.h"
#include "objects/Rect2D.h"

namespace eng::skel {
class Bone;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng::skel

namespace zel {

class BaseSprite : public GameNode {
public:
    using SkeletonDataPtr = std::shared_ptr<const eng::skel::SkeletonData>;

    static constexpr const char* ANIM_NAME_IDLE = "idle";
    static constexpr const char* ANIM_NAME_WALK = "walk";
    static constexpr const char* ANIM_NAME_HIT = "hit";
    static constexpr const char* ANIM_NAME_HIT_0 = "hit0";
    static constexpr const char* ANIM_NAME_HIT_1 = "hit1";
    static constexpr const char* ANIM_NAME_FELL = "fell";
    static constexpr const char* ANIM_NAME_LIE = "lie";
    static constexpr const char* ANIM_NAME_DOWNLIE = "downlie";
    static constexpr const char* ANIM_NAME_RISE = "rise";
    static constexpr const char* ANIM_NAME_DIE = "die";
    static constexpr const char* ANIM_NAME_ATTACK = "attack";
    static constexpr const char* ANIM_NAME_PROVOKE = "provoke";
    static constexpr const char* ANIM_NAME_BLINK = "blink";
    static constexpr const char* ANIM_NAME_JUMP_PRE = "jump_pre";
    static constexpr const char* ANIM_NAME_JUMP_UP = "jump_up";
    static constexpr const char* ANIM_NAME_JUMP_DOWN = "jump_down";
    static constexpr const char* ANIM_NAME_LAND = "land";
    static constexpr const char* ANIM_NAME_DEFEND = "defend";

    static constexpr const char* EVENT_NAME_ATTACK_BEGIN = "attack_begin";
    static constexpr const char* EVENT_NAME_ATTACK_END = "attack_end";
    static constexpr const char* EVENT_NAME_STUN_END = "stun_end";
    static constexpr const char* EVENT_NAME_SOUND = "sound";
    static constexpr const char* EVENT_NAME_PROJECTILE = "projectile";
    static constexpr const char* EVENT_NAME_RELOCATE = "relocate";
    static constexpr const char* EVENT_NAME_CAMERA_SHAKE = "camera_shake";
    static constexpr const char* EVENT_NAME_ADD_BUFF = "add_buff";
    static constexpr const char* EVENT_NAME_REMOVE_BUFF = "remove_buff";
    static constexpr const char* EVENT_NAME_ADD_HP = "add_hp";
    static constexpr const char* EVENT_NAME_COOLDOWN = "cooldown_cd";
    static constexpr const char* EVENT_NAME_GATHER_MOB_START = "gather_mob_start";
    static constexpr const char* EVENT_NAME_SKILL_PAUSE = "pause";
    static constexpr const char* EVENT_NAME_MAP_DARK_START = "map_dark_start";
    static constexpr const char* EVENT_NAME_MAP_DARK_END = "map_dark_end";
    static constexpr const char* EVENT_NAME_ATTACK_MOVE = "attack_move";
    static constexpr const char* EVENT_NAME_BLINK_CENTER = "blink_center";

    static constexpr const char* BOUNDING_BOX_ATTACK = "ba";
    static constexpr const char* BOUNDING_BOX_BATTACK = "bd";
    static constexpr const char* BOUNDING_BOX_GATHER = "bg";
    static constexpr const char* SKIN_NAME = "skin";

    // Sprites update before the battle scene's frame (priority 0), in the order they were
    // scheduled, so the model reads the poses and root motion of this frame.
    static constexpr int UPDATE_PRIORITY = -100;

    static BaseSprite* createWithName(const std::string& name, int skin, float scale);
    static BaseSprite* createWithData(SkeletonDataPtr data, float scale);

    BaseSprite();
    ~BaseSprite() override;

    virtual void setPos(float x, float y);
    virtual void setDepth(float depth);
    using GameNode::init;
    // The cached data of (name, skin); a sprite without data has no animation and still inits.
    virtual bool init(const std::string& name, int skin, float scale);
    virtual bool init(SkeletonDataPtr data, float scale);
    // The extent of the bounding box `attachment` in `slot`, offset by `position`; rect is left
    // unchanged when there is none.
    virtual void getCustomBoundingBox(const std::string& attachment, Rect2D& rect, const std::string& slot) const;
    virtual void getCollisionBox(Rect2D& rect) const;
    virtual void setSkin(const std::string& name);
    virtual void setSkin(int skinId);
    virtual void prepareMainUnit(SkeletonDataPtr data, float scale);
    virtual void setupMainUnit();
    virtual void eventStartListener(int track) { (void)track; }
    virtual void eventEndListener(int track) { (void)track; }
    virtual void eventCompleteListener(int track, int loopCount) { (void)track; (void)loopCount; }
    virtual void eventCustomListener(int track, const eng::skel::SkeletonEvent& event) { (void)track; (void)event; }
    virtual void selfUpdate();
    // Advances the skeleton by dt and delivers what it reported.
    void update(float dt) override;

    // Clears every track, then plays the animation (the runtime's loop flag, repeat count and
    // endless flag). False when the skeleton lacks it or there is no skeleton.
    bool setAnimation(int track, const std::string& name, bool loop, int repeatCount, bool endless);
    bool addAnimation(int track, const std::string& name, bool loop, float delay);
    bool hasAnimation(const std::string& name) const;
    eng::skel::Bone* findBone(const std::string& name) const;
    void setSlotVisible(int n);
    void setShadowGLProgram(int n);
    int getEventNumber(const std::string& animationName, const std::string& prefix) const;
    void setTimeScale(float s);

    eng::skel::SkeletonAnimation* getAnimation() const { return animation; }
    const std::string& getSkeletonName() const { return skeletonName; }
    int getSkinId() const { return skinId; }
    float getSpriteScale() const { return scale; }

protected:
    // One runtime call: callbacks are queued while any is running and delivered when the
    // outermost returns.
    class RuntimeCall {
    public:
        explicit RuntimeCall(BaseSprite& s);
        ~RuntimeCall();
        RuntimeCall(const RuntimeCall&) = delete;
        RuntimeCall& operator=(const RuntimeCall&) = delete;

    private:
        BaseSprite& sprite_;
        // A listener may remove the sprite; it stays until delivery is done.
        const eng::RefPtr<BaseSprite> hold_;
    };
    void deliverQueued();
    // The animation of the sprite was replaced by a listener: later records of the old one go.
    void bumpGeneration() { ++generation_; }

    std::string skeletonName;
    int skinId = -1;
    float scale = 1.0f;
    std::string animName;  // the state animation last played (the unit sprite's)
    eng::skel::SkeletonAnimation* animation = nullptr;  // child of the sprite
    eng::Vec2 position;

private:
    struct Callback {
        enum Kind { Start, End, Complete, Event } kind;
        int track;
        int loopCount;
        eng::skel::SkeletonEvent event;
        unsigned generation;
    };
    std::deque<Callback> queue_;
    // Bounding boxes in the skeleton's space, kept until its pose changes.
    struct KeptBox {
        const eng::skel::SkeletonAnimation* animation = nullptr;
        uint64_t pose = 0;
        std::string slot, attachment;
        bool found = false;
        Rect2D box;
    };
    mutable KeptBox keptBoxes_[2];
    mutable unsigned nextKept_ = 0;
    int runtimeDepth_ = 0;
    bool delivering_ = false;
    unsigned generation_ = 0;
};

}  // namespace zel
