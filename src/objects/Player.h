#pragma once
// The battle hero: the unit built from the current hero record. Its frame polls the joystick
// and drives the basic-attack combo, the four skill chains, the aid, the pet skills and the
// HP potion; it picks up items, gains experience and levels up in battle, shows its skin and
// weapon, dies and revives, and answers the two hero-only sprite events (the pull of enemies
// together and the pet cut-in).
#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "app/ListenerHandle.h"
#include "objects/Unit.h"
#include "resource/LevelTables.h"

namespace eng { class Node; }

namespace zel {

class CharInfo;
class Cooldown;
class PlayerSprite;
struct FashionData;
struct WeaponData;

class Player : public Unit {
public:
    static constexpr int COMBO_WINDOW_MS = 350;
    static constexpr int AID_ITEM = 20002;
    static constexpr int POTION_ITEM = 20001;
    static constexpr int POTION_SHOP_ID = 90003;
    static constexpr int POTION_PRICE = 50;
    static constexpr int PET_SKILL_SHARED_CD_MS = 3000;
    static constexpr int MAX_LEVEL = 50;

    explicit Player(unsigned serial = 0);
    ~Player() override;

    // Sprite, stats, skills and combo from the hero record; false without a record.
    bool init(CharInfo* record);

    // ---- Frame and life ---------------------------------------------------------------------
    void update(float dt) override;
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void addExp(int n) override;
    void addItem(int itemId, int count) override;
    void setLiveState(LiveState s) override;
    void revive();
    void setLevel(int level);
    int level() const;

    // ---- Input ------------------------------------------------------------------------------
    void handleInput();
    void onAttackKeyDown();
    bool checkHasSkill(int slot);
    bool checkFree(int /*slot*/) const { return false; }
    void onSkillKeyDown(int skillId, int slot);
    virtual void skillStart(int skillId, int slot);
    virtual void normalAttack(int skillId);
    // False (nothing consumed, no cooldown) while cooling or when no aid can be made.
    bool onCastAid();
    void onCastPetSkill(int skillId, int petId);
    // Nothing for a missing HP potion shows an offer; a full hero uses none.
    void useHpPotion();
    // Makes and stores the skill unless its id is stored already (Unit::addSkill replaces).
    Skill* addSkillOnce(int skillId);
    void activitySkill(int skillId);
    void castSkill4();
    void startAttack(Skill* skill) override;
    void handleAnimationStunEnd(const SpriteEvent& e) override;
    void handleCooldownCdEvent(const SpriteEvent& e) override;
    void handleGatherMobStart(const SpriteEvent& e) override;
    void handleSkillPause(const SpriteEvent& e) override;

    // Cooldowns the controls show (null when none ran).
    const Cooldown* getSkillCooldown(int slot) const;
    const Cooldown* getAidCooldown() const;
    const Cooldown* getPetSkillCooldown(int skillId) const;

    // ---- Position, look ---------------------------------------------------------------------
    void stopMove();
    void resumeMove();
    // The hero on the map's hero spawn point (the battle start calls it once the hero entered).
    void resetPos();
    void setPosTo(eng::Vec2 point);
    void levelUpEffect();
    void effectSkill() {}
    void swapWeapon() {}
    virtual void refreshProps();
    virtual void swapFashionById(int id);
    virtual void swapWeaponById(int id);
    void setSkin();
    void upgradeWeapon(int id);
    void upgradeFashion(int id);

    // The skill chain of an id (1 to 4 for the skill buttons).
    static int chainOf(int skillId) { return (skillId % 1000) / 100; }

    // ---- Fields -----------------------------------------------------------------------------
    // The unit's sprite as the hero's kind of sprite (null for another kind).
    PlayerSprite* playerSprite() const;
    const WeaponData* weaponData = nullptr;
    const FashionData* fashionData = nullptr;
    int aidId = 0;
    int aidLevel = 9;
    int aidCooldownId = 0;
    int aidCooldownMs = 0;
    ComboActionData comboData;
    bool hasCombo = false;
    int comboIndex = -1;
    int64_t lastAttackMs = INT64_MIN / 2;  // wall-clock milliseconds of the injectable clock
    CharInfo* charInfo = nullptr;           // the record, held by the account
    std::array<int, 4> skillChain{};
    float spTimer = 1.f;
    int jobId = 0;  // the profession

private:
    void openPotionOffer();
    // Hurt while standing, walking or shifting: a skill key may still start a skill.
    bool hurtStanding() const;
    // The skill's SP cost, or none after prompting when SP is short or the skill is cooling.
    std::optional<int> readySkillCost(const Skill& skill, int skillId);
    ListenerHandle skill4Listener_;
    bool cutInRunning_ = false;
};

}  // namespace zel
