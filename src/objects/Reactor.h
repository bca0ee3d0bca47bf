#pragma once
// The level's interactive objects: crates and barrels that break and drop loot, portal markers
// that open with the portals, traps that strike in cycles and gift boxes that start a story and
// offer a gift pack. Each shows a skeleton whose animations are named by state: "%d-idle" and
// "%d-action".
#include <memory>
#include <string>
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "objects/Object.h"
#include "objects/SpriteEvent.h"

namespace eng {
class Node;
namespace skel { class SkeletonAnimation; }
}  // namespace eng

namespace zel {

class Skill;
struct ReactorData;

class Reactor : public Object {
public:
    enum Kind : int { KIND_PLAIN = 0, KIND_BREAKABLE = 1, KIND_TRAP = 2, KIND_GIFT = 3, KIND_POINT = 4 };

    Reactor(const ReactorData* row, unsigned instanceId);
    ~Reactor() override;
    virtual bool init(float x, float y, float z, int facing);
    virtual void updateReactor() {}
    virtual void transferTo(int s);
    virtual void switchTo(int s);
    virtual bool canBeAttacked() const;
    virtual void destroy();
    virtual void handleIdleAnimComplete() {}
    virtual void handleActionAnimComplete();
    virtual void handleActionEvent(const SpriteEvent& e) { (void)e; }
    void beAttacked(Object*) override {}
    void update(float dt) override;
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    Rect2D getBodyBox() const override;

    bool isValidState(int s) const;
    void playStateAnim(int s) { playAnimation(std::to_string(s) + "-idle", 0); }
    void playActionAnim(int s) { playAnimation(std::to_string(s) + "-action", 1); }
    void playAnimation(const std::string& name, int times);
    // Draws the loot of the row's lotto lists and drops it as pickups.
    void lotto();
    void refreshDisplay();
    // The skeleton's name ("dici" for a spike trap, "fire" for a fire trap).
    std::string skeletonName() const;

    int reactorId = 0;
    const ReactorData* data = nullptr;
    unsigned flags = 0;
    eng::RefPtr<eng::Node> display;
    eng::skel::SkeletonAnimation* anim = nullptr;  // child of the display
    int reactorType = 0;
    std::string reactorName;
    std::string lottoIds, lottoPercents;
    int state = 0;
    int nextState = 0;
    bool acting = false;
    bool removed = false;
    Rect2D bodyBox;
    std::string portalName;

protected:
    // Completions and events of the skeleton are queued while it updates and delivered after.
    void deliverQueued();
    std::vector<SpriteEvent> queued_;
    int completions_ = 0;
    bool inPlay_ = false;
};

class SceneObj : public Reactor {
public:
    using Reactor::Reactor;
    bool init(float x, float y, float z, int facing) override;
    bool canBeAttacked() const override;
    void beAttacked(Object* attacker) override;
    void handleActionAnimComplete() override;
    int toughness = 1;
};

class PointObj : public SceneObj {
public:
    using SceneObj::SceneObj;
    bool canBeAttacked() const override { return false; }
    void openPortal();
};

class TrapObj : public Reactor {
public:
    using Reactor::Reactor;
    ~TrapObj() override;
    bool init(float x, float y, float z, int facing) override;
    void update(float dt) override;
    void updateReactor() override;
    void handleIdleAnimComplete() override;
    void handleActionAnimComplete() override;
    void handleActionEvent(const SpriteEvent& e) override;
    Rect2D attackBox;
    std::unique_ptr<Skill> skill;  // null when the row names no skill
    int trapFlags = 0;       // bit 1: attacking
};

class GiftObj : public Reactor {
public:
    using Reactor::Reactor;
    bool init(float x, float y, float z, int facing) override;
    void update(float dt) override;
    void destroy() override;
    void toDo();
    void openGift();
    void payCallBack(const std::string& event);
    bool touched = false;
    float touchCooldown = 0.f;
    int giftType = -1;
    ListenerHandle petListener, marsListener;
};

class ReactorFactory {
public:
    // Null for a missing row, an unknown type or a failed init.
    static Reactor* make(int id, float x, float y, float z, int facing);
    static void resetSerials();
};

}  // namespace zel
