/*
 * Checks the level, mob, skill, buff, story and other combat tables and appends each finding to
 * the caller's list. A Checker first compares the files' keys with kSchemas, then reads the raw
 * level rows, where a badly written line can still be quoted, and then follows ids through the
 * tables loaded in the ResourceManager. The passes do not depend on one another's results, so
 * their order sets only the order of the problems. The tables have to be loaded beforehand.
 */
#include "resource/LevelCombatAssetCheck.h"

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "resource/CombatTables.h"
#include "resource/ConfigReader.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/ResourceManager.h"
#include "resource/SkeletonKey.h"
#include "resource/TableSchema.h"
#include "resource/TextFields.h"

namespace zel {

namespace {

// idKeys names the fields that together identify a row, parted by commas. It is empty for the two
// physics files and option.json.
struct Schema {
    const char* file;
    const char* keys;
    const char* idKeys;
};

// A key added to one of these files has to be added to its entry here as well. Fields parted by a
// comma, as in "level,scene", identify a row only together.
const Schema kSchemas[] = {
    {"preLoad.json", "id:i file:t!", "id"},
    {"lang.json", "id:i! content:t!", "id"},
    {"mapobj.json", "name:t! origx:i origy:i back:i front:i", "name"},
    {"commonNum.json", "id:i! desc:t digit:i!", "id"},
    {"physicsCombat.json",
     "zTolerance:f! floatHitVx:f! floatHitVy:f! floatDieVx:f! floatDieVy:f! shiftDieVx:f! zTolerancePickup:f!", ""},
    {"physicsEnv.json", "walkSpeed:f! frictionGround:f! frictionAir:f! gravity:f! maxYVelocity:f! joystickAngle:f!", ""},
    {"option.json",
     "visualbox:i! disableSound:i! disableLevel:i! disableCD:i! disableSP:i! spRefillRate:i! spRefillPerAttack:i! "
     "petSpecEnableLv:i! incExpRatio:f! decDamageRatio:f! incAttackRatio:f! recoverHpSpRatio:f! dgnFree:i! "
     "dgnLockID:i! levelEnergy:i! hasGuide:i! multiThread:i!",
     ""},
    {"level.json",
     "level:i! scene:i! final:i firstEnter:i map:t! sp:t timeLimit:i gradeDieNum:i gradeSTime:i gradeATime:i "
     "gradeComboNum:i gradeHpPct:i condType:i arg1:i arg2:i lotto:i cutScene0:i cutScene1:i lottoId:i "
     "lottoChance:i cardLotto0:i cardLotto1:i gold:i exp:i itemId:i goldItemId:i diaItemId:i levelType:i "
     "levelArg1:i levelArg2:i chaseType:i mobs:t mobs%:t reactors:t portal0:t portal1:t portal2:t "
     "portal0Target:t portal1Target:t portal2Target:t",
     "level,scene"},
    {"mob.json",
     "name:t! id:i! flags:b templateID:i walkSpeed:i HP:i! ATK:i DEF:i level:i voice:t sound:t avatar:t! "
     "canNotFall:i scale:f shadowScale:f skin:i weapon:t walk:t skillId:t skillPer:t exp:i lottoId:i lottoId1:i "
     "lottoProb1:i lottoId2:i lottoProb2:i lottoId3:i lottoProb3:i beforeTime:i attackCd:i paPercent:f "
     "attackMode:i sType:i buffId:t",
     "id"},
    {"cutScene.json", "sceneId:i! linesId:i! charName:t position:i emotion:t lines:t! bgm:t", "sceneId,linesId"},
    {"comboAction.json", "id:i! skill1:i! skill2:i skill3:i skill4:i skill5:i", "id"},
    {"levelDesc.json",
     "id:i! name:t! desc:t energy:i levelType:i levelArg1:i levelArg2:i levelArg3:i finishTime:i remainBlood:i "
     "levelPower:i items:t! weather:i",
     "id"},
    {"loadingTip.json", "id:i! tips:t! minLevel:i maxLevel:i", "id"},
    {"loadingGift.json", "id:i! item:t! diamond:i strengthLevel:i refineLevel:i", "id"},
    {"infinity.json", "numMax:i! mobId:i! score:i reactor:i", "numMax,mobId"},
    {"projectile.json",
     "id:i! sprite:t flags:b type:i! xoff:i yoff:i zoff:i speed:i yspeed:i range:i zTolerance:f xforce:i yforce:i "
     "hit:t hitTimes:i interval:f traceDur:f fireDelay:f state0:t state0Scale:f state0Flip:i state1:t "
     "state1Scale:f state1Flip:i isBreak:i ylimit:i",
     "id"},
    {"skill.json",
     "id:i! name:t desc:t type:i flags:b target:i targetNum:i effect:i range:f zTolerance:f attack:i attackPct:f "
     "armor:i maxHp:i maxSp:i crtRate:i conSp:i cooldown:f reqLevel:i reqGold:i reqDiamon:i reqDiamonCom:i "
     "unlockReqLevel:i unlockReqDia:i unlockReqDia1:i isBreak:i act#:t loop#:i xforce#:i yforce#:i moveType#:i "
     "xmove#:i ymove#:i xoffset#:i yoffset#:i projectile#:i projectilex#:i projectiley#:i hit#:t hit#dir:i "
     "blood#:i camshake#:i act#eff@:t act#ani@:t act#type@:i",
     "id"},
    {"weapon.json", "id:i! name:t combo:i attack:i armor:i crtRate:i reqMoney:i reqIron1:i reqIron2:i", "id"},
    {"buff.json",
     "id:i! name:t sType:i type:i lastTime:f duration:f maxCount:i attackTrigger:i rate:i prop1:i prop2:i prop3:i "
     "value1:f value2:f value3:f delta1:f delta2:f delta3:f state:i",
     "id"},
    {"reactor.json",
     "id:i! type:i flags:b toughness:i sprite:t lottoId:t! lottoPer:t! stateNum:i initState:i skillId:i portalName:t",
     "id"},
    {"aid.json", "id:i! avatar:t! skinId:i skillId:i! cooldown:f", "id"},
    {"plot.json", "id:i! chapterId:i! sectionId:i! stepId:i target:t action:i! var1:t delay:f", "id"},
    {"plotTrigger.json", "id:i! conditionPid:i! conditionVar:i! chapterId:i! isloop:i", "id"},
    {"fashion.json",
     "id:i! name:t maxHp:i maxSp:i attack:i armor:i crtRate:i skin:t reqMoney:i reqIron2:i reqSoul2:i", "id"},
};

// The level kind of a duel (the arena bout): it is won on its first kill.
constexpr int kDuelLevelType = 12;

// Language ids the game shows by number.
const int kLangIds[] = {0,   4,   5,   18,  19,  20,  21,  22,  38,  48,  50,  68,  88,  90,  117, 118, 123,
                        132, 133, 134, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
                        152, 153, 154, 155, 156, 174, 180, 184, 185, 188, 189, 190, 191, 192, 193, 194, 197,
                        199, 200, 201, 202, 203, 204, 206, 207, 208, 209, 210, 212, 214, 215, 216, 225, 237,
                        238, 239, 241, 242, 243, 244, 255, 256, 257, 258, 259, 261, 262, 263, 264, 266, 267,
                        268, 269, 270, 271, 272, 273, 274, 275, 276, 279, 280, 281, 282, 283, 284, 285, 286,
                        287, 294, 295, 298, 299, 300, 301, 303, 304, 305, 306, 308, 309, 310, 313, 10011, 10012,
                        10013, 10014, 10015};

// Language ids that name the stats side by side (the growth panels' labels, the loading view's
// stats): each must read differently.
const std::vector<int> kStatLabels[] = {{197, 198, 199}, {201, 202, 203, 204}};

// Holds the manager and the output list by reference, so both must outlive it.
class Checker {
public:
    Checker(const ResourceManager& rm, std::vector<AssetProblem>& out) : rm_(rm), out_(out) {}

