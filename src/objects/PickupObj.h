#pragma once
// A loot drop.
//
// Stand-in: an object of the pickup type holding its item and count, registered with the
// battle model; the bounce, the credit to the hero and the flight come with the pickups.
#include "objects/Object.h"

namespace zel {

class PickupObj : public Object {
public:
    PickupObj(int itemId, int count, unsigned instanceId);
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;

    int itemId = 0;
    int count = 0;
};

class PickupObjFactory {
public:
    static PickupObj* make(int itemId, int count, float x, float y, float z);
    static void resetSerials();
};

}  // namespace zel
