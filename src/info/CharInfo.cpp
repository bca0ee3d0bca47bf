/*
 * Moves one hero between DataCenter's cached documents and memory and derives the stat block from
 * it. init fills the fields; initSelected prepares the item and pet managers and ends in
 * updateProp, which rebuilds stats, power and the experience need that addExp compares against.
 * setLevel runs updateProp again, so that need follows the level. Skills and talents share one
 * array of nine slots, searched by chain through findEntry and stored through saveSkill. The
 * public methods that write the save return at once on an isFake copy.
 */
#include "info/CharInfo.h"

#include <algorithm>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/GameContext.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "gui/MainUILayer.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "items/EquipPropMgr.h"
#include "items/EquipSlotBlessMgr.h"
#include "objects/Player.h"
#include "progress/AchievementManager.h"
#include "progress/PetMgr.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

constexpr const char* kSource = "jni/../../Classes/info/CharInfo";

DataCenter& dc() { return DataCenter::instance(); }

const SkillData* skillRow(int id) { return ResourceManager::instance().getSkillData(id); }

// May be null, so callers test it; without an account an upgrade in upgradeInChain goes through
// unpaid.
GlobalInfo* account() { return GameContext::globalInfo.get(); }

}  // namespace

CharInfo* CharInfo::create(int prof) { return eng::createWith<CharInfo>(prof); }

bool CharInfo::init(int p) {
    prof = p;
    const std::string prefix = DataCenter::getJobPreById(p);
    if (const auto* base = dc().getCacheDoc(prefix + DataCenter::BASE); base && base->IsObject()) {
        isActived = eng::json::getInt(*base, "isActived");
        level = eng::json::getInt(*base, "level");
        exp = eng::json::getInt(*base, "exp");
        weaponId = eng::json::getInt(*base, "weaponId");
        fashionId = eng::json::getInt(*base, "fashionId");
    } else {
        ENG_ERROR("save: %s%s is missing", prefix.c_str(), DataCenter::BASE);
    }
    // Keeps the level within the range used for profession rows: 0 is read as 1 and 73 as 50. Only
    // memory is corrected here; nothing is saved.
    if (level < 1 || level > MAX_LEVEL) {
        ENG_ERROR("save: hero %d has level %d; read as %d", p, level, std::clamp(level, 1, MAX_LEVEL));
        level = std::clamp(level, 1, MAX_LEVEL);
    }
    // Entries beyond the nine slots are ignored, and slots the list doesn't reach stay 0, which
    // means free.
    if (const auto* doc = dc().getCacheDoc(prefix + DataCenter::SKILL)) {
        if (const auto* list = eng::json::arrayMember(*doc, "skills"))
            for (unsigned i = 0; i < list->Size() && i < SKILL_SLOTS; ++i) skills[i] = eng::json::getInt((*list)[i], "id");
    }
    // This key has no profession prefix, so each hero reads the same record list.
    if (const auto* doc = dc().getCacheDoc(DataCenter::G_LEVELRECORD)) {
        if (const auto* list = eng::json::arrayMember(*doc, "records"))
            for (const auto& r : list->GetArray()) {
                LevelRecord rec;
                rec.id = eng::json::getInt(r, "id");
                rec.grade = eng::json::getInt(r, "grade");
                rec.maxCombo = eng::json::getInt(r, "maxCombo");
                rec.time = static_cast<float>(eng::json::getDouble(r, "time"));
                // try_emplace keeps the first record when an id occurs twice.
                levelRecords.try_emplace(rec.id, rec);
            }
    }
    // Known from the start, so experience gained before the first stats update levels correctly.
    const ProfData* row = profRow(level);
    levelExp = row ? row->exp : 0;
    return true;
}

void CharInfo::initSelected() {
    BagMgr::instance().init();
    EquipPropMgr::instance().init();
    EquipItemRefineMgr::instance().init();
    EquipSlotBlessMgr::instance().init();
    PetMgr::instance().init();
    // Must come last, because updateProp has EquipPropMgr and PetMgr add their shares to the
    // stats.
    updateProp();
}

const ProfData* CharInfo::profRow(int lvl) const {
    int key = 0;
    const ProfData* row = profKey(prof, lvl, key) ? ResourceManager::instance().getProfData(key) : nullptr;
    if (!row) ENG_ERROR("prof.json has no row for profession %d level %d; stats count as zero", prof, lvl);
    return row;
}