    // Two steps work from the files, the schema loop and levelLines(); the others ask the loaded
    // tables. No step ends the run, so one mistake in level.json may be reported both as a
    // malformed line and as a failed lookup.
    void run() {
        for (const auto& s : kSchemas) checkTableSchema(s.file, s.keys, s.idKeys, out_);
        levelLines();
        small();
        levels();
        mobs();
        skills();
        others();
    }

private:
    // Takes the bare file name and adds "data/" in front. An empty field stands for a problem of
    // the whole row.
    void problem(const char* file, const std::string& row, const std::string& field, const std::string& what) {
        out_.push_back({std::string("data/") + file, row, field, what});
    }
    static std::string str(int v) { return std::to_string(v); }

    // Covers the texts and the numbers that are looked up by a fixed id.
    void small() {
        for (int id : kLangIds)
            if (rm_.langTable().count(id) == 0) problem("lang.json", str(id), "", "language text missing");
        // Within a group each pair is compared once, as j stays below i: {197, 198, 199} gives 197
        // with 198, 197 with 199 and 198 with 199. Groups are not compared with one another.
        for (const auto& group : kStatLabels) {
            for (size_t i = 0; i < group.size(); ++i)
                for (size_t j = 0; j < i; ++j) {
                    // Both lookups may fail, so neither iterator may be read before the test
                    // against end() below.
                    auto a = rm_.langTable().find(group[j]), b = rm_.langTable().find(group[i]);
                    // A text that is not in the table is skipped here. On a match the row is the
                    // later id of the pair, and the message names the earlier one.
                    if (a != rm_.langTable().end() && b != rm_.langTable().end() && a->second == b->second)
                        problem("lang.json", str(group[i]), "content",
                                "reads as text " + str(group[j]) + " (\"" + a->second + "\"): two stats, one word");
                }
        }
        // The numbers 1 to 7 must all be there.
        for (int id = 1; id <= 7; ++id)
            if (!rm_.getCommonData(id)) problem("commonNum.json", str(id), "", "named number missing");
    }

