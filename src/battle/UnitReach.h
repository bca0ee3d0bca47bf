#pragma once
// Where the live units stand during the frame's updates, so that a scan for targets visits only
// the units that can meet it instead of every live unit. The live units but pets are kept sorted
// by x, each with its depth and the reach of its body box to either side of its x (taken from
// the box once a frame, and again after the unit's own update). A query gives the units whose
// depth is within a tolerance and whose reach touches an x range: every unit a strike, an arrow,
// a trap or a target search could find is among them, in the live list's order, and callers test
// each as before.
//
// It holds while the live list and the units' places change only as the frame loop knows: built
// before the units update, told after each unit's update, dropped after the updates.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel {

class Unit;

class UnitReach {
public:
    // The live list as it stands: each unit's x, depth and body reach.
    void build(const std::vector<Unit*>& live);
    // The unit at this index of the live list has updated: its place and reach again.
    void moved(size_t liveIndex);
    // Holds no more (its entries stay for the next build to start from).
    void clear();
    // Built, and for this live list (same length).
    bool holdsFor(const std::vector<Unit*>& live) const { return built_ && live.size() == liveCount_; }

    // The units whose depth is within zTol of z and whose body reach touches [minX, maxX], in
    // live order (appended to out).
    void meeting(float minX, float maxX, float z, float zTol, std::vector<Unit*>& out) const;
    // The units whose x is within [minX, maxX] and whose depth is within zTol of z, in live order.
    void standing(float minX, float maxX, float z, float zTol, std::vector<Unit*>& out) const;

private:
    struct Entry {
        float x;      // the key; -infinity for a unit whose place is not a number (always a candidate)
        float z;
        float reach;  // the body box lies within x - reach .. x + reach
        uint32_t order;  // index in the live list
        Unit* unit;
        // What the body box was made of but the place and facing: the skeleton, its pose, the scale.
        const void* skeleton;
        uint64_t pose;
        float scale;
    };
    static constexpr uint32_t NONE = 0xffffffffu;
    // The unit's place, and its body reach when its box may have changed since (always).
    void take(Entry& e, bool always) const;
    // The live list holds the units of the last build at the same indices.
    bool sameUnits(const std::vector<Unit*>& live) const;
    void sortAll();
    void setSlot(size_t slot);
    void collect(float lo, float hi, float z, float zTol, bool byReach, std::vector<Unit*>& out) const;

    std::vector<Entry> byX_;
    std::vector<uint32_t> slotOf_;  // live index -> index in byX_, NONE for a pet
    size_t liveCount_ = 0;
    float maxReach_ = 0.f;
    bool built_ = false;
    mutable std::vector<uint32_t> found_;
};

}  // namespace zel