// The bonus is applied on reading and the fraction cut off: 205 with a bonus of 0.1 gives 225.
// props stays unchanged, so power doesn't include it.
int CharInfo::atk() const { return static_cast<int>(static_cast<float>(props->atk) * (1 + dmgBonus)); }
int CharInfo::def() const { return static_cast<int>(static_cast<float>(props->def) * (1 + defBonus)); }

std::string CharInfo::getAvatarName() const {
    if (prof == 2) return "archer";
    return fashionId != 0 ? "warriornew" : "warrior";
}

const LevelRecord* CharInfo::getLevelRecord(int id) const {
    auto it = levelRecords.find(id);
    return it == levelRecords.end() ? nullptr : &it->second;
}

// Returns the first slot holding the chain at whatever level, or -1. The talent flag is needed
// because the chain numbers overlap: skill 10105 and talent 50105 both belong to chain 100.
int CharInfo::findEntry(int chain, bool talent) const {
    for (int i = 0; i < SKILL_SLOTS; ++i) {
        const int e = skills[i];
        if (e == 0 || isTalent(e) != talent) continue;
        if ((talent ? talentChain(e) : skillChain(e)) == chain) return i;
    }
    return -1;
}

// The level is ignored: with 10112 learned, hasSkill(10105) is true.
bool CharInfo::hasSkill(int id) const { return !isTalent(id) && findEntry(skillChain(id), false) >= 0; }
bool CharInfo::hasTalent(int id) const { return isTalent(id) && findEntry(talentChain(id), true) >= 0; }
// Unused places in fashions hold 0, so id 0 has to be excluded explicitly.
bool CharInfo::hasFashion(int id) const { return std::find(fashions.begin(), fashions.end(), id) != fashions.end() && id != 0; }

int CharInfo::getCurSkillIdInChain(int chain) const {
    if (chain > 999) ENG_ERROR("%s function:%s line:%d", kSource, "getCurSkillIdInChain", 384);
    const int i = findEntry(chain, false);
    // For a chain not yet learned this is its level 0 id, so profession 2 and chain 300 give
    // 12300. Callers can't tell from the result whether the skill is learned.
    return i >= 0 ? skills[i] : 10000 + prof * 1000 + chain;
}

int CharInfo::getCurTalentIdInChain(int chain) const {
    if (chain > 999) ENG_ERROR("%s function:%s line:%d", kSource, "getCurTalentIdInChain", 614);
    const int i = findEntry(chain, true);
    return i >= 0 ? skills[i] : 50000 + chain;
}

void CharInfo::setWeaponId(int id) {
    if (isFake) return;
    weaponId = id;
    dc().setCharBase("weaponId", eng::Value(id));
}

void CharInfo::setFashionId(int id, bool save) {
    if (isFake) return;
    fashionId = id;
    // Without save the change stays in memory and the menu's hero isn't redrawn.
    if (!save) return;
    dc().setCharBase("fashionId", eng::Value(id));
    if (MainUILayer* menu = MainUILayer::current()) menu->updateHeroAnimation();
}

void CharInfo::setExp(int v) {
    if (isFake) return;
    exp = v;
    dc().setCharBase("exp", eng::Value(v));
}

void CharInfo::setLevel(int l) {
    if (isFake) return;
    level = l;
    // Needs the new level already in place, since it looks up the profession row by it and
    // refreshes levelExp.
    updateProp();
    AchievementManager::instance().onLevelReach(l);
    dc().setCharBase("level", eng::Value(l));
}

// One gain can cross several levels. With exp 80, a need of 100 and a gain of 150, the total 230
// leaves 130 after one level; if the next need is 200, the loop stops there. The remainder is
// saved once, after the loop.
void CharInfo::addExp(int n) {
    if (isFake) return;
    exp += n;
    // A hero without a known need (no profession row) cannot level up.
    while (levelExp > 0 && exp >= levelExp) {
        // At the top level a filled bar starts again from zero and the surplus is dropped.
        if (level >= MAX_LEVEL) {
            exp = 0;
            break;
        }
        Audio::playEffect(sound::ROLE_LEVEL_UP, false, 1.0f, 0.0f, 1.0f);
        // Subtract before setLevel, which replaces levelExp with the next level's need.
        exp -= levelExp;
        setLevel(level + 1);
    }
    dc().setCharBase("exp", eng::Value(exp));
}

