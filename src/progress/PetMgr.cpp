#include "progress/PetMgr.h"

namespace zel {

PetMgr& PetMgr::instance() {
    static PetMgr mgr;
    return mgr;
}

void PetMgr::setPetState(int id, int state) {
    if (id < 0) return;
    if (static_cast<size_t>(id) >= slots.size()) slots.resize(id + 1);
    slots[id].state = state;
}

}  // namespace zel
