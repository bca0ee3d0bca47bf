#pragma once
// The unit sprites of the kinds: enemies (with their health bar and weapon swap), pets and the
// hero (with weapon swap).
#include <string>

#include "sprites/UnitSprite.h"

namespace zel {

class ProgressBar;

class MobSprite : public UnitSprite {
public:
    static MobSprite* createWithName(const std::string& name, int skin, float scale, Unit* unit);
    static MobSprite* createWithData(SkeletonDataPtr data, float scale, Unit* unit, const std::string& skinName);

    explicit MobSprite(Unit* unit = nullptr);
    ~MobSprite() override;

    using UnitSprite::init;
    virtual bool init(SkeletonDataPtr data, float scale, const std::string& skinName);
    void setFacing(int f) override;
    // A boss shows its health on the HUD and never gets a bar of its own.
    void setBoss(bool on) { boss = on; }
    void initHpBar();
    void updateHpBar(float percent);
    ProgressBar* getHpBar() const { return hpBar.get(); }
    void getDieEvent(std::string& out) const;
    bool swapWeaponById(int id);

private:
    eng::RefPtr<ProgressBar> hpBar;  // on screen from its first update
    eng::Vec2 hpBarPos;
    bool boss = false;
};

class PetSprite : public UnitSprite {
public:
    static PetSprite* createWithData(SkeletonDataPtr data, float scale, Unit* unit);
    explicit PetSprite(Unit* unit = nullptr) : UnitSprite(unit) {}
};

class PlayerSprite : public UnitSprite {
public:
    static constexpr const char* SLOT_NAME_WEAPON = "wsc";
    static constexpr const char* SLOT_NAME_WEAPON2 = "wqd";
    static constexpr const char* SLOT_NAME_SH = "wqq";

    static PlayerSprite* createWithName(const std::string& name, int skin, float scale, Unit* unit);
    static PlayerSprite* createWithData(SkeletonDataPtr data, float scale, Unit* unit);
    explicit PlayerSprite(Unit* unit = nullptr) : UnitSprite(unit) {}
    bool swapWeaponById(int id);
};

// Shows attachment `id` in the three weapon slots in order, stopping at the first that lacks it.
bool swapWeaponSlots(eng::skel::SkeletonAnimation* animation, int id);

}  // namespace zel
