// The battle model's scans for the units a strike, an arrow, a trap or a target search can meet.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "objects/Unit.h"

namespace zel {

// Only the box's X span reaches the scan. Its vertical extent plays no part, so a caller that
// cares about height must test that itself.
void GameScene::unitsMeeting(const Rect2D& box, float z, float zTol, std::vector<Unit*>& out) const {
    unitsInReach(true, box.minX, box.maxX, z, zTol, out);
}

// Tests the unit's own position instead of its body box, with both ends of the range included.
void GameScene::unitsStanding(float minX, float maxX, float z, float zTol, std::vector<Unit*>& out) const {
    unitsInReach(false, minX, maxX, z, zTol, out);
}

void GameScene::unitsInReach(bool byBody, float minX, float maxX, float z, float zTol,
                             std::vector<Unit*>& out) const {
    // Results are appended to whatever the caller already holds in out, so the check below needs
    // to know where this call's own finds begin.
    const size_t first = out.size();
    // When the index does not match the live list, every live unit except pets is handed over
    // untested. Callers therefore get candidates and must still do their exact hit test.
    if (!reach_.holdsFor(units.live)) {
        for (Unit* u : units.live)
            if (u->type != Object::TYPE_PET) out.push_back(u);
        return;
    }
    if (updatingUnit_ != NO_UNIT) reach_.moved(updatingUnit_);  // it may have moved so far
    if (byBody)
        reach_.meeting(minX, maxX, z, zTol, out);
    else
        reach_.standing(minX, maxX, z, zTol, out);
#ifndef NDEBUG
    checkReach(out, first, byBody, minX, maxX, z, zTol);
#else
    (void)first;
#endif
}

// Checks one direction only: a live unit in range that the scan left out aborts the program, while
// surplus units pass.
void GameScene::checkReach(const std::vector<Unit*>& found, size_t first, bool byBody, float minX, float maxX,
                           float z, float zTol) const {
    std::vector<const Unit*> given(found.begin() + static_cast<std::ptrdiff_t>(first), found.end());
    std::sort(given.begin(), given.end());
    for (const Unit* u : units.live) {
        if (u->type == Object::TYPE_PET || std::binary_search(given.begin(), given.end(), u)) continue;
        if (std::fabs(u->pos.z - z) > zTol) continue;
        if (byBody) {
            const Rect2D b = u->getBodyBox();
            // Strict on both sides: a scan of 10 to 20 does not meet a body of 20 to 30.
            if (!(minX < b.maxX && maxX > b.minX)) continue;
        } else if (!(u->pos.x >= minX && u->pos.x <= maxX)) {
            continue;
        }
        ENG_ERROR("unit reach: unit %u at (%f, %f) missed by a scan of [%f, %f] at depth %f", u->guid.serial,
                  static_cast<double>(u->pos.x), static_cast<double>(u->pos.z), static_cast<double>(minX),
                  static_cast<double>(maxX), static_cast<double>(z));
        std::abort();
    }
}

std::vector<Unit*> GameScene::takeList() const {
    if (lists_.empty()) return {};
    std::vector<Unit*> list = std::move(lists_.back());
    lists_.pop_back();
    return list;
}

// Emptied before it is stored, so takeList can hand it out again without clearing it.
void GameScene::giveList(std::vector<Unit*>&& list) const {
    list.clear();
    lists_.push_back(std::move(list));
}

}  // namespace zel
