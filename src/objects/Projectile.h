#pragma once
// Ranged attacks, thrown weapons and strikes from above: objects that carry the damage of a
// skill, split over a fixed number of hit waves, move by their own physics and test their body
// box against the opposing units each frame, hitting each target at most once per wave. The
// kinds are a picture flying straight, a skeleton flying straight that explodes, and a strike
// from above that first marks the hero.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "objects/GUID.h"
#include "objects/Object.h"
#include "objects/SpriteEvent.h"

namespace eng {
class Node;
class Sprite;
namespace skel { class SkeletonAnimation; struct SkeletonEvent; }
}  // namespace eng

namespace zel {

class Unit;
struct ProjectileData;

class Projectile : public Object {
public:
    enum ProjectileFlag : unsigned {
        HIT_ADVANCES = 1,
        HIT_INTERVAL = 2,
        EVENT_ADVANCES = 4,
        DIE_AFTER_HITS = 8,
        FROM_OWNER = 16,
        INERT = 32,
    };
    enum Kind : int { KIND_STRAIGHT = 0, KIND_SKYFALL = 1, KIND_ANIM_STRAIGHT = 2 };

    // A state field "skeleton/animation", split at the first "/"; false without one.
    static bool splitState(const std::string& text, std::string& skeleton, std::string& anim);

    Projectile(const ProjectileData* row, unsigned instanceId);
    ~Projectile() override;

    virtual bool init(Unit* owner, float x, float y, float z);
    virtual void startCast(int damage);
    virtual int calcDamage(const Unit* target) const;
    virtual void destroy();
    virtual void updatePhysics(float dt);
    void setFacing(Facing f) override;
    void update(float dt) override;
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    Rect2D getBodyBox() const override;

    void setDamage(int d) { startCast(d); }
    void updateAttack();
    void attack(Unit* target);
    void incHitTimes();
    // Attack sequence number minus the first wave's.
    int waveIndex() const { return static_cast<int>(attackSeqno) - static_cast<int>(firstWave); }
    void refreshDisplay();
    bool hasFlag(unsigned f) const { return (flags & f) != 0; }
    // The caster while it is in the battle.
    Unit* owner() const;

    int projectileId = 0;
    int isBreak = 0;
    GUID ownerId;
    eng::RefPtr<eng::Node> display;
    unsigned flags = 0;
    std::string spriteName;
    int kind = KIND_STRAIGHT;
    int speedInt = 0, yspeedInt = 0, range = 0;
    float zTolerance = 0.f;
    const ProjectileData* data = nullptr;
    float speed = 0.f, yspeed = 0.f;
    Rect2D bodyBox;
    unsigned firstWave = 0;
    int hitTimes = 1;
    int totalDamage = 0;
    std::vector<int> damagePerHit;
    float intervalTimer = 0.f;
    bool intervalRunning = false;
    bool removed = false;

protected:
    void setDisplay(eng::Node* node);
    // Skeleton callbacks are queued while the runtime updates and handled after it returns.
    void bindAnimation(eng::skel::SkeletonAnimation* anim, bool endDestroys);
    void tickAnimation(eng::skel::SkeletonAnimation* anim, float dt);
    virtual void handleAnimEvent(const SpriteEvent& e, eng::skel::SkeletonAnimation* anim);
    virtual void handleAnimEnd() {}
    std::vector<SpriteEvent> queued_;
    bool endQueued_ = false;
};

class StraightProjectile : public Projectile {
public:
    using Projectile::Projectile;
    bool init(Unit* owner, float x, float y, float z) override;
    void updatePhysics(float dt) override;
    float travelled = 0.f;
    eng::Sprite* picture = nullptr;  // the display
};

class AnimStraightProjectile : public StraightProjectile {
public:
    static constexpr const char* FLY_ANIM_NAME = "fly";
    static constexpr const char* EXPLODE_ANIM_NAME = "explode";
    using StraightProjectile::StraightProjectile;
    bool init(Unit* owner, float x, float y, float z) override;
    void update(float dt) override;
    void destroy() override;
    bool exploding = false;
    eng::skel::SkeletonAnimation* anim = nullptr;  // the display

protected:
    void handleAnimEnd() override;
};

class SkyfallProjectile : public Projectile {
public:
    using Projectile::Projectile;
    ~SkyfallProjectile() override;
    bool init(Unit* owner, float x, float y, float z) override;
    void update(float dt) override;
    float traceTimer = 0.f, fireTimer = 0.f;
    eng::skel::SkeletonAnimation* marker = nullptr;  // child of the display
    eng::RefPtr<eng::skel::SkeletonAnimation> strike;  // child of the display once striking
    std::string markerAnim, strikeAnim;
    int phase = 0;

protected:
    void handleAnimEnd() override { Projectile::destroy(); }
    void startStrike();
};

class ProjectileFactory {
public:
    // Null when the id is missing, its type is not 0, 1 or 2, or its init fails.
    static Projectile* make(int id, Unit* owner, float x, float y, float z);
    static void resetSerials();
};

}  // namespace zel