    // Starts with the levels that must exist, then walks every loaded level, and ends with the
    // tables that hang on levels: descriptions, infinity groups and combos.
    void levels() {
        // Collects 73 required ids: 1 to 50, fifteen from the double loop, 1001 to 1005 and three
        // single ones.
        std::vector<int> ids;
        for (int i = 1; i <= 50; ++i) ids.push_back(i);
        // Gives 101 to 103, 201 to 203 and so on up to 501 to 503.
        for (int c = 1; c <= 5; ++c)
            for (int k = 1; k <= 3; ++k) ids.push_back(100 * c + k);
        for (int i = 1001; i <= 1005; ++i) ids.push_back(i);
        for (int i : {90, 2501, 50000}) ids.push_back(i);
        for (int id : ids) {
            const LevelData* l = rm_.getLevelData(id);
            // A missing level and a level with no scenes get the same message, as neither can be
            // played. The null test has to stand first.
            if (!l || l->scenes.empty()) problem("level.json", str(id), "", "level without a scene");
            if (!rm_.getLevelDescData(id)) problem("levelDesc.json", str(id), "", "level description missing");
        }
        // Each level in the table is checked, including those not in the list above.
        for (const auto& [id, level] : rm_.levelTable()) {
            bool hasFinal = false;
            for (const auto& [number, scene] : level->scenes) {
                const std::string row = "level " + str(id) + " scene " + str(number);
                // One final scene anywhere in the level is enough, so the flag stays true once it
                // is set.
                hasFinal = hasFinal || isFinalScene(*scene);
                // A time limit of 0 means none, so only values below it are wrong.
                if (scene->timeLimit < 0)
                    problem("level.json", row, "timeLimit", "negative time limit " + str(scene->timeLimit) + " (0: none)");
                sceneLines(*scene, row);
                for (const auto& p : scene->portals) {
                    // A portal leads to another scene of the same level, so the target is looked
                    // up among this level's own scenes.
                    if (!level->scenes.count(p->targetScene))
                        problem("level.json", row, "portal0Target", "portal " + p->name + " leads to no scene of the level");
                }
                for (const char* key : {"cutScene0", "cutScene1"}) {
                    // "cutScene" has eight letters, so key[8] is the digit: '0' selects cutScene0
                    // and '1' selects cutScene1. Another key in this list must keep the digit at
                    // that place.
                    const int cut = key[8] == '0' ? scene->cutScene0 : scene->cutScene1;
                    if (cut > 0 && !rm_.getCutSceneData(cut)) problem("level.json", row, key, "no cut scene " + str(cut));
                }
                // Looks at every scene and every lottoId above 0, where the item and meta check
                // takes the last scene alone and ids above 7000.
                if (scene->lottoId > 0 && !rm_.getLottoData(scene->lottoId))
                    problem("level.json", row, "lottoId", "lotto " + str(scene->lottoId) + " is not in lotto.json");
                // arg1 is read as a mob id only when condType is 1; for other conditions it is
                // left alone.
                if (scene->condType == 1 && !rm_.getMobData(scene->arg1))
                    problem("level.json", row, "arg1", "no mob " + str(scene->arg1));
            }
            // A level without scenes is left out here, because the missing final scene would only
            // repeat that.
            if (!level->scenes.empty() && !hasFinal) problem("level.json", str(id), "final", "no final scene");
            // A duel ends only when its opponent falls.
            if (const LevelDescData* d = rm_.getLevelDescData(id); d && d->levelType == kDuelLevelType) {
                // The level kind comes from the description table, while the mobs come from the
                // scenes. One wave with a mob in any scene counts as the opponent.
                bool opponent = false;
                for (const auto& [number, scene] : level->scenes)
                    for (const auto& wave : scene->waves) opponent = opponent || !wave.empty();
                if (!opponent) problem("level.json", str(id), "mobs", "a duel level without an opponent never ends");
            }
        }
        // An entry of 0 in the list is an empty place and is not looked up.
        for (const auto& [id, d] : rm_.levelDescTable()) {
            // The drops a level shows are the item ids of these lotto rows.
            for (int lotto : d->items)
                if (lotto != 0 && !rm_.getLottoData(lotto))
                    problem("levelDesc.json", str(id), "items", "lotto " + str(lotto) + " is not in lotto.json");
        }
        for (const auto& [numMax, group] : rm_.getInfinityMap()) {
            // Mobs and bosses share one entry layout and the same rules; the list holds pointers,
            // so neither list is copied.
            for (const auto* list : {&group->mobs, &group->bosses}) {
                for (const auto& e : *list) {
                    const std::string row = "numMax " + str(numMax) + " mobId " + str(e.mobId);
                    if (!rm_.getMobData(e.mobId)) problem("infinity.json", row, "mobId", "no mob " + str(e.mobId));
                    // The reactor is optional, with 0 or below for none, while the mob id must
                    // always name a row.
                    if (e.reactor > 0 && !rm_.getReactorData(e.reactor))
                        problem("infinity.json", row, "reactor", "no reactor " + str(e.reactor));
                }
            }
        }
        // All three professions need a combo row, although the long skill chains in skills() are
        // asked for 0 and 2 only.
        for (int prof : {0, 1, 2}) {
            const ComboActionData* c = rm_.getComboActionData(prof);
            if (!c) {
                problem("comboAction.json", str(prof), "", "combo of the profession missing");
                continue;
            }
            // Only the first count places are filled. The array counts from 0 and the file from 1,
            // so c->skill[0] is reported as "skill1".
            for (int k = 0; k < c->count; ++k)
                if (!rm_.getSkillData(c->skill[k]))
                    problem("comboAction.json", str(prof), "skill" + str(k + 1), "no skill " + str(c->skill[k]));
        }
    }

