#include "info/CharInfo.h"

#include "data/DataCenter.h"

namespace zel {

namespace {
int chainOf(int skillId) { return skillId % 1000 / 100 * 100; }
}  // namespace

void CharInfo::setFashionId(int id, bool save) {
    if (isFake) return;
    fashionId = id;
    if (save) DataCenter::instance().setCharBase("fashionId", eng::Value(id));
}

void CharInfo::setWeaponId(int id) {
    if (isFake) return;
    weaponId = id;
    DataCenter::instance().setCharBase("weaponId", eng::Value(id));
}

bool CharInfo::hasSkill(int id) const {
    for (int s : skills)
        if (s != 0 && (s < 50000 || s > 59999) && chainOf(s) == chainOf(id)) return true;
    return false;
}

void CharInfo::learnSkill(int id) {
    if (isFake) return;
    for (int& s : skills) {
        if (s != 0 && (s < 50000 || s > 59999) && chainOf(s) == chainOf(id)) {
            s = id;
            DataCenter::instance().setCharSkill(chainOf(id), id, id / 10000);
            return;
        }
    }
    for (int& s : skills) {
        if (s == 0) {
            s = id;
            DataCenter::instance().setCharSkill(chainOf(id), id, id / 10000);
            return;
        }
    }
}

}  // namespace zel
