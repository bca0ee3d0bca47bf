#include "items/BagMgr.h"

namespace zel {

BagMgr& BagMgr::instance() {
    static BagMgr mgr;
    return mgr;
}

bool BagMgr::placeEquip(Slot* slot) {
    if (!slot || !slot->item || !bag) return false;
    for (size_t i = 0; i < bag->slots.size(); ++i) {
        if (bag->slots.at(i) == slot) {
            lastPlaced = slot;
            bag->slots.erase(i);
            return true;
        }
    }
    return false;
}

}  // namespace zel
