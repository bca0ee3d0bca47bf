/*
 * Reports what is wrong in the loaded item, growth and meta tables by appending AssetProblem
 * records to a list the caller owns; nothing is thrown or repaired. A Checker holds the
 * ResourceManager and that list, and its run() goes from the key schemas to the rows needed by id
 * and then to the links between tables. Its small helpers turn a failed lookup into a problem, so
 * the passes mostly list ids. The passes share no state but the output list. The tables have to be
 * loaded before the check starts, because a row that is not in the manager is reported as missing.
 */
#include "resource/ItemMetaAssetCheck.h"

#include <set>

#include "resource/AchievementData.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"
#include "resource/TableSchema.h"
#include "resource/TextFields.h"

namespace zel {

std::vector<AssetTableCount> itemAndMetaTableCounts(const ResourceManager& rm) {
    // The sizes come from the loaded tables and not from the files' text, so a row the manager
    // does not hold is not counted.
    return {
        {"data/shop.json", rm.shopTable().size()},
        {"data/lotto.json", rm.lottoTable().size()},
        {"data/dailyGift.json", rm.dailyGiftTable().size()},
        {"data/guide.json", rm.guideTable().size()},
        {"data/rank.json", rm.rankTable().size()},
        {"data/fakeRank.json", rm.fakeRankTable().size()},
        {"data/petProp.json", rm.petPropTable().size()},
        {"data/petTrainFactor.json", rm.petTrainFactorTable().size()},
        {"data/achievement.json", rm.achievementTable().size()},
        {"data/quest.json", rm.questTable().size()},
        {"data/prof.json", rm.profTable().size()},
        {"data/item.json", rm.getItemDataMap().size()},
        {"data/equipItemRefine.json", rm.equipItemRefineTable().size()},
        {"data/equipItemRefineFactor.json", rm.equipItemRefineFactorTable().size()},
        {"data/EquipItemRefineCrit.json", rm.equipItemRefineCritTable().size()},
        {"data/equipSlotBless.json", rm.equipSlotBlessTable().size()},
        {"data/equipSlotBlessMaterial.json", rm.equipSlotBlessMaterialTable().size()},
        {"data/arena.json", rm.arenaTable().size()},
    };
}

namespace {

// " <prefix><first>:i" .. " <prefix><last>:i", stepping by step.
std::string numbered(const char* prefix, int first, int last, int step = 1) {
    // Each key brings its own leading space, so the result can be appended straight to a schema
    // string. numbered("star", 2, 10, 2) gives " star2:i star4:i star6:i star8:i star10:i"; a
    // first above last gives an empty string.
    std::string keys;
    for (int k = first; k <= last; k += step) keys += std::string(" ") + prefix + std::to_string(k) + ":i";
    return keys;
}

void checkSchemas(std::vector<AssetProblem>& out) {
    // The lotto schema is built in a loop so that it follows LottoData::kMaxEntries. Round n = 0
    // adds " itemId0:i itemNum0:i itemChance0:i".
    std::string lotto = "id:i! type:i";
    for (int n = 0; n < LottoData::kMaxEntries; ++n) {
        const std::string i = std::to_string(n);
        lotto += " itemId" + i + ":i itemNum" + i + ":i itemChance" + i + ":i";
    }
    // Each entry holds the file, its keys and the fields that together form the row key, such as
    // "prof,level". The strings are std::string because some are joined at run time, and the array
    // keeps them alive while the loop below passes their c_str() pointers on. A key added to one
    // of these tables has to be added here too.
    const std::string schemas[][3] = {
        {"shop.json", "id:i! diamondCost:i moneyCost:i name:t detail:t money:i diamond:i items:t discount:i", "id"},
        {"lotto.json", lotto, "id"},
        {"dailyGift.json", "id:i! itemId:i! num:i!", "id"},
        {"guide.json",
         "id:i! type:i handType:i posX:i posY:i width:i height:i nextId:i introPos:i content:t scene:i isDelay:f", "id"},
        {"rank.json", "id:i! rankId:i maxValue:i minValue:i base:i baseParam:i bloodParam:i timeParam:i comboParam:i tuner:i",
         "id"},
        {"fakeRank.json", "id:i! rankId:i rank:i maxValue:i minValue:i baseValue:i charName:t", "id"},
        {"petProp.json",
         "id:i! name:t sprite:t scale:f skillId:i atk:i def:i hp:i diamond:i itemId:i color:i icon:i" +
             numbered("itemNum", 1, 19) + numbered("gold", 1, 19) +
             " unlockDiamond:i unlockDiamond1:i unlockLevel:i unlockType:i unlockGold:i unlockLevelName:t",
         "id"},
        {"petTrainFactor.json", "level:i! factor:i!", "level"},
        {"achievement.json", "type:i! name:t desc:t obj:t! values:i! maxObj:i gold:t! cash:t! exps:t!", "type"},
        {"quest.json",
         "id:i! name:t desc:t type:i! gold:i diamond:i exps:i obj:i! num:i level:i record:i rate:i color1:i color2:i "
         "color3:i color4:i",
         "id"},
        {"prof.json", "prof:i! level:i! exp:i atk:i def:i hp:i sp:i crtRate:i", "prof,level"},
        {"item.json",
         "id:i! icon:i name:t desc:t color:i level:i gold:i refineGold:i refineCfg:i stack:i! shareable:i prof:i type:i! "
         "refineId:i strenthenIndex:i atk:i def:i hp:i crtRate:i refineAtk:i refineDef:i refineHp:i strengthenAtk:i "
         "strengthenDef:i strengthenHp:i",
         "id"},
        {"equipItemRefine.json", "index:i! diamond:i" + numbered("exp", 0, 10), "index"},
        {"equipItemRefineFactor.json", "color:i!" + numbered("factor", 1, 10), "color"},
        {"EquipItemRefineCrit.json", "refineId:i!" + numbered("star", 2, 10, 2) + numbered("num", 2, 10, 2), "refineId"},
        {"equipSlotBless.json", "type:i! level:i! atk:i def:i hp:i", "type,level"},
        {"equipSlotBlessMaterial.json", "level:i! gold:i itemId1:i itemNum1:i itemId2:i itemNum2:i unlockLv:i", "level"},
        {"arena.json", "id:i! level:i power:i ranking:i name:t time:i", "id"},
    };
    for (const auto& s : schemas) checkTableSchema(s[0].c_str(), s[1].c_str(), s[2].c_str(), out);
}

// Runs the passes over one manager and one output list. Both are held by reference, so they must
// outlive the object.
class Checker {
public:
    Checker(const ResourceManager& rm, std::vector<AssetProblem>& out) : rm_(rm), out_(out) {}

