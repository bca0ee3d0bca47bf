/*
 * Builds the mob, pet and player sprites and holds what sets them apart: weapon swapping and the
 * mob's health bar. Each factory constructs the sprite with its unit and passes it through made,
 * which runs the matching init. The bar has two stages: initHpBar creates it detached, and the
 * first updateHpBar puts it on the sprite.
 */
#include "sprites/KindSprites.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "sprites/ProgressBar.h"
#include "sprites/SkeletonEvents.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

// A sprite made for its unit, initialized with init(args...).
template <class S, class... Args>
S* made(S* s, Args&&... args) {
    // The arguments are captured by reference and forwarded, possibly moved from, so the lambda
    // has to run before made returns and no more than once.
    return eng::createWith(s, [&](S& fresh) { return fresh.init(std::forward<Args>(args)...); });
}

}  // namespace

// True only if all three slots took the attachment named after id. The chain stops at the first
// refusal, so slots set before it keep the new weapon.
bool swapWeaponSlots(eng::skel::SkeletonAnimation* animation, int id) {
    if (!animation) return false;
    const std::string name = std::to_string(id);
    return animation->setAttachment(PlayerSprite::SLOT_NAME_WEAPON, name) &&
           animation->setAttachment(PlayerSprite::SLOT_NAME_WEAPON2, name) &&
           animation->setAttachment(PlayerSprite::SLOT_NAME_SH, name);
}

// ---- MobSprite --------------------------------------------------------------------------

MobSprite* MobSprite::createWithName(const std::string& name, int skin, float scale, Unit* unit) {
    return made(new MobSprite(unit), name, skin, scale);
}

MobSprite* MobSprite::createWithData(SkeletonDataPtr data, float scale, Unit* unit, const std::string& skinName) {
    return made(new MobSprite(unit), std::move(data), scale, skinName);
}

MobSprite::MobSprite(Unit* unit) : UnitSprite(unit) {}

MobSprite::~MobSprite() {
    if (hpBar) {
        // Detached through the pointer first, as reset() empties it.
        hpBar->removeFromParent();
        hpBar.reset();
    }
}

bool MobSprite::init(SkeletonDataPtr data, float s, const std::string& skinName) {
    prepareMainUnit(std::move(data), s);
    // Comes after prepareMainUnit because BaseSprite's setSkin by name does nothing until there is
    // an animation.
    setSkin(skinName);
    selfUpdate();
    return true;
}

void MobSprite::setFacing(int f) {
    UnitSprite::setFacing(f);
    // Keeps the 0.65 width from initHpBar and takes the sign of the facing: f = -1 gives -0.65.
    if (hpBar) hpBar->setScaleX(static_cast<float>(f) * 0.65f);
}

void MobSprite::initHpBar() {
    if (boss || !animation || hpBar) return;
    auto* bone = findBone("hptgr");
    // The bone is read once, here, so the bar does not follow it through later poses; without the
    // bone it sits at the sprite's origin.
    hpBarPos = bone ? eng::Vec2(bone->x, bone->y) : eng::Vec2(0, 0);
    hpBar = ProgressBar::createWithFile(asset::FRAME_BATTLE_MOB_HP_BAR, asset::FRAME_BATTLE_MOB_BAR_BACK, 1, 1.0f);
    if (!hpBar) return;
    hpBar->setScale(0.65f, 0.5f);
    hpBar->setStaticPercent(100);
}

void MobSprite::updateHpBar(float percent) {
    if (!hpBar) return;
    // A mob shows no bar until its first update. Order 10 puts it above the animation, which was
    // added at 0.
    if (!hpBar->getParent()) {
        addChild(hpBar.get(), 10);
        hpBar->setPosition(hpBarPos);
    }
    hpBar->setStaticPercent(percent);
}

void MobSprite::getDieEvent(std::string& out) const {
    // Without a skeleton out keeps what the caller put in it.
    if (!animation) return;
    sp::getDieSoundNames(animation->getSkeletonData().findAnimation(ANIM_NAME_DIE), out);
}

bool MobSprite::swapWeaponById(int id) { return swapWeaponSlots(animation, id); }

// ---- PetSprite, PlayerSprite --------------------------------------------------------------

PetSprite* PetSprite::createWithData(SkeletonDataPtr data, float scale, Unit* unit) {
    return made(new PetSprite(unit), std::move(data), scale);
}

PlayerSprite* PlayerSprite::createWithName(const std::string& name, int skin, float scale, Unit* unit) {
    return made(new PlayerSprite(unit), name, skin, scale);
}

PlayerSprite* PlayerSprite::createWithData(SkeletonDataPtr data, float scale, Unit* unit) {
    return made(new PlayerSprite(unit), std::move(data), scale);
}

// Uses the same three slots as a mob, so a weapon id needs an attachment in each of them here too.
bool PlayerSprite::swapWeaponById(int id) { return swapWeaponSlots(animation, id); }

}  // namespace zel
