/*
 * Keeps units in an array sorted by x and answers range queries by binary search and a short walk.
 * build fills or refreshes the array and the table from live index to slot, and moved puts one
 * entry back in order after its unit changes. Both measure through take. meeting and standing
 * share collect, which needs array and table to agree.
 */
#include "battle/UnitReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/Unit.h"
#include "sprites/UnitSprite.h"

namespace zel {
namespace {

constexpr float NOWHERE = -std::numeric_limits<float>::infinity();

// Equal x is settled by live index, so (5, 2) comes before (5, 7). Keys are finite or NOWHERE,
// never not-a-number, which would break the ordering std::sort needs.
bool before(float ax, uint32_t ao, float bx, uint32_t bo) { return ax < bx || (ax == bx && ao < bo); }

}  // namespace

void UnitReach::take(Entry& e, bool always) const {
    const Unit& u = *e.unit;
    const eng::skel::SkeletonAnimation* anim = u.sprite ? u.sprite->getAnimation() : nullptr;
    const void* skeleton = anim ? &anim->getSkeleton() : nullptr;
    const uint64_t pose = anim ? anim->getSkeleton().poseSerial() : 0;
    const float x = u.pos.x;
    e.z = u.pos.z;
    // An entry at NOWHERE holds no measured reach, so it is measured again even with the same
    // pose.
    const bool sameBox = !always && e.x != NOWHERE && skeleton == e.skeleton && pose == e.pose && u.scale == e.scale;
    if (sameBox && std::isfinite(x) && std::isfinite(e.z)) {
        e.x = x;  // the box moved with the unit; its reach about x is the same
        return;
    }
    e.skeleton = skeleton;
    e.pose = pose;
    e.scale = u.scale;
    const Rect2D box = u.getBodyBox();
    // Either facing: the box mirrored about x stays within the same reach. A little more for the
    // rounding of the box's own sums.
    const float reach = std::max({x - box.minX, box.maxX - x, box.minX - x, x - box.maxX, 0.f});
    if (std::isfinite(x) && std::isfinite(e.z) && std::isfinite(reach)) {
        e.x = x;
        // With x = 100 and a box from 90 to 130 this stores 30 * 1.0001 + 1 = 31.003, which also
        // covers the mirrored box, 70 to 110.
        e.reach = reach * 1.0001f + 1.f;
    } else {
        e.x = NOWHERE;
        e.reach = 0.f;
    }
}

void UnitReach::build(const std::vector<Unit*>& live) {
    maxReach_ = 0.f;
    if (sameUnits(live)) {
        // Last frame's order, each place taken again: the units moved little, so it is nearly
        // sorted already.
        for (Entry& e : byX_) {
            take(e, true);
            maxReach_ = std::max(maxReach_, e.reach);
        }
        // Far moves (a whole crowd placed anew) are sorted outright.
        size_t swaps = 0;
        // 100 units get 800 swaps. The limit is tested between entries, so one entry may overrun
        // it before sortAll takes over.
        const size_t most = 8 * byX_.size();
        for (size_t s = 1; s < byX_.size() && swaps <= most; ++s)
            for (size_t k = s; k > 0 && before(byX_[k].x, byX_[k].order, byX_[k - 1].x, byX_[k - 1].order); --k) {
                std::swap(byX_[k], byX_[k - 1]);
                ++swaps;
            }
        if (swaps > most) sortAll();
    } else {
        byX_.clear();
        for (size_t i = 0; i < live.size(); ++i) {
            Unit* u = live[i];
            if (u->type == Object::TYPE_PET) continue;
            Entry e{0.f, 0.f, 0.f, static_cast<uint32_t>(i), u, nullptr, 0, 0.f};
            take(e, true);
            maxReach_ = std::max(maxReach_, e.reach);
            byX_.push_back(e);
        }
        sortAll();
    }
    slotOf_.assign(live.size(), NONE);
    for (size_t s = 0; s < byX_.size(); ++s) slotOf_[byX_[s].order] = static_cast<uint32_t>(s);
    liveCount_ = live.size();
    built_ = true;
}

void UnitReach::sortAll() {
    std::sort(byX_.begin(), byX_.end(), [](const Entry& a, const Entry& b) { return before(a.x, a.order, b.x, b.order); });
}

bool UnitReach::sameUnits(const std::vector<Unit*>& live) const {
    if (slotOf_.size() != live.size() || byX_.empty()) return false;
    size_t units = 0;
    for (const Unit* u : live)
        if (u->type != Object::TYPE_PET) ++units;
    if (units != byX_.size()) return false;
    // An entry may outlive its unit, so its pointer is followed only after the live list is seen
    // to hold it.
    for (const Entry& e : byX_)
        if (e.order >= live.size() || live[e.order] != e.unit || e.unit->type == Object::TYPE_PET) return false;
    return true;
}

void UnitReach::setSlot(size_t slot) { slotOf_[byX_[slot].order] = static_cast<uint32_t>(slot); }

void UnitReach::moved(size_t liveIndex) {
    if (!built_ || liveIndex >= slotOf_.size() || slotOf_[liveIndex] == NONE) return;
    size_t s = slotOf_[liveIndex];
    take(byX_[s], false);
    // Until the next build the maximum only grows: too large a value just lengthens the walk in
    // collect, too small a one would miss units.
    maxReach_ = std::max(maxReach_, byX_[s].reach);
    // A unit moves a few pixels a frame: it changes places with its near neighbours only.
    while (s > 0 && before(byX_[s].x, byX_[s].order, byX_[s - 1].x, byX_[s - 1].order)) {
        std::swap(byX_[s], byX_[s - 1]);
        // The displaced neighbour gets its slot at once, the moving entry after both loops.
        setSlot(s);
        --s;
    }
    while (s + 1 < byX_.size() && before(byX_[s + 1].x, byX_[s + 1].order, byX_[s].x, byX_[s].order)) {
        std::swap(byX_[s], byX_[s + 1]);
        setSlot(s);
        ++s;
    }
    setSlot(s);
}

void UnitReach::clear() {
    built_ = false;
    liveCount_ = 0;
}

void UnitReach::collect(float lo, float hi, float z, float zTol, bool byReach, std::vector<Unit*>& out) const {
    found_.clear();
    size_t s = 0;
    for (; s < byX_.size() && byX_[s].x == NOWHERE; ++s) found_.push_back(byX_[s].order);
    // Not-a-number bounds meet every unit.
    const bool anywhere = !(lo <= hi);
    // Reaches are not sorted, so the search widens by the largest. With lo = 100 and maxReach_ =
    // 40 it starts at 60; a unit at 70 with reach 20 ends at 90 and is dropped below, one with
    // reach 35 gets to 105 and stays.
    const float from = anywhere ? NOWHERE : lo - (byReach ? maxReach_ : 0.f);
    auto it = std::lower_bound(byX_.begin() + static_cast<std::ptrdiff_t>(s), byX_.end(), from,
                               [](const Entry& e, float x) { return e.x < x; });
    for (; it != byX_.end(); ++it) {
        const Entry& e = *it;
        if (!anywhere && e.x - (byReach ? maxReach_ : 0.f) > hi) break;
        if (std::fabs(e.z - z) > zTol) continue;
        if (!anywhere && byReach && (e.x + e.reach < lo || e.x - e.reach > hi)) continue;
        found_.push_back(e.order);
    }
    // Indices were gathered in x order; sorting restores live order. found_ is a shared buffer, so
    // queries on one object must not overlap.
    std::sort(found_.begin(), found_.end());
    for (uint32_t order : found_) out.push_back(byX_[slotOf_[order]].unit);
}

void UnitReach::meeting(float minX, float maxX, float z, float zTol, std::vector<Unit*>& out) const {
    collect(std::min(minX, maxX), std::max(minX, maxX), z, zTol, true, out);
}

void UnitReach::standing(float minX, float maxX, float z, float zTol, std::vector<Unit*>& out) const {
    // Without reach both ends are inclusive: a unit exactly at maxX is found.
    collect(std::min(minX, maxX), std::max(minX, maxX), z, zTol, false, out);
}

}  // namespace zel
