#pragma once
// The level's interactive objects: crates, portal markers, traps and gift boxes.
//
// Stand-in: an object of the reactor type built from its row, registered with the battle
// model, attackable by its row's flag 0x1; portal markers advance their state when the
// portals open. Skeletons, states, traps and loot come with the reactors.
#include <string>

#include "objects/Object.h"

namespace zel {

struct ReactorData;

class Reactor : public Object {
public:
    enum Kind : int { KIND_PLAIN = 0, KIND_BREAKABLE = 1, KIND_TRAP = 2, KIND_GIFT = 3, KIND_POINT = 4 };

    Reactor(const ReactorData* row, unsigned instanceId);
    virtual bool init(float x, float y, float z, int facing);
    virtual bool canBeAttacked() const;
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    // The skeleton's name ("dici" for a spike trap, "fire" for a fire trap).
    std::string skeletonName() const;

    int reactorId = 0;
    const ReactorData* data = nullptr;
    int reactorType = 0;
    std::string reactorName;
    int state = 0;
};

class PointObj : public Reactor {
public:
    using Reactor::Reactor;
    bool canBeAttacked() const override { return false; }
    void openPortal() { ++state; }
};

class ReactorFactory {
public:
    // Null for a missing row or an unknown type.
    static Reactor* make(int id, float x, float y, float z, int facing);
    static void resetSerials();
};

}  // namespace zel
