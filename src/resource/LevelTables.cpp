// Readers and lookups of the level content tables.
#include <cstddef>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "resource/ConfigReader.h"
#include "resource/DescribedTable.h"
#include "resource/FieldDesc.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/TextFields.h"

namespace zel {

// ---- Line formats ---------------------------------------------------------------------------

std::unique_ptr<SpawnMob> parseMob(std::string_view line) {
    const std::vector<std::string> p = splitAll(line, ',');
    // The four leading pieces are required and the rest are optional. "1031,2,1,500" gives mobId
    // 1031, spawnIndex 2, spawnMode 1 and delayMs 500, with facing and aiFireTime left at their
    // default 0.
    if (p.size() < 4) {
        // A string_view need not end in a null character, so the length is passed to "%.*s" along
        // with the pointer.
        ENG_ERROR("spawn line \"%.*s\" has fewer than four pieces, skipped", static_cast<int>(line.size()),
                  line.data());
        return nullptr;
    }
    auto m = std::make_unique<SpawnMob>();
    m->mobId = textInt(p[0]);
    m->spawnIndex = textInt(p[1]);
    m->spawnMode = textInt(p[2]);
    m->delayMs = textFloat(p[3]);
    // The optional pieces are taken by exact count: five set facing, six set facing and
    // aiFireTime. With seven or more, neither branch runs and both fields stay 0.
    if (p.size() == 5) {
        m->facing = textInt(p[4]);
    } else if (p.size() == 6) {
        m->facing = textInt(p[4]);
        m->aiFireTime = textInt(p[5]);
    }
    return m;
}

// Appends without clearing, so the caller decides whether list starts empty. A rejected line adds
// no placeholder: the index of a record in list can be lower than the number of its line in the
// text.
void fillMobs(const char* text, SpawnList& list) {
    if (!text) return;
    std::vector<std::string> lines;
    splitLines(text, lines);
    for (const auto& line : lines) {
        if (line.empty()) continue;  // a blank line between spawns holds nothing
        if (auto m = parseMob(line)) list.push_back(std::move(m));
    }
}

// Fills only scene.mobs; the wave built from the same text is filled separately by loadLevelData.
void fillSceneMob(const char* text, SceneData& scene) { fillMobs(text, scene.mobs); }

void parsePortals(const char* name, const char* target, std::vector<std::unique_ptr<PortalData>>& portals) {
    if (!name || !target) return;
    const std::vector<std::string> p = splitAll(target, ',');
    // Two pieces are needed: "3,portal1" leads to scene 3 and places the hero at "portal1". Pieces
    // after the second are ignored.
    if (p.size() < 2) {
        ENG_ERROR("portal %s: target \"%s\" lacks the target portal, skipped", name, target);
        return;
    }
    auto portal = std::make_unique<PortalData>();
    portal->name = name;
    portal->targetScene = textInt(p[0]);
    portal->targetPort = p[1];
    portals.push_back(std::move(portal));
}

void parseReactos(const char* text, std::vector<std::unique_ptr<SpawnReactor>>& reactors) {
    if (!text) return;
    std::vector<std::string> lines;
    splitLines(text, lines);
    for (const auto& line : lines) {
        const std::vector<std::string> p = splitAll(line, ',');
        if (p.size() < 3) {
            // A blank line is passed over silently; only a line with some text but too few pieces
            // is logged.
            if (!line.empty()) ENG_ERROR("reactor line \"%s\" has fewer than three pieces, skipped", line.c_str());
            continue;
        }
        auto r = std::make_unique<SpawnReactor>();
        r->id = textInt(p[0]);
        r->spawnIndex = textInt(p[1]);
        r->name = p[2];
        // param is read only from a line of exactly four pieces; with three, or with five or more,
        // it is 0.
        r->param = p.size() == 4 ? textInt(p[3]) : 0;
        reactors.push_back(std::move(r));
    }
}

// ---- Field descriptions -------------------------------------------------------------------

namespace {

using FD = FieldDesc;

// The member name also serves as the JSON key through #k, so renaming a member of SceneFields
// changes the key that is looked up.
#define SCENE_I(k) ZEL_FIELD(FD::INT, #k, SceneFields, k)
const FieldDesc kSceneFields[] = {
    SCENE_I(level),       SCENE_I(scene),      SCENE_I(final),
    SCENE_I(firstEnter),  ZEL_FIELD(FD::TEXT, "map", SceneFields, map),
    ZEL_FIELD(FD::TEXT, "sp", SceneFields, sp),
    SCENE_I(timeLimit),   SCENE_I(gradeDieNum), SCENE_I(gradeSTime),
    SCENE_I(gradeATime),  SCENE_I(gradeComboNum), SCENE_I(gradeHpPct),
    SCENE_I(condType),    SCENE_I(arg1),       SCENE_I(arg2),
    SCENE_I(lotto),       SCENE_I(cutScene0),  SCENE_I(cutScene1),
    SCENE_I(lottoId),     SCENE_I(lottoChance), SCENE_I(cardLotto0),
    SCENE_I(cardLotto1),  SCENE_I(gold),       SCENE_I(exp),
    SCENE_I(itemId),      SCENE_I(goldItemId), SCENE_I(diaItemId),
    SCENE_I(levelType),   SCENE_I(levelArg1),  SCENE_I(levelArg2),
    SCENE_I(chaseType),
};
#undef SCENE_I
// The count stops the build when an entry is added or dropped here without updating this number.
// It does not compare the table with SceneFields, so a new member also needs its own entry.
static_assert(std::size(kSceneFields) == 31);

// Unlike SCENE_I this takes the kind as well, because mob rows mix text, integers, floats and the
// unsigned flags, which use BITS.
#define MOB(t, k) ZEL_FIELD(FD::t, #k, MobFields, k)
const FieldDesc kMobFields[] = {
    MOB(TEXT, name),       MOB(INT, id),          MOB(BITS, flags),       MOB(INT, templateID),
    MOB(INT, walkSpeed),   MOB(INT, HP),          MOB(INT, ATK),          MOB(INT, DEF),
    MOB(INT, level),       MOB(TEXT, voice),      MOB(TEXT, sound),       MOB(TEXT, avatar),
    MOB(INT, canNotFall),  MOB(FLOAT, scale),     MOB(FLOAT, shadowScale), MOB(INT, skin),
    MOB(TEXT, weapon),     MOB(TEXT, walk),       MOB(TEXT, skillId),     MOB(TEXT, skillPer),
    MOB(INT, exp),         MOB(INT, lottoId),     MOB(INT, lottoId1),     MOB(INT, lottoProb1),
    MOB(INT, lottoId2),    MOB(INT, lottoProb2),  MOB(INT, lottoId3),     MOB(INT, lottoProb3),
    MOB(INT, beforeTime),  MOB(INT, attackCd),    MOB(FLOAT, paPercent),  MOB(INT, attackMode),
    MOB(INT, sType),       MOB(TEXT, buffId),
};
#undef MOB
static_assert(std::size(kMobFields) == 34);

#define CUT(t, k) ZEL_FIELD(FD::t, #k, CutSceneFields, k)
const FieldDesc kCutSceneFields[] = {
    CUT(INT, sceneId), CUT(INT, linesId), CUT(TEXT, charName), CUT(INT, position),
    CUT(TEXT, emotion), CUT(TEXT, lines), CUT(TEXT, bgm),
};
#undef CUT

}  // namespace

// ---- Readers ------------------------------------------------------------------------------

void ResourceManager::loadLevelData() {
    // fields is built on this row object, so the same object is handed to forEachRow below and
    // must be declared first. The slots are set up once and reused for every row of the file.
    TableRow row;
    const FieldSlots fields(row, kSceneFields);
    // The order of the keys sets the wave index: "mobs" becomes waves[0] and "mobs3" becomes
    // waves[3].
    static const char* const kWaveKeys[] = {"mobs", "mobs1", "mobs2", "mobs3", "mobs4",
                                            "mobs5", "mobs6", "mobs7", "mobs8", "mobs9"};
    static const char* const kPortalKeys[][2] = {
        {"portal0", "portal0Target"}, {"portal1", "portal1Target"}, {"portal2", "portal2Target"}};
    forEachRow("level.json", kAllRows, row, [&](TableRow& r) {
        auto scene = std::make_unique<SceneData>();
        // The descriptions are relative to SceneFields, so the record is cast to that base before
        // its bytes are taken. The lists that SceneData adds are filled by the parsers below.
        fields.fill(recordBytes(static_cast<SceneFields&>(*scene)), r);

        // The "mobs" text is parsed here and again as wave 0. Each SpawnMob has a single owner, so
        // the two lists hold separate records and a change to one does not show in the other.
        fillSceneMob(r.text("mobs"), *scene);
        for (const char* key : kWaveKeys) {
            const char* text = r.text(key);
            // The first missing key ends the waves: with "mobs", "mobs1" and "mobs3" present,
            // "mobs3" is not read. A key that is present but yields no spawns still adds an empty
            // wave, which keeps later indexes in step.
            if (!text) break;
            SpawnList wave;
            fillMobs(text, wave);
            scene->waves.push_back(std::move(wave));
        }
        parseReactos(r.text("reactors"), scene->reactors);
        // Portals may have gaps, unlike waves: parsePortals returns on a null name or target and
        // the loop goes on to the next pair.
        for (const auto& [name, target] : kPortalKeys) parsePortals(r.text(name), r.text(target), scene->portals);

        // operator[] leaves a null pointer for a level seen for the first time. The reference lets
        // the block below fill that slot, and later scenes of the level join the same record.
        auto& level = levels_[scene->level];
        if (!level) {
            level = std::make_unique<LevelData>();
            level->level = scene->level;
        }
        // The number is copied out first because the next call moves scene away, and the order in
        // which arguments are evaluated must not matter.
        const int number = scene->scene;
        storeFirst(level->scenes, number, std::move(scene));  // a duplicate scene is freed
    });
}

void ResourceManager::loadMobData() {
    readDescribedTable<MobFields>("mob.json", kAllRows, kMobFields, KeepRow::First, mobs_);
}

void ResourceManager::loadCutSceneData() {
    readDescribedRows<CutSceneFields>(
        "cutScene.json", kAllRows, kCutSceneFields, [] { return std::make_unique<CutSceneData>(); },
        [this](std::unique_ptr<CutSceneData> line) {
            // Both ids are copied before line is moved into the table. The scene's own map is
            // created by operator[] when its first line arrives.
            const int sceneId = line->sceneId;
            const int lineId = line->linesId;
            storeFirst(cutScenes_[sceneId], lineId, std::move(line));
        });
}

void ResourceManager::loadComboData() {
    forEachRow("comboAction.json", kAllRows, [&](TableRow& row) {
        ComboActionData combo;
        combo.id = row.getInt("id");
        static const char* const kSkillKeys[] = {"skill1", "skill2", "skill3", "skill4", "skill5"};
        for (int k = 1; k <= 5; ++k) {
            int skill = 0;
            // Skills must be contiguous from "skill1". A row with "skill1", "skill2" and "skill4"
            // stops at k = 3 with count 2, and "skill4" is ignored.
            if (!row.read(kSkillKeys[k - 1], skill)) break;
            combo.skill[k - 1] = skill;
            combo.count = k;
        }
        if (combo.count == 0) return;  // no "skill1": the row is ignored
        // The key is unsigned, so a negative id wraps; getComboActionData applies the same cast
        // and finds it. Keep the two casts alike.
        combos_[static_cast<unsigned>(combo.id)] = combo;  // a later row replaces the earlier one
    });
}

void ResourceManager::loadLevelDescData() {
    forEachRow("levelDesc.json", kAllRows, [&](TableRow& row) {
        const int id = row.getInt("id");
        std::string items;
        // "items" is the one required field, tested before the record is allocated. A row without
        // it stores nothing, so a later row with the same id can still take the place.
        if (!row.read("items", items)) {
            ENG_ERROR("config levelDesc.json: row id %d without \"items\" skipped", id);
            return;
        }
        auto d = std::make_unique<LevelDescData>();
        d->id = id;
        row.readText("name", d->name);
        row.readText("desc", d->desc);
        d->energy = row.getInt("energy");
        d->levelType = row.getInt("levelType");
        d->levelArg1 = row.getInt("levelArg1");
        d->levelArg2 = row.getInt("levelArg2");
        d->levelArg3 = row.getInt("levelArg3");
        d->finishTime = row.getInt("finishTime");
        d->remainBlood = row.getInt("remainBlood");
        d->levelPower = row.getInt("levelPower");
        d->items = intsAll(items, '|');
        d->weather = row.getInt("weather");
        storeFirst(levelDescs_, id, std::move(d));
    });
}

void ResourceManager::loadLoadingTip() {
    static const FieldDesc kTipFields[] = {
        ZEL_FIELD(FD::INT, "id", LoadingTipData, id),
        ZEL_FIELD(FD::TEXT, "tips", LoadingTipData, tips),
        ZEL_FIELD(FD::INT, "minLevel", LoadingTipData, minLevel),
        ZEL_FIELD(FD::INT, "maxLevel", LoadingTipData, maxLevel),
    };
    readDescribedTable<LoadingTipData>("loadingTip.json", kAllRows, kTipFields, KeepRow::First, loadingTips_);
}

void ResourceManager::loadGiftData() {
    forEachRow("loadingGift.json", kAllRows, [&](TableRow& row) {
        const int id = row.getInt("id");
        std::string items;
        // As in loadLevelDescData, a row without its item list is dropped whole, but the key here
        // is "item", in the singular.
        if (!row.read("item", items)) {
            ENG_ERROR("config loadingGift.json: row id %d without \"item\" skipped", id);
            return;
        }
        auto g = std::make_unique<LoadingGiftData>();
        g->id = id;
        g->items = intsDropLast(items, '|');
        g->diamond = row.getInt("diamond");
        g->strengthLevel = row.getInt("strengthLevel");
        g->refineLevel = row.getInt("refineLevel");
        storeFirst(loadingGifts_, id, std::move(g));
    });
}

void ResourceManager::loadInfinityData() {
    forEachRow("infinity.json", kAllRows, [&](TableRow& row) {
        const int numMax = row.getInt("numMax");
        InfinityData::MData e;
        e.mobId = row.getInt("mobId");
        e.score = row.getInt("score");
        e.reactor = row.getInt("reactor");
        // Rows sharing a numMax collect in one group in file order, and repeated mobIds are all
        // kept. The last two digits choose the list: 1231 % 100 is 31, so it goes to bosses, while
        // 1230 goes to mobs.
        auto& group = infinity_[numMax];
        if (!group) {
            group = std::make_unique<InfinityData>();
            group->numMax = numMax;
        }
        (e.mobId % 100 == 31 ? group->bosses : group->mobs).push_back(e);
    });
}

// ---- Lookups ------------------------------------------------------------------------------

const LevelData* ResourceManager::getLevelData(int id) const { return findRecord(levels_, id); }
const MobData* ResourceManager::getMobData(int id) const { return findRecord(mobs_, id); }

const CutSceneLines* ResourceManager::getCutSceneData(int sceneId) const {
    // find is used because operator[] would insert an empty scene and cannot be called on a const
    // map. A scene without lines therefore gives null, not an empty map.
    auto it = cutScenes_.find(sceneId);
    return it == cutScenes_.end() ? nullptr : &it->second;
}

const ComboActionData* ResourceManager::getComboActionData(int id) const {
    auto it = combos_.find(static_cast<unsigned>(id));
    return it == combos_.end() ? nullptr : &it->second;
}

const LevelDescData* ResourceManager::getLevelDescData(int id) const { return findRecord(levelDescs_, id); }

// Picks at random among the tips whose range contains level, both ends included: a tip for 10 to
// 20 matches 10 and 20. The result points into loadingTips_, which keeps ownership.
const LoadingTipData* ResourceManager::getLoadingTip(int level) const {
    std::vector<const LoadingTipData*> matching;
    for (const auto& [id, tip] : loadingTips_) {
        if (tip->minLevel <= level && level <= tip->maxLevel) matching.push_back(tip.get());
    }
    // This must come before the modulo below, which would otherwise divide by zero. It also means
    // that no random number is drawn when nothing matches.
    if (matching.empty()) return nullptr;
    const long r = eng::rand48().next();
    // The cast makes the operand unsigned, so the index stays within the list. With five matches,
    // a draw of 17 picks index 2.
    return matching[static_cast<size_t>(r) % matching.size()];
}

const LoadingGiftData* ResourceManager::getLoadingGiftData(int id) const { return findRecord(loadingGifts_, id); }

// Searches the bosses lists only, so the reactor of an ordinary mob is not found here. The first
// match across the groups wins, and a result of 0 can mean either no such boss or a boss whose
// reactor is 0.
int ResourceManager::getInfinityReactor(int mobId) const {
    for (const auto& [numMax, group] : infinity_) {
        for (const auto& b : group->bosses)
            if (b.mobId == mobId) return b.reactor;
    }
    return 0;
}

bool ResourceManager::isLevelLoaded(int id) const {
    auto it = levelLoaded_.find(id);
    // A level with no entry and one whose entry is false both count as not loaded, and asking does
    // not add an entry.
    return it != levelLoaded_.end() && it->second;
}

}  // namespace zel
