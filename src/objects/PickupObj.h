#pragma once
// A loot drop: it bursts out of a dead enemy or a broken crate, bounces, is credited to the hero
// when it lands, then flies to the hero and vanishes.
#include "engine/core/Ref.h"
#include "objects/Object.h"

namespace eng { class Sprite; }

namespace zel {

class Unit;

class PickupObj : public Object {
public:
    enum PickState : int { DROPPING = 0, LANDED = 1, PICKED = 2, REMOVED = 3 };
    static constexpr int GOLD = 99998;

    PickupObj(int itemId, int count, unsigned instanceId);
    ~PickupObj() override;
    virtual bool init(int itemId, int count, float x, float y, float z);
    virtual bool canPickup(const Rect2D& box) const;
    virtual void pickup(Unit* unit);
    void update(float dt) override;
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void destroy();
    void refreshDisplay();
    // The icon item of a gold drop of count pieces.
    static int goldIconId(int count) { return count <= 20 ? 99998 : count <= 50 ? 99997 : 99996; }

    int itemId = 0;
    int count = 0;
    int pickState = DROPPING;
    eng::RefPtr<eng::Sprite> icon;
    eng::RefPtr<eng::Sprite> shadow;
    float vx = 0.f, vy = 0.f, vz = 0.f;
    Rect2D box{-20.f, 0.f, 20.f, 40.f};  // the icon's extent (a default without one)
    int flyFrames = 30;
    bool credited = false;

private:
    void updateDrop(float dt);
    void autoPickup();
};

class PickupObjFactory {
public:
    // Null for a count below 1 (nothing to drop).
    static PickupObj* make(int itemId, int count, float x, float y, float z);
    static void resetSerials();
};

}  // namespace zel
