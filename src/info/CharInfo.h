#pragma once
// One hero: profession, level and experience, learned skills and talents, weapon and fashion,
// the stat block with its combat power and the best record of every level. Every change is
// written straight back through the save store; a demonstration copy (isFake) changes nothing.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "info/LevelRecord.h"
#include "resource/PropData.h"

namespace zel {

class Player;
struct ProfData;

class CharInfo : public eng::Ref {
public:
    static constexpr int MAX_LEVEL = 50;
    static constexpr int SKILL_SLOTS = 9;

    static CharInfo* create(int prof);
    virtual bool init(int prof);
    // The hero becomes current: loads bag, equipment and pets, then its stats.
    void initSelected();

    // Skill and talent ids: a skill is 10000 + prof * 1000 + chain + level (chains 100 to 400,
    // levels 0 to 39), a talent 50000 + chain + level.
    static bool isTalent(int id) { return id >= 50000 && id <= 59999; }
    static int skillChain(int id) { return (id % 1000) / 100 * 100; }
    static int talentChain(int id) { return (id - 50000) / 100 * 100; }
    static int saveType(int id) { return id / 10000; }

    int atk() const;
    int def() const;
    int maxHp() const { return props->maxHp; }
    int maxSp() const { return props->maxSp; }
    int crtRate() const { return props->crtRate; }
    int power() const { return props->power; }
    int curexp() const { return exp; }
    int levelexp() const { return levelExp; }
    std::string getAvatarName() const;
    const LevelRecord* getLevelRecord(int id) const;

    bool hasSkill(int id) const;
    bool hasTalent(int id) const;
    bool hasFashion(int id) const;
    int getCurSkillIdInChain(int chain) const;
    int getCurTalentIdInChain(int chain) const;

    void setWeaponId(int id);
    void setFashionId(int id, bool save);
    void setExp(int v);
    void setLevel(int l);
    void addExp(int n);
    void updateProp();
    void updateLevelRecord(int levelId, int grade, int maxCombo, float time);

    void learnSkill(int id);
    void learnTalent(int id) { learnSkill(id); }
    bool canUpgradeSkill(int id, bool checkLevel) const;
    bool canUpgradeTalent(int id, bool checkLevel) const { return canUpgradeSkill(id, checkLevel); }
    void upgradeSkill(int id, bool pay);
    void upgradeTalent(int id, bool pay);
    void upgradeSkillMax(int chain);
    void upgradeTalentMax(int chain);
    void upgradeSkillCurMax(int base, int add);

    // A demonstration copy of this hero; the caller owns it (release it).
    CharInfo* genFakeCharInfo() const;
    void addDmg(float v) { dmgBonus = v; }
    void addDef(float v) { defBonus = v; }

    void buyFashion(int id);
    void swapFashion(int id);
    void calcProfProp(PropData& block) const;
    void calcTalentProps(PropData& block) const;
    void updateLevel();

    std::unique_ptr<PropData> props = std::make_unique<PropData>();
    Player* player = nullptr;
    std::array<int, SKILL_SLOTS> skills{};
    std::array<int, 6> fashions{};
    int prof = 0;
    int isActived = 0;
    int level = 1;
    int levelExp = 0;
    int exp = 0;
    bool isFake = false;
    int shownPower = 0;
    int bestPower = 0;
    int weaponId = 0;
    int fashionId = 0;
    float dmgBonus = 0;
    float defBonus = 0;
    std::map<int, LevelRecord> levelRecords;

private:
    // The profession row of a level, or null with the error line.
    const ProfData* profRow(int lvl) const;
    int findEntry(int chain, bool talent) const;
    void saveSkill(int index);
    void upgradeInChain(int id, bool pay, bool talent);
};

}  // namespace zel