    // The spawn, reactor and portal lines as the file writes them.
    void levelLines() {
        // Goes back to the file because a problem should quote the line as it was written. The row
        // name has the same form as in levels(), so both kinds of finding for one scene can be
        // matched.
        forEachRow("level.json", kAllRows, [&](const JValue& row) {
            const std::string name = "level " + str(eng::json::getInt(row, "level")) + " scene " +
                                     str(eng::json::getInt(row, "scene"));
            // Only the success of the conversion matters here; the number itself is dropped.
            auto numeric = [](const std::string& piece) {
                int v = 0;
                return leadingInt(piece, v);
            };
            for (int n = 0; n <= 9; ++n) {
                // The first wave has no number in its key: n = 0 reads "mobs", n = 1 reads
                // "mobs1", up to "mobs9".
                const std::string key = n == 0 ? std::string("mobs") : "mobs" + str(n);
                std::string text;
                // A scene may leave out any wave, so a key that cannot be read is no problem and
                // the later numbers are still tried.
                if (!eng::json::read(row, key.c_str(), text)) continue;
                std::vector<std::string> lines;
                splitLines(text, lines);
                for (const auto& line : lines) {
                    const auto p = splitAll(line, ',');
                    // Four pieces are required and two more may follow: "101,2,0,500" passes,
                    // while "101,2,0" has three and is reported. Each piece present must also be a
                    // number.
                    bool ok = p.size() >= 4 && p.size() <= 6;
                    for (const auto& piece : p) ok = ok && numeric(piece);
                    if (!ok) problem("level.json", name, key, "spawn line \"" + line + "\" is not mob,point,mode,delay[,facing[,aiTime]]");
                }
            }
            std::string text;
            if (eng::json::read(row, "reactors", text)) {
                std::vector<std::string> lines;
                splitLines(text, lines);
                for (const auto& line : lines) {
                    const auto p = splitAll(line, ',');
                    // The count is tested first, so that p[0] to p[2] exist when they are read.
                    // The third piece is a name and has only to be filled: "7,3,box" passes and
                    // "7,3" does not.
                    if (p.size() < 3 || p.size() > 4 || !numeric(p[0]) || !numeric(p[1]) || p[2].empty() ||
                        (p.size() == 4 && !numeric(p[3])))
                        problem("level.json", name, "reactors", "reactor line \"" + line + "\" is not id,point,name[,param]");
                }
            }
            for (int n = 0; n < 3; ++n) {
                const std::string portal = "portal" + str(n), target = portal + "Target";
                // For the name it is enough that the key is there; the target's text is needed
                // further down, so it is read at once.
                const bool hasName = eng::json::member(row, portal.c_str()) != nullptr;
                std::string t;
                const bool hasTarget = eng::json::read(row, target.c_str(), t);
                // Both keys or neither must be there. The problem is filed under the one that is
                // lacking: a portal1 without a target is reported as "portal1Target".
                if (hasName != hasTarget) {
                    problem("level.json", name, hasName ? target : portal, "a portal needs both its name and its target");
                    continue;
                }
                // The two flags are equal by now, so no target means that the scene does not have
                // this portal.
                if (!hasTarget) continue;
                const auto p = splitAll(t, ',');
                // A target is a scene number and a port name, as in "2,left". Whether that scene
                // exists is tested in levels(), on the parsed portals.
                if (p.size() != 2 || !numeric(p[0]) || p[1].empty())
                    problem("level.json", name, target, "target \"" + t + "\" is not scene,port");
            }
        });
    }