    // Callers pass the bare file name; the "data/" prefix is added here, which keeps the names in
    // the same form as those of itemAndMetaTableCounts.
    void problem(const char* file, const std::string& row, const std::string& field, const std::string& what) {
        out_.push_back({std::string("data/") + file, row, field, what});
    }
    // An empty field marks the whole row as absent, where problem() with a field name points at
    // one value in a row that exists.
    void missing(const char* file, const std::string& row, const char* what) { problem(file, row, "", what); }

    // Any id without a row is reported, 0 included. A caller whose table uses 0 for "no item" has
    // to test for that first, as growth() does for the bless materials.
    void item(const char* file, const std::string& row, const char* field, int itemId) {
        if (!rm_.getItemData(itemId)) problem(file, row, field, "item " + std::to_string(itemId) + " is not in item.json");
    }
    // Unlike item(), this lets 0 and negative ids pass as "no lotto", so callers can hand over
    // optional fields as they are.
    void lotto(const char* file, const std::string& row, const char* field, int lottoId) {
        if (lottoId > 0 && !rm_.getLottoData(lottoId))
            problem(file, row, field, "lotto " + std::to_string(lottoId) + " is not in lotto.json");
    }

    // The order decides only the order of the problems in the list. A schema problem does not stop
    // the later passes, so one bad file can show up in several of them.
    void run() {
        checkSchemas(out_);
        items();
        growth();
        meta();
        references();
    }

private:
    // First looks up the ids that must exist, then walks the whole item table for rules that hold
    // for each row.
    void items() {
        // The default bag and the worn defaults of the save store.
        for (int id : {10112, 10110, 21002, 20001}) {
            if (!rm_.getItemData(id)) missing("item.json", std::to_string(id), "default bag item missing");
        }
        // These rows must exist and must also sit at the right equipment position, so the row
        // itself is needed and a missing one skips the type test.
        for (int id : {10010, 12010, 12110, 12210, 12310, 12410, 12510}) {
            const ItemData* d = rm_.getItemData(id);
            if (!d) {
                missing("item.json", std::to_string(id), "default equipment missing");
                continue;
            }
            // The position is read from the id: 12010 gives 0, 12110 gives 1 and 12510 gives 5. Id
            // 10010 does not fit the formula, which would give -20, and is set to position 0 by
            // hand.
            const int position = id == 10010 ? 0 : (id - 12010) / 100;
            if (d->type != position)
                problem("item.json", std::to_string(id), "type", "must be equipment position " + std::to_string(position));
        }
        for (int id : {10064, 10164, 2000, 99998}) {
            if (!rm_.getItemData(id)) missing("item.json", std::to_string(id), "item named by the goods or pickups missing");
        }
        // From here on the rules apply to every loaded item, not just to the ids listed above.
        for (const auto& [id, d] : rm_.getItemDataMap()) {
            const std::string row = std::to_string(id);
            if (d->stack < 1) problem("item.json", row, "stack", "must be at least 1");
            if (d->name.isNull()) problem("item.json", row, "name", "missing");
            // The cast turns a negative type into a very large number, so one comparison tests 0
            // to 5 at both ends.
            const bool equip = static_cast<unsigned>(d->type) < 6;
            // Comparing the two conditions catches both directions: id 10500 with type 7 is
            // reported, and so is id 20001 with type 3.
            if ((id >= 10000 && id <= 19999) != equip)
                problem("item.json", row, "type", "ids 10000 to 19999 and only they are equipment (type 0 to 5)");
            // The colour and the refine links below are demanded of equipment alone; other items
            // may leave them at any value.
            if (!equip) continue;
            if (d->color < 0 || d->color > 4) problem("item.json", row, "color", "must be 0 to 4");
            // refineCfg, color and refineId each select a row in a different refine table. They
            // are tested one by one, so an item with several broken links gets a problem for each.
            if (!rm_.getEquipItemRefineData(d->refineCfg))
                problem("item.json", row, "refineCfg", "no equipItemRefine.json row " + std::to_string(d->refineCfg));
            if (!rm_.getEquipItemRefineFactorData(d->color))
                problem("item.json", row, "color", "no equipItemRefineFactor.json row " + std::to_string(d->color));
            // refineId starts at 1 in ItemData, so an item that does not set it still needs row 1
            // of the crit table.
            if (!rm_.getEquipItemRefineCritData(d->refineId))
                problem("item.json", row, "refineId", "no EquipItemRefineCrit.json row " + std::to_string(d->refineId));
        }
    }

