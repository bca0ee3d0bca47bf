// Readers and lookups of the combat content tables.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "resource/CombatTables.h"
#include "resource/ConfigReader.h"
#include "resource/DescribedTable.h"
#include "resource/FieldDesc.h"
#include "resource/ResourceManager.h"

namespace zel {

// Adds to the list instead of replacing it, so a caller can pass the same vector for several
// skills and get each act once, in the order first met. With "a" already in the list, actions "a",
// "b", "", "b" add only "b".
void SkillAnimationData::appendActs(std::vector<std::string>& names) const {
    for (const auto& action : actions) {
        std::string act = action.act.str();
        if (!act.empty() && std::find(names.begin(), names.end(), act) == names.end()) names.push_back(std::move(act));
    }
}

namespace {

using FD = FieldDesc;

// The member name doubles as the JSON key, so renaming a member of SkillFields also changes the
// key that is read from the table.
#define SK(t, k) ZEL_FIELD(FD::t, #k, SkillFields, k)
// The described fields all belong to the SkillFields part of a skill. The id, name, desc and
// isBreak values are not in this list; loadSkillData reads them one by one.
const FieldDesc kSkillFields[] = {
    SK(INT, type),          SK(BITS, flags),        SK(INT, target),        SK(INT, targetNum),
    SK(INT, effect),        SK(FLOAT, range),       SK(FLOAT, zTolerance),  SK(INT, attack),
    SK(FLOAT, attackPct),   SK(INT, armor),         SK(INT, maxHp),         SK(INT, maxSp),
    SK(INT, crtRate),       SK(INT, conSp),         SK(FLOAT, cooldown),    SK(INT, reqLevel),
    SK(INT, reqGold),       SK(INT, reqDiamon),     SK(INT, reqDiamonCom),  SK(INT, unlockReqLevel),
    SK(INT, unlockReqDia),  SK(INT, unlockReqDia1),
};
#undef SK

using Action = SkillAnimationData::AnimationData;
// The key is a pattern with a place for the action number, so one description serves all four
// actions of a skill.
#define ACT(t, fmt, k) ZEL_REPEATED(FD::t, fmt, Action, k)
// Mind the hit direction: its number stands in the middle of the key. For number 2 the patterns
// give "hit2" for the effect and "hit2dir" for the direction.
const FieldDesc kActionFields[] = {
    ACT(TEXT, "act%d", act),           ACT(INT, "loop%d", loop),
    ACT(INT, "xforce%d", xforce),      ACT(INT, "yforce%d", yforce),
    ACT(INT, "moveType%d", moveType),  ACT(INT, "xmove%d", xmove),
    ACT(INT, "ymove%d", ymove),        ACT(INT, "xoffset%d", xoffset),
    ACT(INT, "yoffset%d", yoffset),    ACT(INT, "projectile%d", projectile),
    ACT(INT, "projectilex%d", projectilex), ACT(INT, "projectiley%d", projectiley),
    ACT(TEXT, "hit%d", hit),           ACT(INT, "hit%ddir", hitDir),
    ACT(INT, "blood%d", blood),        ACT(INT, "camshake%d", camshake),
};
#undef ACT
// Adding or dropping an action field stops the build here until the number is changed as well.
static_assert(std::size(kActionFields) == 16);

// These keys carry two numbers, first the action and then the effect, as in "act1eff2". The slots
// are therefore built with both indices, in that order.
const FieldDesc kEffectFields[] = {
    ZEL_REPEATED(FD::TEXT, "act%deff%d", SkillEffectData, eff),
    ZEL_REPEATED(FD::TEXT, "act%dani%d", SkillEffectData, ani),
    ZEL_REPEATED(FD::INT, "act%dtype%d", SkillEffectData, type),
};

// As in the skill list, key and member share one name. Here the id is described too, so the
// generic table reader can fill the record without code of its own.
#define PJ(t, k) ZEL_FIELD(FD::t, #k, ProjectileFields, k)
const FieldDesc kProjectileFields[] = {
    PJ(INT, id),          PJ(TEXT, sprite),      PJ(BITS, flags),       PJ(INT, type),
    PJ(INT, xoff),        PJ(INT, yoff),         PJ(INT, zoff),         PJ(INT, speed),
    PJ(INT, yspeed),      PJ(INT, range),        PJ(FLOAT, zTolerance), PJ(INT, xforce),
    PJ(INT, yforce),      PJ(TEXT, hit),         PJ(INT, hitTimes),     PJ(FLOAT, interval),
    PJ(FLOAT, traceDur),  PJ(FLOAT, fireDelay),  PJ(TEXT, state0),      PJ(FLOAT, state0Scale),
    PJ(INT, state0Flip),  PJ(TEXT, state1),      PJ(FLOAT, state1Scale), PJ(INT, state1Flip),
    PJ(INT, isBreak),     PJ(INT, ylimit),
};
#undef PJ

#define BF(t, k) ZEL_FIELD(FD::t, #k, BuffFields, k)
// The keys of the three arrays count from 1 and the elements from 0, so "prop3" fills prop[2].
// They are written out because key and member differ, which the short macro cannot express. The
// props are whole numbers, the values and deltas are fractions.
const FieldDesc kBuffFields[] = {
    BF(INT, id),          BF(TEXT, name),        BF(INT, sType),        BF(INT, type),
    BF(FLOAT, lastTime),  BF(FLOAT, duration),   BF(INT, maxCount),     BF(INT, attackTrigger),
    BF(INT, rate),        BF(INT, state),
    ZEL_FIELD(FD::INT, "prop1", BuffFields, prop[0]),    ZEL_FIELD(FD::INT, "prop2", BuffFields, prop[1]),
    ZEL_FIELD(FD::INT, "prop3", BuffFields, prop[2]),    ZEL_FIELD(FD::FLOAT, "value1", BuffFields, value[0]),
    ZEL_FIELD(FD::FLOAT, "value2", BuffFields, value[1]), ZEL_FIELD(FD::FLOAT, "value3", BuffFields, value[2]),
    ZEL_FIELD(FD::FLOAT, "delta1", BuffFields, delta[0]), ZEL_FIELD(FD::FLOAT, "delta2", BuffFields, delta[1]),
    ZEL_FIELD(FD::FLOAT, "delta3", BuffFields, delta[2]),
};
#undef BF

#define RC(t, k) ZEL_FIELD(FD::t, #k, ReactorFields, k)
// The lottoId and lottoPer columns are read as text, unlike the other ids of the row.
const FieldDesc kReactorFields[] = {
    RC(INT, id),        RC(INT, type),      RC(BITS, flags),    RC(INT, toughness),
    RC(TEXT, sprite),   RC(TEXT, lottoId),  RC(TEXT, lottoPer), RC(INT, stateNum),
    RC(INT, initState), RC(INT, skillId),   RC(TEXT, portalName),
};
#undef RC

#define AD(t, k) ZEL_FIELD(FD::t, #k, AidFields, k)
const FieldDesc kAidFields[] = {AD(INT, id), AD(TEXT, avatar), AD(INT, skinId), AD(INT, skillId), AD(FLOAT, cooldown)};
#undef AD

#define PL(t, k) ZEL_FIELD(FD::t, #k, PlotFields, k)
const FieldDesc kPlotFields[] = {
    PL(INT, id),     PL(INT, chapterId), PL(INT, sectionId), PL(INT, stepId),
    PL(TEXT, target), PL(INT, action),   PL(TEXT, var1),     PL(FLOAT, delay),
};
#undef PL

// Takes no type, as every column of this table is a whole number.
#define PT(k) ZEL_FIELD(FD::INT, #k, PlotTriggerFields, k)
const FieldDesc kPlotTriggerFields[] = {PT(id), PT(conditionPid), PT(conditionVar), PT(chapterId), PT(isloop)};
#undef PT

#define WP(t, k) ZEL_FIELD(FD::t, #k, WeaponFields, k)
const FieldDesc kWeaponFields[] = {
    WP(INT, id),      WP(TEXT, name),    WP(INT, combo),    WP(INT, attack),   WP(INT, armor),
    WP(INT, crtRate), WP(INT, reqMoney), WP(INT, reqIron1), WP(INT, reqIron2),
};
#undef WP

#define FS(t, k) ZEL_FIELD(FD::t, #k, FashionFields, k)
const FieldDesc kFashionFields[] = {
    FS(INT, id),      FS(TEXT, name),    FS(INT, maxHp),     FS(INT, maxSp),    FS(INT, attack), FS(INT, armor),
    FS(INT, crtRate), FS(TEXT, skin),    FS(INT, reqMoney),  FS(INT, reqIron2), FS(INT, reqSoul2),
};
#undef FS

// The skeleton part of "skeleton/animation", or "" when there is no '/'.
std::string skeletonPart(const char* state) {
    // An absent state arrives as a null pointer, which must not reach the string_view constructor.
    // For "fire/burst" the result is "fire"; for "fire" alone it is empty, and the caller then
    // adds nothing.
    if (!state) return {};
    std::string_view s(state);
    const size_t slash = s.find('/');
    return slash == std::string_view::npos ? std::string() : std::string(s.substr(0, slash));
}

}  // namespace

// Has to run before loadSkillData, which looks projectiles up while it reads the skills. In the
// other order the lookups would find nothing and the skills would lack the projectiles' resource
// names.
void ResourceManager::loadProjctileData() {
    readDescribedTable<ProjectileFields>("projectile.json", kAllRows, kProjectileFields, KeepRow::Last,
                                         projectiles_);
}

// Fills each skill from three sets of descriptions: its own fields, four actions, and four effects
// for each action. Along the way it gathers in resNames the names of the resources the skill
// needs, both its own and those of the projectiles its actions fire.
void ResourceManager::loadSkillData() {
    TableRow row;
    // The slots are tied to this one row object, so they are set up once before the loop and the
    // same object is passed to forEachRow.
    const FieldSlots skillFields(row, kSkillFields);
    std::vector<FieldSlots> actionFields, effectFields;  // by action; by action * 4 + effect
    for (int n = 0; n < 4; ++n) {
        actionFields.emplace_back(row, kActionFields, static_cast<int>(std::size(kActionFields)), n);
        for (int m = 0; m < 4; ++m)
            effectFields.emplace_back(row, kEffectFields, static_cast<int>(std::size(kEffectFields)), n, m);
    }

    forEachRow("skill.json", kAllRows, row, [&](TableRow& r) {
        const int id = r.getInt("id");
        // A row whose id reads as 0 is dropped, so 0 cannot be used as a skill id.
        if (id == 0) return;
        auto skill = std::make_unique<SkillData>();
        skill->id = id;
        r.read("name", skill->name);
        r.read("desc", skill->desc);
        // The offsets in the descriptions count from the SkillFields part, hence the cast before
        // the bytes are taken.
        skillFields.fill(recordBytes(static_cast<SkillFields&>(*skill)), r);
        // A factor of 0 is taken as not given and becomes 1, so the table cannot express a skill
        // with a zero factor. This has to follow the fill, which writes the field.
        if (skill->attackPct == 0) skill->attackPct = 1.0f;

        for (int n = 0; n < 4; ++n) {
            Action& action = skill->actions[n];
            actionFields[n].fill(recordBytes(action), r);
            // Counts the actions that have an act, not the highest one used: acts in the first and
            // third place give 2.
            if (!action.act.isNull()) ++skill->actionCount;
            if (!action.hit.isNull()) skill->resNames.insert(action.hit.str());
            if (action.projectile > 0) {
                // A projectile id without a record is passed over without a message; the skill is
                // kept, only without that projectile's names.
                if (const ProjectileData* p = getProjectileData(action.projectile)) {
                    // The sprite of a type 0 projectile is left out of the names, while its hit
                    // and state skeletons are still added.
                    if (p->type != 0 && !p->sprite.isNull()) skill->resNames.insert(p->sprite.str());
                    if (!p->hit.isNull()) skill->resNames.insert(p->hit.str());
                    for (const char* state : {p->state0.get(), p->state1.get()}) {
                        std::string skel = skeletonPart(state);
                        if (!skel.empty()) skill->resNames.insert(std::move(skel));
                    }
                }
            }
            for (int m = 0; m < 4; ++m) {
                SkillEffectData& effect = action.effects[m];
                // The index follows the order in which the slots were built above: action 2 with
                // effect 3 uses slot 2 * 4 + 3 = 11. Both loops have to keep the same bounds and
                // nesting.
                effectFields[n * 4 + m].fill(recordBytes(effect), r);
                if (!effect.eff.isNull()) {
                    skill->resNames.insert(effect.eff.str());
                    ++action.effectCount;
                }
            }
        }
        skill->isBreak = r.getInt("isBreak");
        // Ownership goes to the table, so the skill must not be touched after this call.
        storeFirst(skills_, id, std::move(skill));
    });
}

// Differs from the other readers here in its row limit, kCappedRows where they pass kAllRows.
void ResourceManager::loadWeaponData() {
    readDescribedTable<WeaponFields>("weapon.json", kCappedRows, kWeaponFields, KeepRow::Last, weapons_);
}

void ResourceManager::loadReactorData() {
    readDescribedTable<ReactorFields>("reactor.json", kAllRows, kReactorFields, KeepRow::First, reactors_);
}

void ResourceManager::loadFashionData() {
    readDescribedTable<FashionFields>("fashion.json", kAllRows, kFashionFields, KeepRow::First, fashions_);
}

void ResourceManager::loadAidData() {
    readDescribedTable<AidFields>("aid.json", kAllRows, kAidFields, KeepRow::First, aids_);
}

void ResourceManager::loadBuffData() {
    readDescribedTable<BuffFields>("buff.json", kAllRows, kBuffFields, KeepRow::First, buffs_);
}

void ResourceManager::loadPlotData() {
    readDescribedTable<PlotFields>("plot.json", kAllRows, kPlotFields, KeepRow::First, plots_);
}

void ResourceManager::loadPlotTriggerData() {
    readDescribedTable<PlotTriggerFields>("plotTrigger.json", kAllRows, kPlotTriggerFields, KeepRow::First,
                                          plotTriggers_);
}

// The result points to a record owned by the table and has to be tested for null before use, as
// loadSkillData does with projectiles. The same goes for the lookups below.
const SkillData* ResourceManager::getSkillData(int id) const { return findRecord(skills_, id); }
const ProjectileData* ResourceManager::getProjectileData(int id) const { return findRecord(projectiles_, id); }
const BuffData* ResourceManager::getBuffData(int id) const { return findRecord(buffs_, id); }
const ReactorData* ResourceManager::getReactorData(int id) const { return findRecord(reactors_, id); }
const AidData* ResourceManager::getAidData(int id) const { return findRecord(aids_, id); }
const WeaponData* ResourceManager::getWeaponData(int id) const { return findRecord(weapons_, id); }
const FashionData* ResourceManager::getFashionData(int id) const { return findRecord(fashions_, id); }

// Goes through the triggers one by one and returns the first that matches both values, or null. If
// several triggers share a condition, the later ones are not reached.
const PlotTriggerData* ResourceManager::getPlotTrigger(int conditionPid, int conditionVar) const {
    for (const auto& [id, t] : plotTriggers_) {
        if (t->conditionPid == conditionPid && t->conditionVar == conditionVar) return t.get();
    }
    return nullptr;
}

// Walks the table backwards, so the steps come in the opposite order to getPlotByChapterId. A
// caller that plays them has to allow for this. The list is empty when nothing matches.
std::vector<const PlotData*> ResourceManager::getPlotByChapterIdAndSectionId(int chapterId, int sectionId) const {
    std::vector<const PlotData*> out;
    for (auto it = plots_.rbegin(); it != plots_.rend(); ++it) {
        if (it->second->chapterId == chapterId && it->second->sectionId == sectionId) out.push_back(it->second.get());
    }
    return out;
}

// Collects the chapter's steps across its sections, in table order. The pointers stay owned by the
// table, so the list must not outlive its records.
std::vector<const PlotData*> ResourceManager::getPlotByChapterId(int chapterId) const {
    std::vector<const PlotData*> out;
    for (const auto& [id, p] : plots_) {
        if (p->chapterId == chapterId) out.push_back(p.get());
    }
    return out;
}

}  // namespace zel