    // The parsed lists refer to existing rows.
    void sceneLines(const SceneData& scene, const std::string& row) {
        // The wave's index gives back the key it came from, so that the problem points into the
        // file: wave 0 is "mobs" and wave 3 is "mobs3".
        for (size_t w = 0; w < scene.waves.size(); ++w) {
            for (const auto& m : scene.waves[w])
                if (!rm_.getMobData(m->mobId))
                    problem("level.json", row, w == 0 ? "mobs" : "mobs" + str(static_cast<int>(w)), "no mob " + str(m->mobId));
        }
        // A reactor's id must name a row; its point and name are not examined here.
        for (const auto& r : scene.reactors)
            if (!rm_.getReactorData(r->id)) problem("level.json", row, "reactors", "no reactor " + str(r->id));
    }

    // Walks all mobs and tests their hit points, skills, skin atlas and buffs; a mob can add
    // several problems.
    void mobs() {
        for (const auto& [id, m] : rm_.mobTable()) {
            const std::string row = str(id);
            if (m->HP <= 0) problem("mob.json", row, "HP", "HP " + str(m->HP) + ": the enemy dies before it is fought");
            // A null text means that the mob has no skills. Otherwise the text is cut at '|' and
            // then at ',', so "301,302|303" looks up 301, 302 and 303. Empty pieces are skipped.
            if (!m->skillId.isNull()) {
                for (const auto& part : splitAll(m->skillId.view(), '|'))
                    for (const auto& piece : splitAll(part, ','))
                        if (!piece.empty() && !rm_.getSkillData(textInt(piece)))
                            problem("mob.json", row, "skillId", "no skill " + piece);
            }
            // A skin is drawn from its own atlas beside the skeleton's (name + skin number).
            if (m->skin != -1 && !eng::FileUtils::instance().exists(skeletonKey(m->avatar.str(), m->skin) + ".atlas"))
                problem("mob.json", row, "skin", "no atlas " + skeletonKey(m->avatar.str(), m->skin) + ".atlas for skin " +
                                                     str(m->skin) + " of " + m->avatar.str());
            // Null is tested before view() is used, and an empty text also means no buff.
            if (!m->buffId.isNull() && !m->buffId.view().empty()) {
                for (const auto& choice : splitAll(m->buffId.view(), '|')) {
                    // A choice joins id and level with '_': for "1008_2" buff 1008 is looked up
                    // and the 2 is not examined. The count is tested first, so parts[0] is read
                    // only from a well-formed choice.
                    const auto parts = splitAll(choice, '_');
                    if (parts.size() != 2) problem("mob.json", row, "buffId", "choice \"" + choice + "\" is not id_level");
                    else if (!rm_.getBuffData(textInt(parts[0]))) problem("mob.json", row, "buffId", "no buff " + parts[0]);
                }
            }
        }
    }