    // The tables here are read by level, so each loop asks for an unbroken run of levels and names
    // every gap.
    void growth() {
        // Professions 0 and 2 are the ones required here; each needs levels 1 to 50.
        for (int prof : {0, 2}) {
            for (int level = 1; level <= 50; ++level) {
                // The key joins both fields: profession 2 at level 13 is row 20013. It must stay
                // the same formula as the one the table is keyed by.
                if (!rm_.getProfData(prof * 10000 + level))
                    missing("prof.json", "prof " + std::to_string(prof) + " level " + std::to_string(level), "row missing");
            }
        }
        // Pets 0 to 8 are required. Further pets in the table are not looked at in this pass.
        for (int id = 0; id <= 8; ++id) {
            const PetPropData* p = rm_.getPetPropData(id);
            if (!p) {
                missing("petProp.json", std::to_string(id), "pet missing");
                continue;
            }
            // There is no test for 0 before this call, so a pet without an item is reported.
            item("petProp.json", std::to_string(id), "itemId", p->itemId);
            // A pet of training level n casts skill "skillId" + n - 1.
            for (int level = 1; level <= kPetTrainLevels; ++level) {
                // Each training level needs a skill row of its own, with consecutive ids: a
                // skillId of 500 needs rows 500 to 519.
                if (!rm_.getSkillData(p->skillId + level - 1)) {
                    problem("petProp.json", std::to_string(id), "skillId",
                            "no skill " + std::to_string(p->skillId + level - 1) + " for training level " +
                                std::to_string(level));
                    // The first gap ends the search for this pet, so a wrong skillId gives one
                    // problem instead of twenty.
                    break;
                }
            }
            if (p->name.isNull()) problem("petProp.json", std::to_string(id), "name", "missing");
        }
        // One factor row is needed for each training level; the upper end matches kPetTrainLevels
        // and has to move with it.
        for (int level = 1; level <= 20; ++level) {
            if (!rm_.getPetTrainFactorData(level)) missing("petTrainFactor.json", std::to_string(level), "row missing");
        }
        for (int type = 0; type < 6; ++type) {
            for (int level = 1; level <= 50; ++level) {
                // Same scheme as the profession key: type 3 at level 12 is row 30012. Six types
                // with 50 levels make 300 required rows.
                if (!rm_.getEquipSlotBlessData(type * 10000 + level))
                    missing("equipSlotBless.json", "type " + std::to_string(type) + " level " + std::to_string(level),
                            "row missing");
            }
        }
        for (int level = 1; level <= 50; ++level) {
            const EquipSlotBlessMaterialData* m = rm_.getEquipSlotBlessMaterialData(level);
            const std::string row = std::to_string(level);
            if (!m) {
                missing("equipSlotBlessMaterial.json", row, "row missing");
                continue;
            }
            // A material id of 0 or below means that the step does not use this slot, so it is not
            // looked up.
            if (m->itemId1 > 0) item("equipSlotBlessMaterial.json", row, "itemId1", m->itemId1);
            if (m->itemId2 > 0) item("equipSlotBlessMaterial.json", row, "itemId2", m->itemId2);
        }
    }

