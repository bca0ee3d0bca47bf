#include "items/BagMgr.h"

namespace zel {

BagMgr& BagMgr::instance() {
    static BagMgr mgr;
    return mgr;
}

}  // namespace zel