void CharInfo::updateProp() {
    if (isFake) return;
    PropData& p = *props;
    const ProfData* row = profRow(level);
    levelExp = row ? row->exp : 0;
    const PropData base = row ? row->prop : PropData{};
    // These stats are overwritten, not added to, so that repeated calls don't pile up the pack,
    // equipment and pet bonuses added below.
    p.atk = base.atk;
    p.def = base.def;
    p.maxHp = base.maxHp;
    p.maxSp = base.maxSp;
    p.crtRate = base.crtRate;
    if (account() && account()->isVip) {
        p.atk += 500;
        p.maxHp += 800;
    }
    EquipPropMgr::instance().calcProp(p);
    PetMgr::instance().calcProp(p);
    // Computed once all bonuses are in. The pack's 500 attack and 800 HP alone are worth (2500 +
    // 1600) / 10 = 410 power.
    p.power = (5 * p.atk + 15 * p.def + 2 * p.maxHp + 120 * p.crtRate) / 10;
    if (player) player->refreshProps();
    if (p.power > bestPower) {
        dc().setGlobalArena("maxPower", p.power);
        AchievementManager::instance().onPowerReach(p.power);
        bestPower = p.power;
    }
    // Takes the previously shown power and the new one, so shownPower may only be updated
    // afterwards.
    ActionCaster::instance().powerAddAct(shownPower, p.power);
    shownPower = p.power;
    if (MainUILayer* menu = MainUILayer::current()) menu->updateCharInfo();
}

void CharInfo::updateLevelRecord(int levelId, int grade, int maxCombo, float time) {
    if (isFake) return;
    if (GlobalInfo* a = account()) {
        a->setMaxCombo(maxCombo);
        // Ids below 100 count as story progress. Ids above 80000 carry the King Road stage as the
        // excess: 80006 is stage 6, and as an even stage it also resets isGetBox.
        if (levelId < 100) {
            a->setLevelProgress(levelId);
        } else if (levelId > 80000) {
            a->setKRProgresss(levelId - 80000);
            if ((levelId - 80000) % 2 == 0) dc().setCache(DataCenter::G_KINGROAD, "isGetBox", eng::Value(false));
        }
    }
    auto it = levelRecords.find(levelId);
    LevelRecord rec{levelId, grade, maxCombo, time, false};
    if (it != levelRecords.end()) {
        const LevelRecord& old = it->second;
        // A lower grade is better. Each value is judged separately, so the record can combine
        // several runs: old 2/30/95 and new 3/41/90 (grade, combo, time) are stored as 2/41/90.
        const bool betterGrade = grade < old.grade, moreCombo = maxCombo > old.maxCombo, faster = time < old.time;
        if (!betterGrade && !moreCombo && !faster) return;
        rec.grade = betterGrade ? grade : old.grade;
        rec.maxCombo = moreCombo ? maxCombo : old.maxCombo;
        rec.time = faster ? time : old.time;
    }
    levelRecords[levelId] = rec;
    dc().setCharLevelRecord(rec);
}

// The slot must be filled. Skill 12305 is stored under chain 300 with type 1, talent 50203 under
// chain 200 with type 5.
void CharInfo::saveSkill(int index) {
    const int id = skills[index];
    dc().setCharSkill(isTalent(id) ? talentChain(id) : skillChain(id), id, saveType(id));
}

// Each chain takes one slot, so another level of a known chain is refused, as are an id without a
// row and a hero with all nine slots filled.
void CharInfo::learnSkill(int id) {
    if (isFake) return;
    const bool talent = isTalent(id);
    if (findEntry(talent ? talentChain(id) : skillChain(id), talent) >= 0) return;
    if (!skillRow(id)) return;
    auto free = std::find(skills.begin(), skills.end(), 0);
    if (free == skills.end()) return;
    *free = id;
    saveSkill(static_cast<int>(free - skills.begin()));
    dc().flush(false);
}

bool CharInfo::canUpgradeSkill(int id, bool checkLevel) const {
    if (isFake) return false;
    const SkillData* row = skillRow(id);
    if (!row) return false;
    if (checkLevel && row->reqLevel > level) return false;
    // Talent levels run to 39, so 50138 may still rise and 50139 may not.
    if (isTalent(id) && id % 100 > 38) return false;
    return true;
}