    // Covers the skills needed by fixed id, those the pets reach by level, and the projectiles
    // that any skill fires.
    void skills() {
        // The default skill documents and the chains of professions 0 and 2.
        for (int id : {10100, 10200, 10300, 11100, 11200, 11300, 12100, 12200, 12300})
            if (!rm_.getSkillData(id)) problem("skill.json", str(id), "", "default skill missing");
        // Two professions with four chains of 40 levels make 320 required rows.
        for (int prof : {0, 2})
            for (int chain = 100; chain <= 400; chain += 100)
                for (int level = 0; level < 40; ++level) {
                    // Each digit group has its part: profession 2, chain 300 and level 12 give
                    // 10000 + 2000 + 300 + 12 = 12312. Chains lie 100 apart, so the 40 levels of
                    // one never reach the next.
                    const int id = 10000 + 1000 * prof + chain + level;
                    if (!rm_.getSkillData(id)) problem("skill.json", str(id), "", "skill of a hero chain missing");
                }
        // Takes every pet in the table, where the growth check takes pets 0 to 8, and names each
        // missing level instead of stopping at the first.
        for (const auto& [id, pet] : rm_.petPropTable())
            for (int level = 1; level <= 20; ++level)
                if (!rm_.getSkillData(pet->skillId + level - 1))
                    problem("petProp.json", str(id), "skillId", "no skill " + str(pet->skillId + level - 1) + " for level " + str(level));
        for (const auto& [id, s] : rm_.skillTable()) {
            for (int n = 0; n < 4; ++n) {
                // Each skill has four actions, and a projectile of 0 or below means that the
                // action fires none.
                const int p = s->actions[n].projectile;
                if (p > 0 && !rm_.getProjectileData(p))
                    problem("skill.json", str(id), "projectile" + str(n), "no projectile " + str(p));
            }
        }
    }

