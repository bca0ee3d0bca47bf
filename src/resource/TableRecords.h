#pragma once
// The record types of the configuration tables, named only. Their fields are in the table
// headers: LevelTables.h, CombatTables.h, ItemData.h, MetaData.h, ShopData.h, LottoData.h,
// AchievementData.h, QuestData.h and SmallTables.h.
#include <map>
#include <memory>

namespace zel {

struct LevelData;
struct MobData;
struct CutSceneData;
struct LevelDescData;
struct LoadingTipData;
struct LoadingGiftData;
struct InfinityData;
struct SkillData;
struct ProjectileData;
struct BuffData;
struct ReactorData;
struct AidData;
struct PlotData;
struct PlotTriggerData;
struct WeaponData;
struct FashionData;
struct ItemData;
struct ProfData;
struct PetPropData;
struct PetTrainFactorData;
struct EquipItemRefineData;
struct EquipItemRefineFactorData;
struct EquipItemRefineCritData;
struct EquipSlotBlessData;
struct EquipSlotBlessMaterialData;
struct ShopData;
struct LottoData;
struct DailyData;
struct GuideData;
struct RankData;
struct FakeRankData;
struct ArenaData;
struct QuestData;
struct Achievement;

// The lines of one cut scene, by linesId.
using CutSceneLines = std::map<int, std::unique_ptr<CutSceneData>>;

}  // namespace zel
