#include "progress/PetMgr.h"

namespace zel {

PetMgr& PetMgr::instance() {
    static PetMgr mgr;
    return mgr;
}

}  // namespace zel
