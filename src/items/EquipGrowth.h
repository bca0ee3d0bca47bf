#pragma once
// Equipment growth bought with diamonds. So far the counts of finished purchases; the
// bless and refine rules come with equipment growth.
namespace zel {

class EquipItemBlessMgr {
public:
    static EquipItemBlessMgr& instance() {
        static EquipItemBlessMgr mgr;
        return mgr;
    }
    void blessSuccess() { ++blessed; }
    int blessed = 0;
};

class EquipItemRefineMgr {
public:
    static EquipItemRefineMgr& instance() {
        static EquipItemRefineMgr mgr;
        return mgr;
    }
    void refineSuccess() { ++refined; }
    int refined = 0;
};

}  // namespace zel
