/*
 * Turns a skeleton's local pose into world transforms and manages what its slots show. The
 * constructor builds bones, slots and constraint state from shared data, then applies the setup
 * pose. After that, callers change bones, slots or constraint mixes and call the skeleton's
 * updateWorldTransform, which runs down the bone list and then solves the IK constraints one after
 * another. Both passes rely on parents standing before their children in that list. Attachments
 * are looked up in the current skin first and in the default skin after it.
 */
#include "engine/skeleton/Skeleton.h"

#include <atomic>

#include "engine/skeleton/IkSolver.h"

#include <cmath>

namespace eng::skel {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

void Bone::setToSetupPose() {
    x = data_.x;
    y = data_.y;
    rotation = data_.rotation;
    scaleX = data_.scaleX;
    scaleY = data_.scaleY;
    shearX = data_.shearX;
    shearY = data_.shearY;
}

// Builds the local 2x2 matrix from rotation, shear and scale, then multiplies it by the part of
// the parent's matrix that the inherit mode lets through. The parent's world values are read as
// they stand, so the parent must be updated first. Rotation and y come through their applied
// values, which is how an IK result takes effect without overwriting the pose.
void Bone::updateWorldTransform() {
    const float rot = appliedRotation();
    const float rx = (rot + shearX) * kDegToRad;
    const float cosX = std::cos(rx), sinX = std::sin(rx);
    // The y axis is the x axis turned a quarter more, unless the shears differ.
    float cosY = -sinX, sinY = cosX;
    if (shearY != shearX) {
        const float ry = (rot + 90 + shearY) * kDegToRad;
        cosY = std::cos(ry);
        sinY = std::sin(ry);
    }
    const float la = cosX * scaleX, lb = cosY * scaleY;
    const float lc = sinX * scaleX, ld = sinY * scaleY;
    if (!parent_) {
        a = la; b = lb; c = lc; d = ld;
        worldX = x;
        worldY = y;
        return;
    }
    const Bone& p = *parent_;
    const float ly = appliedY();
    // The position goes through the parent's full matrix in every inherit mode; the modes below
    // change only the axes this bone passes on.
    worldX = p.a * x + p.b * ly + p.worldX;
    worldY = p.c * x + p.d * ly + p.worldY;
    // The part of the parent's 2x2 transform this bone inherits.
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    switch (data_.inherit) {
        case BoneInherit::Normal: break;
        case BoneInherit::OnlyTranslation:
            pa = 1; pb = 0; pc = 0; pd = 1;
            break;
        case BoneInherit::NoRotationOrReflection: {
            // Keep the parent's scale along its axes, drop its rotation and reflection.
            const float sx = std::sqrt(p.a * p.a + p.c * p.c);
            const float det = std::fabs(p.a * p.d - p.b * p.c);
            // The determinant is the area scale, so dividing it by the x scale leaves the y scale.
            // A parent turned 90 degrees and scaled 3 by 2 has a=0, b=-2, c=3, d=0: sx is 3, det
            // is 6, and pd becomes 2. A parent with almost no x scale gets 0 here instead of a
            // division by nearly zero.
            pa = sx; pb = 0; pc = 0; pd = sx > 1e-5f ? det / sx : 0;
            break;
        }
        case BoneInherit::NoScale:
        case BoneInherit::NoScaleOrReflection: {
            // Keep the parent's rotation only (and, for NoScale, its reflection).
            // The cosine and sine of the parent's x axis angle: that axis made unit length.
            const float len = std::sqrt(p.a * p.a + p.c * p.c);
            const float cs = len > 0 ? p.a / len : 1, sn = len > 0 ? p.c / len : 0;
            // A negative determinant means the parent mirrors. The y axis, normally (-sn, cs), is
            // then negated: an unrotated parent with y scale -1 gives cs=1, sn=0 and so pd=-1.
            const bool reflected = data_.inherit == BoneInherit::NoScale && p.a * p.d - p.b * p.c < 0;
            pa = cs; pc = sn;
            pb = reflected ? sn : -sn;
            pd = reflected ? -cs : cs;
            break;
        }
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

// Inverts the parent's position mapping, so the result is in the same space as this bone's x and
// y; the IK solver brings its target in this way. With a parent at (10, 0) scaled by 2, the world
// point (14, 6) has dx=4, dy=6, det=4 and gives (2, 3).
void Bone::worldToParent(float wx, float wy, float& px, float& py) const {
    if (!parent_) {
        px = wx;
        py = wy;
        return;
    }
    const Bone& p = *parent_;
    const float det = p.a * p.d - p.b * p.c;
    const float dx = wx - p.worldX, dy = wy - p.worldY;
    // A parent flattened to a line or a point has no inverse, so the parent's origin is returned.
    if (std::fabs(det) < 1e-12f) {
        px = py = 0;
        return;
    }
    px = (dx * p.d - dy * p.b) / det;
    py = (dy * p.a - dx * p.c) / det;
}

float Bone::worldRotationX() const { return std::atan2(c, a) * kRadToDeg; }

void Bone::applyTranslation(float amountX, float amountY) {
    if (!motionLocked_) {
        x += amountX;
        y += amountY;
        deltaX_ = deltaY_ = previousX_ = previousY_ = 0;
        return;
    }
    // While motion is locked the bone stays put and the amount is read as a running total: after a
    // reset, amounts of 5 and then 8 leave deltas of 5 and 3. The unlocked branch zeroes the
    // totals so that the next locked run starts afresh.
    deltaX_ = amountX - previousX_;
    deltaY_ = amountY - previousY_;
    previousX_ = amountX;
    previousY_ = amountY;
}

void Slot::setAttachment(const Attachment* a) {
    // Setting the same attachment again keeps the deform; a different one drops it, since its
    // values belong to the old attachment's vertices.
    if (a == attachment_) return;
    attachment_ = a;
    deform.clear();
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    for (const auto& bd : data_->bones) {
        // Only bones already built can be parents; any other index makes the bone a root.
        Bone* parent = bd.parent >= 0 && bd.parent < static_cast<int>(bones_.size()) ? bones_[bd.parent].get() : nullptr;
        bones_.push_back(std::make_unique<Bone>(bd, parent));
    }
    slots_.reserve(data_->slots.size());
    for (const auto& sd : data_->slots) {
        slots_.push_back(std::make_unique<Slot>(sd, *bones_[sd.bone], bones_));
        drawOrder_.push_back(slots_.back().get());
    }
    for (const auto& ik : data_->ikConstraints) {
        ik_.push_back({&ik, ik.mix, ik.bendDirection});
        // The bones a constraint moves: its first bone and every bone below it (children follow
        // their parents in the bone list).
        std::vector<Bone*> moved;
        std::vector<char> below(bones_.size(), 0);
        const size_t first = ik.bones.empty() ? bones_.size() : static_cast<size_t>(ik.bones.front());
        for (size_t i = first; i < bones_.size(); ++i) {
            const int parent = data_->bones[i].parent;
            // With bones root, arm (parent 0), hand (parent 1) and leg (parent 0), a constraint
            // starting at the arm marks arm and hand but not the leg.
            below[i] = i == first || (parent >= 0 && static_cast<size_t>(parent) < i && below[parent]);
            if (below[i]) moved.push_back(bones_[i].get());
        }
        ikMoved_.push_back(std::move(moved));
    }
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    posed();
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    posed();
    for (auto& b : bones_) b->setToSetupPose();
    for (auto& ik : ik_) {
        ik.mix = ik.data->mix;
        ik.bendDirection = ik.data->bendDirection;
    }
}

void Skeleton::setSlotsToSetupPose() {
    posed();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = *slots_[i];
        drawOrder_[i] = &s;
        s.color = s.data().color;
        s.setAttachment(s.data().attachmentName.empty() ? nullptr
                                                        : getAttachment(static_cast<int>(i), s.data().attachmentName));
    }
}

void Skeleton::updateWorldTransform() {
    posed();
    for (auto& b : bones_) {
        // Drops the IK results of the previous update, so that each update starts from the pose
        // alone.
        b->clearApplied();
        b->updateWorldTransform();
    }
    for (size_t k = 0; k < ik_.size(); ++k) {
        const IkConstraint& ik = ik_[k];
        if (ik.mix <= 0 || ik.data->bones.empty()) continue;
        applyIkConstraint(*this, ik);
        // The solver sets only applied local values, so the world matrices below the constraint
        // are refreshed here, before the next constraint reads them. The list keeps bone order,
        // parents first.
        for (Bone* b : ikMoved_[k]) b->updateWorldTransform();
    }
}

IkConstraint* Skeleton::findIkConstraint(const std::string& name) {
    const int i = data_->findIkIndex(name);
    return i < 0 ? nullptr : &ik_[i];
}

namespace {

// Shared by all skeletons and atomic, so two skeletons posed on different threads still draw
// different serials.
std::atomic<uint64_t> g_poses{0};

}  // namespace

void Skeleton::posed() { poseSerial_ = ++g_poses; }

namespace {

// The element at the index the data finds for a name, checked by name (data built by hand may
// number its elements otherwise: then a search).
template <class T>
T* byIndex(const std::vector<std::unique_ptr<T>>& list, int i, const std::string& name) {
    // A name the data doesn't know ends here, without the linear search.
    if (i < 0) return nullptr;
    if (i < static_cast<int>(list.size()) && list[i]->data().name == name) return list[i].get();
    for (const auto& e : list)
        if (e->data().name == name) return e.get();
    return nullptr;
}

}  // namespace

Bone* Skeleton::findBone(const std::string& name) const { return byIndex(bones_, data_->findBoneIndex(name), name); }

Slot* Skeleton::findSlot(const std::string& name) const { return byIndex(slots_, data_->findSlotIndex(name), name); }

bool Skeleton::setSkin(const std::string& name) {
    const Skin* s = data_->findSkin(name);
    if (!s) return false;
    setSkin(s);
    return true;
}

// Replacing a skin swaps just the slots that show one of the old skin's attachments, and only
// where the new skin has one under the same name; other slots keep what they show. With no skin
// before, the slots' setup attachment names are looked up instead. Passing null clears the skin
// and leaves the slots as they are.
void Skeleton::setSkin(const Skin* newSkin) {
    if (newSkin == skin_) return;
    posed();
    if (newSkin) {
        if (skin_) {
            const Skin* old = skin_;
            old->forEach([&](int slotIndex, const std::string& name, const Attachment* att) {
                if (slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size())) return;
                Slot& slot = *slots_[slotIndex];
                if (slot.attachment() != att) return;
                if (const Attachment* a = newSkin->getAttachment(slotIndex, name)) slot.setAttachment(a);
            });
        } else {
            for (size_t i = 0; i < slots_.size(); ++i) {
                const std::string& name = slots_[i]->data().attachmentName;
                if (name.empty()) continue;
                if (const Attachment* a = newSkin->getAttachment(static_cast<int>(i), name)) slots_[i]->setAttachment(a);
            }
        }
    }
    skin_ = newSkin;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (skin_)
        if (const Attachment* a = skin_->getAttachment(slotIndex, name)) return a;
    return data_->defaultSkin ? data_->defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    const int index = data_->findSlotIndex(slotName);
    if (index < 0) return false;
    posed();
    // An empty name hides the slot, while a name found in neither skin returns false and leaves
    // the slot unchanged.
    if (attachmentName.empty()) {
        slots_[index]->setAttachment(nullptr);
        return true;
    }
    const Attachment* a = getAttachment(index, attachmentName);
    if (!a) return false;
    slots_[index]->setAttachment(a);
    return true;
}

// The box is found by name through the skins, so the slot need not be showing it. On failure, out
// keeps its old contents.
bool Skeleton::boundingBoxVertices(const std::string& slotName, const std::string& attachmentName,
                                   std::vector<float>& out) const {
    const int index = data_->findSlotIndex(slotName);
    if (index < 0) return false;
    const Attachment* a = getAttachment(index, attachmentName);
    if (!a || a->type() != AttachmentType::BoundingBox) return false;
    const auto* box = static_cast<const BoundingBoxAttachment*>(a);
    out.assign(static_cast<size_t>(box->worldVerticesLength), 0.0f);
    box->computeWorldVertices(*slots_[index], out.data());
    return true;
}

}  // namespace eng::skel