    // Gathers the checks of the smaller tables: buffs, aids, weapons, fashions, reactors, story,
    // gifts and tips.
    void others() {
        // The buffs the battle gives by id: the four props, a block's guard, the revive's three
        // boxes, the breath after rising and a map change's passage.
        for (int id : {1008, 1009, 1010, 1011, 1012, 1016, 1017, 1018, 1019, 1020})
            if (!rm_.getBuffData(id)) problem("buff.json", str(id), "", "buff missing");
        // Row 0 is required by itself; the loop after it then tests the skill of each aid row that
        // exists.
        const AidData* aid = rm_.getAidData(0);
        if (!aid) problem("aid.json", "0", "", "the hero's aid row missing");
        for (const auto& [id, a] : rm_.aidTable())
            if (!rm_.getSkillData(a->skillId)) problem("aid.json", str(id), "skillId", "no skill " + str(a->skillId));
        for (int id : {101, 106})
            if (!rm_.getWeaponData(id)) problem("weapon.json", str(id), "", "weapon missing");
        if (!rm_.getFashionData(1)) problem("fashion.json", "1", "", "fashion missing");
        for (const auto& [id, r] : rm_.reactorTable()) {
            if (r->skillId > 0 && !rm_.getSkillData(r->skillId))
                problem("reactor.json", str(id), "skillId", "no skill " + str(r->skillId));
            // Without both lists there is nothing to compare, so the reactor is passed over.
            if (r->lottoId.isNull() || r->lottoPer.isNull()) continue;
            // Ids and percents are paired by place, so both lists need the same length: "5|6" goes
            // with "30|70", and a single "30" is reported. Reactors of type 3 and those whose list
            // is exactly "-1" are exempt.
            if (r->type != 3 && r->lottoId.view() != "-1" &&
                splitAll(r->lottoId.view(), '|').size() != splitAll(r->lottoPer.view(), '|').size())
                problem("reactor.json", str(id), "lottoPer", "needs one percent per lotto id");
        }
        // The lookup gives a list of story steps, so an empty list is what marks a missing
        // chapter.
        for (int chapter : {1, 2, 3, 5, 6, 101, 102, 201, 202})
            if (rm_.getPlotByChapterId(chapter).empty()) problem("plot.json", "chapter " + str(chapter), "", "story chapter missing");
        // A trigger must lead to a chapter that has at least one step, whichever chapter it names.
        for (const auto& [id, t] : rm_.plotTriggerTable())
            if (rm_.getPlotByChapterId(t->chapterId).empty())
                problem("plotTrigger.json", str(id), "chapterId", "no story chapter " + str(t->chapterId));
        for (int gift = 1; gift <= 5; ++gift)
            if (!rm_.getLoadingGiftData(gift)) problem("loadingGift.json", str(gift), "", "loading gift missing");
        // A single tip whose range holds level 0 or level 1 is enough: 0 to 5 or 1 to 10 will do,
        // 2 to 10 will not. An empty table leaves the flag false and is reported as well.
        bool tipAtStart = false;
        for (const auto& [id, t] : rm_.loadingTipTable()) tipAtStart = tipAtStart || (t->minLevel <= 0 && 0 <= t->maxLevel) ||
                                                                         (t->minLevel <= 1 && 1 <= t->maxLevel);
        if (!tipAtStart) problem("loadingTip.json", "", "minLevel", "no tip covers the first levels");
    }

    // Only read from; findings go to out_, which may already hold problems of other checks and is
    // only appended to.
    const ResourceManager& rm_;
    std::vector<AssetProblem>& out_;
};

}  // namespace

// The Checker is a temporary that ends with this call, so no reference to the arguments is kept.
void checkLevelAndCombatTables(const ResourceManager& rm, std::vector<AssetProblem>& out) { Checker(rm, out).run(); }

}  // namespace zel
