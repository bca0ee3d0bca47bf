/*
 * Writes the tables held by a ResourceManager, and the global tuning values, as plain text with
 * one record per line: table name, key, then name=value pairs. dumpTables passes one string
 * through a function per group of tables. Most tables go through table(), which writes a heading
 * with the row count and hands each row to record(); that opens a Line on the string and calls a
 * lambda naming the fields. Most fields equal to those of a new record are left out. The tuning
 * values live outside the manager, so they have to be loaded before the dump as well.
 */
#include "resource/TableDump.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "resource/AchievementData.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"
#include "resource/TuningGlobals.h"

namespace zel::test {

namespace {

// Appends " name=value" pairs to a string it holds by reference, which must outlive it. It writes
// neither the start of the line nor the newline; both are left to the caller.
class Line {
public:
    explicit Line(std::string& out) : out_(out) {}

    void put(const char* name, int v) { field(name).append(std::to_string(v)); }
    void put(const char* name, unsigned v) { field(name).append(std::to_string(v)); }
    // The overload follows the declared type of the field, so a bool prints as true and an int
    // flag as 1; changing a field's type changes the dump. A plain const char* value would also
    // land here, because pointer to bool ranks above the conversion to std::string.
    void put(const char* name, bool v) { field(name).append(v ? "true" : "false"); }
    // Nine significant digits are enough to tell any two different floats apart: 0.1f comes out as
    // 0.100000001. The longest results, such as -1.17549435e-38, take 15 characters and fit the
    // buffer easily.
    void put(const char* name, float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        field(name).append(buf);
    }
    void put(const char* name, const CfgText& v) {
        // Null is written bare and an empty text as "", so the two stay apart, and a text that
        // reads null is told from a real null by its quotes.
        if (v.isNull()) field(name).append("null");
        else text(name, v.view());
    }
    void put(const char* name, const std::string& v) { text(name, v); }
    // For lists of numbers, as the elements go through std::to_string. The ints 1001 and 1002 give
    // [1001,1002] and an empty list gives []; floats would print with six decimals here, not in
    // the %.9g form used above.
    template <class T>
    void put(const char* name, const std::vector<T>& list) {
        std::string& o = field(name);
        o.push_back('[');
        for (size_t i = 0; i < list.size(); ++i) o.append(i ? "," : "").append(std::to_string(list[i]));
        o.push_back(']');
    }

private:
    // Returns the whole output string, not a part of it, so what the caller appends next lands
    // right after the equals sign.
    std::string& field(const char* name) { return out_.append(" ").append(name).append("="); }
    // Escapes line ends, quotes and backslashes, which keeps a record on one line and its quotes
    // paired: the three characters a"b are written as "a\"b". Other bytes, tabs and UTF-8
    // included, pass through unchanged.
    void text(const char* name, std::string_view v) {
        std::string& o = field(name);
        o.push_back('"');
        for (char c : v) {
            if (c == '\n') o.append("\\n");
            else if (c == '\r') o.append("\\r");
            else if (c == '"' || c == '\\') o.push_back('\\'), o.push_back(c);
            else o.push_back(c);
        }
        o.push_back('"');
    }
    std::string& out_;
};

// The overloads of differs decide whether F and FN write a field; the second argument is the same
// field of a default-constructed record. A field of a new type needs an overload here as well as a
// put.
bool differs(int a, int b) { return a != b; }
bool differs(unsigned a, unsigned b) { return a != b; }
bool differs(bool a, bool b) { return a != b; }
// Compares bytes instead of values. -0.0f therefore differs from 0.0f and is written as -0, and a
// NaN equals another NaN of the same bits.
bool differs(float a, float b) { return std::memcmp(&a, &b, sizeof a) != 0; }
// Ignores the blank record: a text is written as soon as it is not null, even when empty. This
// relies on texts being null in a new record.
bool differs(const CfgText& a, const CfgText&) { return !a.isNull(); }
// Here empty is taken for the default, as for the lists below. If a record type gave such a member
// a non-empty initial value, a row holding an empty one would not show up.
bool differs(const std::string& a, const std::string&) { return !a.empty(); }
template <class T>
bool differs(const std::vector<T>& a, const std::vector<T>&) { return !a.empty(); }

// Writes the field when it differs from the same field of a new record.
#define F(m) \
    if (differs(r.m, blank.m)) line.put(#m, r.m)
// For members of a nested struct, with the printed name passed in, as in FN("rect.x", rect.x).
// Both macros need variables called line, r and blank in scope, so the lambdas must keep these
// parameter names. They expand to a bare if, so an else written after one would attach to it.
#define FN(name, m) \
    if (differs(r.m, blank.m)) line.put(name, r.m)

// Writes one line for a record, even when no field differs from the blank; the line then holds
// just the table name and the key. Rec must be default-constructible.
template <class Rec, class Fn>
void record(std::string& out, const char* table, const std::string& key, const Rec& r, Fn&& fields) {
    // Built once per instantiation, on first use, and shared by the rows that follow, so the
    // fields callback gets it as const.
    static const Rec blank{};
    out.append(table).append(" ").append(key);
    Line line(out);
    fields(line, r, blank);
    out.push_back('\n');
}

// Works for maps whose values are pointers or smart pointers, and no entry may be null because
// each is dereferenced. Two rows under the name "aid" give the heading "# aid 2" and then two
// lines in the map's own order, so an unordered map would make the output depend on its hashing.
template <class Map, class Fn>
void table(std::string& out, const char* name, const Map& map, Fn&& fields) {
    out.append("# ").append(name).append(" ").append(std::to_string(map.size())).append("\n");
    for (const auto& [key, rec] : map) {
        // Has to be if constexpr: std::to_string does not accept a string key, so the branch not
        // taken must not be compiled.
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>) record(out, name, key, *rec, fields);
        else record(out, name, std::to_string(key), *rec, fields);
    }
}

// Compares with zero rather than with a blank record, so these values are left out at 0 whatever
// the default is. A prefix of "base" gives names such as base.atk.
void prop(Line& line, const char* prefix, const PropData& p) {
    const std::string n(prefix);
    if (p.atk) line.put((n + ".atk").c_str(), p.atk);
    if (p.def) line.put((n + ".def").c_str(), p.def);
    if (p.maxHp) line.put((n + ".maxHp").c_str(), p.maxHp);
    if (p.maxSp) line.put((n + ".maxSp").c_str(), p.maxSp);
    if (p.crtRate) line.put((n + ".crtRate").c_str(), p.crtRate);
    if (p.power) line.put((n + ".power").c_str(), p.power);
}

// Writes the non-zero entries with their index joined to the prefix: {0, 7, 0} under "exp" gives
// just exp1=7. The index keeps the position readable although the zeros are skipped.
template <size_t N>
void ints(Line& line, const char* prefix, const int (&a)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (a[i]) line.put((std::string(prefix) + std::to_string(i)).c_str(), a[i]);
}
// A std::array does not bind to a reference to a built-in array, hence this second overload with
// the same output.
template <size_t N>
void ints(Line& line, const char* prefix, const std::array<int, N>& a) {
    for (size_t i = 0; i < N; ++i)
        if (a[i]) line.put((std::string(prefix) + std::to_string(i)).c_str(), a[i]);
}
template <size_t N>
void floats(Line& line, const char* prefix, const float (&a)[N]) {
    // A plain comparison with zero, so -0.0f is skipped here although differs() would report it.
    for (size_t i = 0; i < N; ++i)
        if (a[i] != 0) line.put((std::string(prefix) + std::to_string(i)).c_str(), a[i]);
}

// Goes over the skill table twice: first a line for each skill, then the action lines of all
// skills, so a skill's actions do not stand next to its own line.
void skillRows(std::string& out, const ResourceManager& rm) {
    // The list is kept by hand, as in the other lambdas: a member not named here does not reach
    // the dump, and a new field has to be added for a change in it to show.
    table(out, "skill", rm.skillTable(), [](Line& line, const SkillData& r, const SkillData& blank) {
        F(id); F(type); F(flags); F(target); F(targetNum); F(effect); F(range); F(zTolerance); F(attack);
        F(attackPct); F(armor); F(maxHp); F(maxSp); F(crtRate); F(conSp); F(cooldown); F(reqLevel);
        F(reqGold); F(reqDiamon); F(reqDiamonCom); F(unlockReqLevel); F(unlockReqDia); F(unlockReqDia1);
        F(isBreak); F(name); F(desc); F(actionCount);
        // Joins the names with commas into one text, so "a" and "b" become "a,b". The separator
        // depends on res being non-empty, so an empty first name leaves no trace.
        std::string res;
        for (const auto& n : r.resNames) res.append(res.empty() ? "" : ",").append(n);
        if (!res.empty()) line.put("resNames", res);
    });
    for (const auto& [id, s] : rm.skillTable()) {
        // Each skill gets four action lines, blank ones included, with keys such as 12/0 to 12/3
        // for skill 12.
        for (int n = 0; n < 4; ++n) {
            using A = SkillAnimationData::AnimationData;
            record(out, "skill.action", std::to_string(id) + "/" + std::to_string(n), s->actions[n],
                   [](Line& line, const A& r, const A& blank) {
                       F(act); F(loop); F(xforce); F(yforce); F(moveType); F(xmove); F(ymove); F(xoffset);
                       F(yoffset); F(projectile); F(projectilex); F(projectiley); F(hit); F(hitDir); F(blood);
                       F(camshake); F(effectCount);
                       // Looks at all four slots instead of stopping at effectCount, so a value in
                       // a slot beyond the count is written too. Names carry the slot, as in
                       // eff0.ani.
                       for (int m = 0; m < 4; ++m) {
                           const SkillEffectData& e = r.effects[m];
                           const std::string p = "eff" + std::to_string(m);
                           if (!e.eff.isNull()) line.put((p + ".eff").c_str(), e.eff);
                           if (!e.ani.isNull()) line.put((p + ".ani").c_str(), e.ani);
                           if (e.type) line.put((p + ".type").c_str(), e.type);
                       }
                   });
        }
    }
}

void combatRows(std::string& out, const ResourceManager& rm) {
    table(out, "projectile", rm.projectileTable(), [](Line& line, const ProjectileData& r, const ProjectileData& blank) {
        F(id); F(sprite); F(flags); F(type); F(xoff); F(yoff); F(zoff); F(speed); F(yspeed); F(range);
        F(zTolerance); F(xforce); F(yforce); F(hit); F(hitTimes); F(interval); F(traceDur); F(fireDelay);
        F(state0); F(state0Scale); F(state0Flip); F(state1); F(state1Scale); F(state1Flip); F(isBreak); F(ylimit);
    });
    table(out, "buff", rm.buffTable(), [](Line& line, const BuffData& r, const BuffData& blank) {
        F(id); F(name); F(sType); F(type); F(lastTime); F(duration); F(maxCount); F(attackTrigger); F(rate);
        F(state);
        // In this record prop is an array of numbers, giving names like prop0, whereas the item
        // tables have a PropData under the same name and use prop() for it.
        ints(line, "prop", r.prop);
        floats(line, "value", r.value);
        floats(line, "delta", r.delta);
    });
    table(out, "reactor", rm.reactorTable(), [](Line& line, const ReactorData& r, const ReactorData& blank) {
        F(id); F(type); F(flags); F(toughness); F(sprite); F(lottoId); F(lottoPer); F(stateNum); F(initState);
        F(skillId); F(portalName);
    });
    table(out, "aid", rm.aidTable(), [](Line& line, const AidData& r, const AidData& blank) {
        F(id); F(avatar); F(skinId); F(skillId); F(cooldown);
    });
    table(out, "plot", rm.plotTable(), [](Line& line, const PlotData& r, const PlotData& blank) {
        F(id); F(chapterId); F(sectionId); F(stepId); F(target); F(action); F(var1); F(delay);
    });
    table(out, "plotTrigger", rm.plotTriggerTable(), [](Line& line, const PlotTriggerData& r, const PlotTriggerData& blank) {
        F(id); F(conditionPid); F(conditionVar); F(chapterId); F(isloop);
    });
    table(out, "weapon", rm.weaponTable(), [](Line& line, const WeaponData& r, const WeaponData& blank) {
        F(id); F(name); F(combo); F(attack); F(armor); F(crtRate); F(reqMoney); F(reqIron1); F(reqIron2);
    });
    table(out, "fashion", rm.fashionTable(), [](Line& line, const FashionData& r, const FashionData& blank) {
        F(id); F(name); F(maxHp); F(maxSp); F(attack); F(armor); F(crtRate); F(skin); F(reqMoney); F(reqIron2);
        F(reqSoul2);
    });
}

// Writes a line for each spawn, without a heading. The key ends in the position in the list, so
// moving a spawn changes the keys of its neighbours as well.
void spawnLines(std::string& out, const std::string& key, const char* what, const SpawnList& list) {
    for (size_t i = 0; i < list.size(); ++i)
        record(out, what, key + "/" + std::to_string(i), *list[i], [](Line& line, const SpawnMob& r, const SpawnMob& blank) {
            F(mobId); F(spawnIndex); F(spawnMode); F(delayMs); F(facing); F(aiFireTime);
        });
}

// Levels hold scenes and scenes hold lists, which table() does not descend into. The heading and
// the loops are therefore written out here, and every nested line carries the full path of keys
// down to it.
void levelRows(std::string& out, const ResourceManager& rm) {
    out.append("# level ").append(std::to_string(rm.levelTable().size())).append("\n");
    for (const auto& [id, level] : rm.levelTable()) {
        out.append("level ").append(std::to_string(id)).append(" level=").append(std::to_string(level->level));
        out.append(" scenes=").append(std::to_string(level->scenes.size())).append("\n");
        for (const auto& [number, scene] : level->scenes) {
            const std::string key = std::to_string(id) + "/" + std::to_string(number);
            record(out, "scene", key, *scene, [](Line& line, const SceneData& r, const SceneData& blank) {
                F(level); F(scene); F(final); F(firstEnter); F(map); F(sp); F(timeLimit); F(gradeDieNum);
                F(gradeSTime); F(gradeATime); F(gradeComboNum); F(gradeHpPct); F(condType); F(arg1); F(arg2);
                F(lotto); F(cutScene0); F(cutScene1); F(lottoId); F(lottoChance); F(cardLotto0); F(cardLotto1);
                F(gold); F(exp); F(itemId); F(goldItemId); F(diaItemId); F(levelType); F(levelArg1);
                F(levelArg2); F(chaseType);
                // The three sizes are written even when zero, so an empty list is visible although
                // it has no lines of its own. The casts are needed where size_t is wider than
                // unsigned: put has no overload for it and the call would be ambiguous.
                line.put("portals", static_cast<int>(r.portals.size()));
                line.put("waves", static_cast<int>(r.waves.size()));
                line.put("reactors", static_cast<int>(r.reactors.size()));
            });
            spawnLines(out, key, "scene.mob", scene->mobs);
            // Wave lines have four parts in the key: 3/1/0/2 is the third spawn in the first wave
            // of scene 1 in level 3. An empty wave gives no line but still counts in the scene's
            // waves value.
            for (size_t w = 0; w < scene->waves.size(); ++w)
                spawnLines(out, key + "/" + std::to_string(w), "scene.wave", scene->waves[w]);
            for (size_t i = 0; i < scene->portals.size(); ++i)
                record(out, "scene.portal", key + "/" + std::to_string(i), *scene->portals[i],
                       [](Line& line, const PortalData& r, const PortalData& blank) {
                           F(name); F(targetScene); F(targetPort);
                       });
            for (size_t i = 0; i < scene->reactors.size(); ++i)
                record(out, "scene.reactor", key + "/" + std::to_string(i), *scene->reactors[i],
                       [](Line& line, const SpawnReactor& r, const SpawnReactor& blank) {
                           F(id); F(spawnIndex); F(name); F(param);
                       });
        }
    }
    table(out, "mob", rm.mobTable(), [](Line& line, const MobData& r, const MobData& blank) {
        F(name); F(id); F(flags); F(templateID); F(walkSpeed); F(HP); F(ATK); F(DEF); F(level); F(voice);
        F(sound); F(avatar); F(canNotFall); F(scale); F(shadowScale); F(skin); F(weapon); F(walk); F(skillId);
        F(skillPer); F(exp); F(lottoId); F(lottoId1); F(lottoProb1); F(lottoId2); F(lottoProb2); F(lottoId3);
        F(lottoProb3); F(beforeTime); F(attackCd); F(paPercent); F(attackMode); F(sType); F(buffId);
    });
    // The outer map leads to further maps, so each scene is dumped as a table of its own, with the
    // id in its name: "# cutScene 5 2" heads the two lines of scene 5.
    for (const auto& [sceneId, lines] : rm.cutSceneTable())
        table(out, ("cutScene " + std::to_string(sceneId)).c_str(), lines,
              [](Line& line, const CutSceneData& r, const CutSceneData& blank) {
                  F(sceneId); F(linesId); F(charName); F(position); F(emotion); F(lines); F(bgm);
              });
    // These rows are held by value, not by pointer, so table(), which dereferences its entries,
    // cannot take them and the heading is written by hand.
    out.append("# comboAction ").append(std::to_string(rm.comboTable().size())).append("\n");
    for (const auto& [id, combo] : rm.comboTable())
        record(out, "comboAction", std::to_string(id), combo, [](Line& line, const ComboActionData& r, const ComboActionData& blank) {
            F(id); F(count);
            ints(line, "skill", r.skill);
        });
    table(out, "levelDesc", rm.levelDescTable(), [](Line& line, const LevelDescData& r, const LevelDescData& blank) {
        F(id); F(name); F(desc); F(energy); F(levelType); F(levelArg1); F(levelArg2); F(levelArg3);
        F(finishTime); F(remainBlood); F(levelPower); F(items); F(weather);
    });
    table(out, "loadingTip", rm.loadingTipTable(), [](Line& line, const LoadingTipData& r, const LoadingTipData& blank) {
        F(id); F(tips); F(minLevel); F(maxLevel);
    });
    table(out, "loadingGift", rm.loadingGiftTable(), [](Line& line, const LoadingGiftData& r, const LoadingGiftData& blank) {
        F(id); F(items); F(diamond); F(strengthLevel); F(refineLevel);
    });
    // The blank record is left unnamed because nothing is compared with it: numMax and both lists
    // are written for every row, even when zero or empty.
    table(out, "infinity", rm.getInfinityMap(), [](Line& line, const InfinityData& r, const InfinityData&) {
        line.put("numMax", r.numMax);
        std::vector<int> mobs, bosses;
        // Flattens the entries to three numbers each, in the order mobId, score, reactor; two
        // entries make one list of six numbers.
        for (const auto& m : r.mobs) mobs.insert(mobs.end(), {m.mobId, m.score, m.reactor});
        for (const auto& m : r.bosses) bosses.insert(bosses.end(), {m.mobId, m.score, m.reactor});
        line.put("mobs", mobs);
        line.put("bosses", bosses);
    });
}

void itemRows(std::string& out, const ResourceManager& rm) {
    table(out, "item", rm.getItemDataMap(), [](Line& line, const ItemData& r, const ItemData& blank) {
        F(id); F(icon); F(name); F(desc); F(color); F(level); F(gold); F(refineGold); F(refineCfg); F(stack);
        F(shareable); F(prof); F(type); F(refineId); F(strenthenIndex);
        // The three property sets share their member names, so the prefix is what tells base.atk
        // from refine.atk on the line.
        prop(line, "base", r.baseProp);
        prop(line, "refine", r.refineProp);
        prop(line, "strength", r.strengthProp);
    });
    table(out, "prof", rm.profTable(), [](Line& line, const ProfData& r, const ProfData& blank) {
        F(prof); F(level); F(exp);
        prop(line, "prop", r.prop);
    });
    table(out, "petProp", rm.petPropTable(), [](Line& line, const PetPropData& r, const PetPropData& blank) {
        F(id); F(name); F(sprite); F(scale); F(skillId); F(diamond); F(itemId); F(color); F(icon);
        F(unlockDiamond); F(unlockDiamond1); F(unlockLevel); F(unlockType); F(unlockGold); F(unlockLevelName);
        prop(line, "prop", r.prop);
        ints(line, "itemNum", r.itemNum);
        ints(line, "gold", r.gold);
    });
    table(out, "petTrainFactor", rm.petTrainFactorTable(), [](Line& line, const PetTrainFactorData& r, const PetTrainFactorData& blank) {
        F(level); F(factor);
    });
    table(out, "equipItemRefine", rm.equipItemRefineTable(), [](Line& line, const EquipItemRefineData& r, const EquipItemRefineData& blank) {
        F(index); F(diamond);
        ints(line, "exp", r.exp);
    });
    table(out, "equipItemRefineFactor", rm.equipItemRefineFactorTable(),
          [](Line& line, const EquipItemRefineFactorData& r, const EquipItemRefineFactorData& blank) {
              F(color);
              ints(line, "factor", r.factor);
          });
    table(out, "EquipItemRefineCrit", rm.equipItemRefineCritTable(),
          [](Line& line, const EquipItemRefineCritData& r, const EquipItemRefineCritData& blank) {
              F(refineId);
              ints(line, "star", r.star);
              ints(line, "num", r.num);
          });
    table(out, "equipSlotBless", rm.equipSlotBlessTable(), [](Line& line, const EquipSlotBlessData& r, const EquipSlotBlessData& blank) {
        F(type); F(level);
        prop(line, "prop", r.prop);
    });
    table(out, "equipSlotBlessMaterial", rm.equipSlotBlessMaterialTable(),
          [](Line& line, const EquipSlotBlessMaterialData& r, const EquipSlotBlessMaterialData& blank) {
              F(level); F(gold); F(itemId1); F(itemNum1); F(itemId2); F(itemNum2); F(unlockLv);
          });
}

void metaRows(std::string& out, const ResourceManager& rm) {
    table(out, "shop", rm.shopTable(), [](Line& line, const ShopData& r, const ShopData& blank) {
        F(id); F(diamondCost); F(moneyCost); F(name); F(detail); F(money); F(diamond); F(items); F(discount);
    });
    table(out, "lotto", rm.lottoTable(), [](Line& line, const LottoData& r, const LottoData& blank) {
        F(id); F(type); F(count);
        std::vector<int> entries;
        for (int i = 0; i < LottoData::kMaxEntries; ++i) {
            const LottoEntry& e = r.entries[i];
            // Slots below count are written even when all zero, which keeps their positions; slots
            // from count on are written only if something is set in them. With a count of 2 and a
            // value in slot 3 alone beyond it, the list has twelve numbers: slots 0, 1 and 3.
            if (i < r.count || e.itemId || e.itemNum || e.itemChance || e.percent)
                entries.insert(entries.end(), {e.itemId, e.itemNum, e.itemChance, e.percent});
        }
        // Put directly and not through F, so a row without entries shows entries=[].
        line.put("entries", entries);
    });
    table(out, "dailyGift", rm.dailyGiftTable(), [](Line& line, const DailyData& r, const DailyData& blank) {
        F(id); F(itemId); F(num);
    });
    table(out, "guide", rm.guideTable(), [](Line& line, const GuideData& r, const GuideData& blank) {
        F(id); F(type); F(handType); FN("rect.x", rect.x); FN("rect.y", rect.y); FN("rect.width", rect.width);
        FN("rect.height", rect.height); F(nextId); F(introPos); F(content); F(scene); F(isDelay);
    });
    table(out, "rank", rm.rankTable(), [](Line& line, const RankData& r, const RankData& blank) {
        F(id); F(rankId); F(maxValue); F(minValue); F(base); F(baseParam); F(bloodParam); F(timeParam);
        F(comboParam); F(tuner);
    });
    table(out, "fakeRank", rm.fakeRankTable(), [](Line& line, const FakeRankData& r, const FakeRankData& blank) {
        F(id); F(rankId); F(rank); F(maxValue); F(minValue); F(baseValue); F(charName);
    });
    table(out, "achievement", rm.achievementTable(), [](Line& line, const Achievement& r, const Achievement& blank) {
        F(type); F(name); F(desc); F(obj); F(values); F(maxObj); F(gold); F(cash); F(exps); F(achIndex);
        F(curNum); F(curObj); F(curGold); F(curCash); F(curExp); F(isFinished); F(haveGetReward);
    });
    table(out, "quest", rm.questTable(), [](Line& line, const QuestData& r, const QuestData& blank) {
        F(id); F(name); F(desc); F(type); F(gold); F(diamond); F(exps); F(obj); F(num); F(level); F(record);
        F(rate); F(color1); F(color2); F(color3); F(color4); F(curNum); F(isFinished); F(haveGetReward);
        F(color);
    });
    table(out, "arena", rm.arenaTable(), [](Line& line, const ArenaData& r, const ArenaData& blank) {
        F(id); F(level); F(power); F(ranking); F(name); F(time);
    });
}

// The lang and preLoad tables map an id straight to a text, so there is no record to compare with
// a blank one, and each row is written, an empty text included.
void smallRows(std::string& out, const ResourceManager& rm) {
    out.append("# lang ").append(std::to_string(rm.langTable().size())).append("\n");
    for (const auto& [id, text] : rm.langTable()) {
        out.append("lang ").append(std::to_string(id));
        // The temporary Line ends with this statement, which loses nothing, as the text is already
        // in out.
        Line(out).put("content", text);
        out.push_back('\n');
    }
    out.append("# preLoad ").append(std::to_string(rm.preLoadCount())).append("\n");
    for (const auto& [id, text] : rm.preLoadTable()) {
        out.append("preLoad ").append(std::to_string(id));
        Line(out).put("file", text);
        out.push_back('\n');
    }
    // The pointers are borrowed from the manager's table and used only within this function, so
    // the manager must not reload during the dump.
    std::map<std::string, const MapObjConfig*> objs;  // in name order, whatever the map's order
    for (const auto& [name, obj] : rm.mapObjTable()) objs[name] = obj.get();
    table(out, "mapobj", objs, [](Line& line, const MapObjConfig& r, const MapObjConfig& blank) {
        F(name); F(origx); F(origy); F(back); F(front);
    });
    table(out, "commonNum", rm.commonTable(), [](Line& line, const CommonData& r, const CommonData& blank) {
        F(id); F(desc); F(digit);
    });
}

// Reads the globals directly, which is why no manager is passed. Every value is written, built-in
// or loaded, since there is no blank record to compare with.
void tuningRows(std::string& out) {
    out.append("# tuning\n");
    // append returns out itself, so o and out are the same string, and text added through either
    // lands in the same place.
    std::string& o = out.append("physicsCombat");
    Line line(o);
    namespace c = physics::combat;
    namespace e = physics::env;
    line.put("zTolerance", c::zTolerance);
    line.put("floatHitVx", c::floatHitVx);
    line.put("floatHitVy", c::floatHitVy);
    line.put("floatDieVx", c::floatDieVx);
    line.put("floatDieVy", c::floatDieVy);
    line.put("shiftDieVx", c::shiftDieVx);
    line.put("zTolerancePickup", c::zTolerancePickup);
    // The leading newline ends the previous line and the word starts the next. The same Line goes
    // on working, since it keeps no state besides the reference to the string.
    out.append("\nphysicsEnv");
    line.put("walkSpeed", e::walkSpeed);
    line.put("frictionGround", e::frictionGround);
    line.put("frictionAir", e::frictionAir);
    line.put("gravity", e::gravity);
    line.put("maxYVelocity", e::maxYVelocity);
    line.put("joystickAngle", e::joystickAngle);
    line.put("minAirXVelocity", e::minAirXVelocity);
    out.append("\noption");
    line.put("visualbox", option::visualbox);
    line.put("disableSound", option::disableSound);
    line.put("disableLevel", option::disableLevel);
    line.put("disableCD", option::disableCD);
    line.put("disableSP", option::disableSP);
    line.put("spRefillRate", option::spRefillRate);
    line.put("spRefillPerAttack", option::spRefillPerAttack);
    line.put("petSpecEnableLv", option::petSpecEnableLv);
    line.put("incExpRatio", option::incExpRatio);
    line.put("decDamageRatio", option::decDamageRatio);
    line.put("incAttackRatio", option::incAttackRatio);
    line.put("recoverHpSpRatio", option::recoverHpSpRatio);
    line.put("dgnFree", option::dgnFree);
    line.put("dgnLockID", option::dgnLockID);
    line.put("levelEnergy", option::levelEnergy);
    line.put("hasGuide", option::hasGuide);
    line.put("multiThread", option::multiThread);
    out.push_back('\n');
}

#undef F
#undef FN

}  // namespace

// The order of the calls fixes the order of the sections, so changing it alters the whole text
// even when no table has changed. Only the tuning part does not depend on rm: dumps of two
// managers taken in one process show the same tuning values unless these are reloaded in between.
std::string dumpTables(const ResourceManager& rm) {
    std::string out;
    smallRows(out, rm);
    levelRows(out, rm);
    skillRows(out, rm);
    combatRows(out, rm);
    itemRows(out, rm);
    metaRows(out, rm);
    tuningRows(out);
    return out;
}

}  // namespace zel::test
