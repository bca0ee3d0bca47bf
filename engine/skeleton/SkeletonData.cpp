/*
 * Answers name lookups on skeleton data. Bones, slots and IK constraints are found as an index,
 * with -1 for a miss; the other kinds as a pointer, with null for a miss. Bones and slots go
 * through hash maps once indexNames() has run and are scanned one by one before that, while the
 * rest are scanned either way.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

namespace {

int lookUp(const std::unordered_map<std::string, int>& index, const std::string& n) {
    auto it = index.find(n);
    return it == index.end() ? -1 : it->second;
}

}  // namespace

void SkeletonData::indexNames() {
    boneIndex_.clear();
    slotIndex_.clear();
    for (const auto& b : bones) boneIndex_.emplace(b.name, b.index);  // the first of a name, as a search finds
    for (const auto& s : slots) slotIndex_.emplace(s.name, s.index);
    indexed_ = true;
}

// The scan serves the time while bones are still being added: the reader looks for parents and
// duplicates here before an index exists. A bone added after indexNames() is not found until that
// runs again.
int SkeletonData::findBoneIndex(const std::string& n) const {
    if (indexed_) return lookUp(boneIndex_, n);
    for (const auto& b : bones)
        if (b.name == n) return b.index;
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& n) const {
    if (indexed_) return lookUp(slotIndex_, n);
    for (const auto& s : slots)
        if (s.name == n) return s.index;
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& n) const {
    for (const auto& s : skins)
        if (s->name() == n) return s.get();
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& n) const {
    for (const auto& e : events)
        if (e->name == n) return e.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& n) const {
    for (const auto& a : animations)
        if (a->name() == n) return a.get();
    return nullptr;
}

int SkeletonData::findIkIndex(const std::string& n) const {
    for (size_t i = 0; i < ikConstraints.size(); ++i)
        if (ikConstraints[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::countEvents(const std::string& animationName, const std::string& prefix) const {
    const Animation* a = findAnimation(animationName);
    return a ? a->countEvents(prefix) : 0;
}

}  // namespace eng::skel