    void meta() {
        // Collects 44 required ids, three single ones and six runs, so that a single loop can look
        // them up.
        std::vector<int> shopIds = {4, 40001, 80005};
        for (int i = 50009; i <= 50012; ++i) shopIds.push_back(i);
        for (int i = 60001; i <= 60016; ++i) shopIds.push_back(i);
        for (int i = 70001; i <= 70007; ++i) shopIds.push_back(i);
        for (int i = 80001; i <= 80004; ++i) shopIds.push_back(i);
        for (int i = 90001; i <= 90005; ++i) shopIds.push_back(i);
        for (int i = 91001; i <= 91005; ++i) shopIds.push_back(i);
        for (int id : shopIds) {
            if (!rm_.getShopData(id)) missing("shop.json", std::to_string(id), "shop row missing");
        }
        // The null test comes first because row 50012 may be absent; the loop above has reported
        // that case already, so nothing is added here.
        if (const ShopData* s = rm_.getShopData(50012); s && s->money != 0)
            problem("shop.json", "50012", "money", "must be 0 (the pack pays its gold itself)");

        // Days count from 0, so 0 to 13 are fourteen rows.
        for (int day = 0; day <= 13; ++day) {
            if (!rm_.getDailyData(day)) missing("dailyGift.json", std::to_string(day), "day missing");
        }
        for (int id : {1, 2, 11, 21, 22, 43, 101, 201, 301, 401, 501, 601}) {
            if (!rm_.getGuideData(id)) missing("guide.json", std::to_string(id), "guide step missing");
        }
        // Covers every guide step in the table and not just the ids above. A nextId of 0 means
        // there is no next step; any other value must name a row.
        for (const auto& [id, g] : rm_.guideTable()) {
            if (g->nextId != 0 && !rm_.getGuideData(g->nextId))
                problem("guide.json", std::to_string(id), "nextId", "no guide step " + std::to_string(g->nextId));
        }
        // Board 0 needs each rank from 1 to 50. The lookup takes board and rank, not the row id,
        // so the problem names those two.
        for (int rank = 1; rank <= 50; ++rank) {
            if (!rm_.getFakeRankData(0, rank)) missing("fakeRank.json", "board 0 rank " + std::to_string(rank), "entry missing");
        }
        for (int type = 1; type <= 16; ++type) {
            const Achievement* a = rm_.getAchievementData(type);
            const std::string row = std::to_string(type);
            if (!a) {
                missing("achievement.json", row, "achievement missing");
                continue;
            }
            // values is the number of stages, and the four texts below are measured against it.
            if (a->values < 1) problem("achievement.json", row, "values", "must be at least 1");
            // Each text holds one piece per stage, parted by '|'. With values 3, "10|20|30" fits
            // and "10|20" is reported. The null test runs before view() is called, and the key in
            // each pair becomes the field of the problem.
            for (auto [key, text] : {std::pair{"obj", &a->obj}, {"gold", &a->gold}, {"cash", &a->cash}, {"exps", &a->exps}}) {
                if (text->isNull() || static_cast<int>(splitAll(text->view(), '|').size()) != a->values)
                    problem("achievement.json", row, key, "must hold one piece per stage");
            }
        }
        // Gathers the types that have a quest with record 0; the loop after it looks for 1 to 9 in
        // this set.
        std::set<int> typesAtStart;
        for (const auto& [id, q] : rm_.questTable()) {
            if (q->type < 1 || q->type > 9) problem("quest.json", std::to_string(id), "type", "must be 1 to 9");
            if (q->record == 0) typesAtStart.insert(q->type);
        }
        // This needs the full set, so it has to follow the walk over the quests. A type whose
        // quests all have another record value is reported like a type with no quest.
        for (int type = 1; type <= 9; ++type) {
            if (!typesAtStart.count(type))
                missing("quest.json", "type " + std::to_string(type), "no quest of this type with \"record\" 0");
        }
        // Ids 1 to 2000 must have no gap, and each missing one is a problem of its own.
        for (int id = 1; id <= 2000; ++id) {
            if (!rm_.getArenaData(id)) missing("arena.json", std::to_string(id), "arena row missing");
        }
    }