// The slot receives id + 1 regardless of the level it held, so callers pass the current id.
void CharInfo::upgradeInChain(int id, bool pay, bool talent) {
    if (isFake) return;
    const int next = id + 1;
    if (!skillRow(next)) return;
    const int i = findEntry(talent ? talentChain(next) : skillChain(next), talent);
    // Nothing to upgrade, nothing to pay.
    if (i < 0) return;
    if (pay && account()) {
        // The price comes from the row of the level being left, not the one reached. Talents cost
        // gold only.
        if (const SkillData* row = skillRow(id)) {
            account()->addMoney(-row->reqGold, 1105);
            if (!talent) account()->addCash(-row->reqDiamon, 105);
        }
    }
    skills[i] = next;
    saveSkill(i);
    dc().flush(false);
}

void CharInfo::upgradeSkill(int id, bool pay) { upgradeInChain(id, pay, false); }
void CharInfo::upgradeTalent(int id, bool pay) { upgradeInChain(id, pay, true); }

void CharInfo::upgradeSkillMax(int chain) {
    if (isFake) return;
    const int first = prof * 1000 + chain + 10000;
    if (findEntry(chain, false) < 0) learnSkill(first);
    const int top = first + 39;
    // Searched again because learnSkill may just have filled a slot, or failed when none was free.
    const int i = findEntry(chain, false);
    if (i >= 0 && skillRow(top)) {
        skills[i] = top;
        saveSkill(i);
    }
}

void CharInfo::upgradeTalentMax(int chain) {
    if (isFake) return;
    if (findEntry(chain, true) < 0) learnSkill(50000 + chain);
    // Climbs one level at a time, without payment, up to level 19: chain 200 goes from 50200 to
    // 50219. Each step is saved by upgradeTalent.
    for (int cur = getCurTalentIdInChain(chain); cur % 100 < 19;) {
        // A missing row ends the climb.
        if (!skillRow(cur + 1) || findEntry(chain, true) < 0) break;
        upgradeTalent(cur, false);
        const int now = getCurTalentIdInChain(chain);
        // An upgrade that changed nothing would otherwise repeat forever.
        if (now == cur) break;
        cur = now;
    }
}

void CharInfo::upgradeSkillCurMax(int base, int add) {
    if (isFake) return;
    const int target = base + add;
    if (!skillRow(target)) return;
    const int i = findEntry(skillChain(target), false);
    if (i < 0) return;
    skills[i] = target;
    saveSkill(i);
}

CharInfo* CharInfo::genFakeCharInfo() const {
    auto* fake = new CharInfo();
    fake->isFake = true;
    fake->prof = prof;
    fake->isActived = isActived;
    fake->level = level;
    fake->weaponId = 106;
    fake->fashionId = 1;
    // Fills four slots with chains 100 to 400 at level 39; profession 2 gets 12139, 12239, 12339
    // and 12439. The copy has its own props block, which updateProp leaves alone because of
    // isFake.
    for (int k = 0; k < 4; ++k) fake->skills[k] = prof * 1000 + 10139 + 100 * k;
    return fake;
}

// The id is ignored: the result is fashion 1 for 1000 cash, and the balance isn't checked here.
void CharInfo::buyFashion(int /*id*/) {
    if (isFake) return;
    if (GlobalInfo* a = account()) a->addCash(-1000, 106);
    fashionId = 1;
    dc().setCharBase("fashionId", eng::Value(fashionId));
}

// Changes memory and the player object only; setFashionId with save stores a choice.
void CharInfo::swapFashion(int id) {
    if (isFake || !hasFashion(id)) return;
    fashionId = id;
    if (player) player->swapFashionById(id);
}

// Adds to the caller's block, unlike updateProp, so the caller decides what it starts from. It
// works on an isFake copy too.
void CharInfo::calcProfProp(PropData& block) const {
    const ProfData* row = profRow(level);
    if (!row) return;
    block.atk += row->prop.atk;
    block.def += row->prop.def;
    block.maxHp += row->prop.maxHp;
    block.maxSp += row->prop.maxSp;
    block.crtRate += row->prop.crtRate;
}

void CharInfo::calcTalentProps(PropData& block) const {
    for (int id : skills) {
        if (!isTalent(id)) continue;
        const SkillData* row = skillRow(id);
        if (!row) break;
        block.atk += row->attack;
        block.def += row->armor;
        block.maxHp += row->maxHp;
        block.maxSp += row->maxSp;
        block.crtRate += row->crtRate;
    }
}

// Raises the level without setLevel's other effects: the stats wait for the next updateProp and no
// achievement is reported.
void CharInfo::updateLevel() {
    if (isFake) return;
    ++level;
    const ProfData* row = profRow(level);
    levelExp = row ? row->exp : 0;
    dc().setCharBase("level", eng::Value(level));
}

}  // namespace zel