    // Follows the ids that one table holds of another. Here the rows come from the tables
    // themselves, apart from the one fixed lotto id.
    void references() {
        for (const auto& [id, l] : rm_.lottoTable()) {
            // Only the first count entries are in use, so the rest of the array is not read.
            for (int i = 0; i < l->count; ++i) {
                const LottoEntry& e = l->entries[i];
                // An itemId of 0 is an entry without an item. The field name is a temporary string
                // that lives until the call returns, and problem() copies it.
                if (e.itemId != 0) item("lotto.json", std::to_string(id), ("itemId" + std::to_string(i)).c_str(), e.itemId);
            }
        }
        // This row is required by its id, whatever the other tables refer to; a missing one is
        // listed under row 7001.
        lotto("lotto.json", "7001", "id", 7001);
        for (const auto& [id, g] : rm_.dailyGiftTable()) {
            // Item id 99999 is accepted in a daily gift without a row in item.json.
            if (g->itemId != 99999) item("dailyGift.json", std::to_string(id), "itemId", g->itemId);
        }
        // Level rewards and card draws are read from each level's last scene.
        for (const auto& [id, level] : rm_.levelTable()) {
            // This test must come first, because taking the last element of an empty map is
            // undefined.
            if (level->scenes.empty()) continue;
            // The scenes are ordered by key, so the last element is the one with the highest scene
            // number.
            const SceneData& last = *level->scenes.rbegin()->second;
            const std::string row = std::to_string(id) + " scene " + std::to_string(last.scene);
            // A scene's lottoId is followed here only above 7000: 7000 is passed over and 7001 is
            // looked up. The two card lottos have no such limit, and lotto() skips them when they
            // are 0 or less.
            if (last.lottoId > 7000) lotto("level.json", row, "lottoId", last.lottoId);
            lotto("level.json", row, "cardLotto0", last.cardLotto0);
            lotto("level.json", row, "cardLotto1", last.cardLotto1);
        }
        // A mob has up to three lotto ids, and lotto() passes over the unused ones.
        for (const auto& [id, m] : rm_.mobTable()) {
            lotto("mob.json", std::to_string(id), "lottoId1", m->lottoId1);
            lotto("mob.json", std::to_string(id), "lottoId2", m->lottoId2);
            lotto("mob.json", std::to_string(id), "lottoId3", m->lottoId3);
        }
        for (const auto& [id, r] : rm_.reactorTable()) {
            // A reactor lists several ids in one text, parted by '|'. An entry of -1 adds no
            // problem, since lotto() ignores values below 1.
            for (int lottoId : intsAll(r->lottoId.view(), '|')) lotto("reactor.json", std::to_string(id), "lottoId", lottoId);
        }
        for (const auto& [id, g] : rm_.loadingGiftTable()) {
            // Every listed item must exist, 0 included.
            for (int itemId : g->items) item("loadingGift.json", std::to_string(id), "item", itemId);
        }
    }

    const ResourceManager& rm_;
    std::vector<AssetProblem>& out_;
};

}  // namespace

// The Checker lives for this one call, so the references it holds cannot outlast the arguments.
void checkItemAndMetaTables(const ResourceManager& rm, std::vector<AssetProblem>& out) { Checker(rm, out).run(); }

}  // namespace zel
