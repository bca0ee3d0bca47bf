#pragma once
// TEMPORARY stand-in until the reader core lands; only the item, growth and meta section is real.
#include <map>
#include <memory>
#include <string>

#include "resource/AchievementData.h"
#include "resource/ItemData.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ShopData.h"

namespace zel {

class AchievementManager;
class QuestManager;

class ResourceManager {
public:
    static ResourceManager& instance();
    std::string getConfigData(const std::string& name) const;
    std::string getLangData(int id) const;

    // Item, growth and meta tables
    void loadPetPropData();
    void loadPetTrainFactorData();
    void loadProfData();
    void loadItemData();
    void loadEquipItemRefineData();
    void loadEquipItemRefineFactorData();
    void loadEquipItemRefineCritData();
    void loadEquipSlotBlessData();
    void loadEquipSlotBlessMaterialData();

    const ItemData* getItemData(int id) const;
    const std::map<int, std::unique_ptr<ItemData>>& getItemDataMap() const { return items_; }
    const ProfData* getProfData(int key) const;
    const PetPropData* getPetPropData(int id) const;
    const PetTrainFactorData* getPetTrainFactorData(int level) const;
    const EquipItemRefineData* getEquipItemRefineData(int index) const;
    const EquipItemRefineFactorData* getEquipItemRefineFactorData(int color) const;
    const EquipItemRefineCritData* getEquipItemRefineCritData(int refineId) const;
    const EquipSlotBlessData* getEquipSlotBlessData(int key) const;
    const EquipSlotBlessMaterialData* getEquipSlotBlessMaterialData(int level) const;
    std::string getItemIconName(int id) const;
    std::string getItemName(int id) const;

    void loadShopData();
    void loadLottoData();
    void loadDailyGiftData();
    void loadGuideData();
    void loadRankData();
    void loadFakeRankData();
    // The rows are handed to the given managers (the process-wide ones by default).
    void loadAchievementData();
    void loadAchievementData(AchievementManager& manager);
    void loadQuestData();
    void loadQuestData(QuestManager& manager);
    void loadArenaData();

    const ShopData* getShopData(int id) const;
    const LottoData* getLottoData(int id) const;
    const DailyData* getDailyData(int id) const;
    const GuideData* getGuideData(int id) const;
    const RankData* getRankData(int id) const;
    const FakeRankData* getFakeRankData(int rankId, int rank) const;
    Achievement* getAchievementData(int type) const;
    QuestData* getQuestData(int id) const;
    const ArenaData* getArenaData(int id) const;

    const std::map<int, std::unique_ptr<ShopData>>& shopTable() const { return shops_; }
    const std::map<int, std::unique_ptr<LottoData>>& lottoTable() const { return lottos_; }
    const std::map<int, std::unique_ptr<DailyData>>& dailyGiftTable() const { return dailyGifts_; }
    const std::map<int, std::unique_ptr<GuideData>>& guideTable() const { return guides_; }
    const std::map<int, std::unique_ptr<RankData>>& rankTable() const { return ranks_; }
    const std::map<int, std::unique_ptr<FakeRankData>>& fakeRankTable() const { return fakeRanks_; }
    const std::map<int, std::shared_ptr<Achievement>>& achievementTable() const { return achievements_; }
    const std::map<int, std::shared_ptr<QuestData>>& questTable() const { return quests_; }
    const std::map<int, std::unique_ptr<ArenaData>>& arenaTable() const { return arenas_; }
    const std::map<int, std::unique_ptr<ProfData>>& profTable() const { return profs_; }
    const std::map<int, std::unique_ptr<PetPropData>>& petPropTable() const { return petProps_; }
    const std::map<int, std::unique_ptr<PetTrainFactorData>>& petTrainFactorTable() const { return petTrainFactors_; }
    const std::map<int, std::unique_ptr<EquipItemRefineData>>& equipItemRefineTable() const { return equipItemRefines_; }
    const std::map<int, std::unique_ptr<EquipItemRefineFactorData>>& equipItemRefineFactorTable() const { return equipItemRefineFactors_; }
    const std::map<int, std::unique_ptr<EquipItemRefineCritData>>& equipItemRefineCritTable() const { return equipItemRefineCrits_; }
    const std::map<int, std::unique_ptr<EquipSlotBlessData>>& equipSlotBlessTable() const { return equipSlotBlesses_; }
    const std::map<int, std::unique_ptr<EquipSlotBlessMaterialData>>& equipSlotBlessMaterialTable() const { return equipSlotBlessMaterials_; }

private:
    std::map<int, std::unique_ptr<ItemData>> items_;
    std::map<int, std::unique_ptr<ProfData>> profs_;
    std::map<int, std::unique_ptr<PetPropData>> petProps_;
    std::map<int, std::unique_ptr<PetTrainFactorData>> petTrainFactors_;
    std::map<int, std::unique_ptr<EquipItemRefineData>> equipItemRefines_;
    std::map<int, std::unique_ptr<EquipItemRefineFactorData>> equipItemRefineFactors_;
    std::map<int, std::unique_ptr<EquipItemRefineCritData>> equipItemRefineCrits_;
    std::map<int, std::unique_ptr<EquipSlotBlessData>> equipSlotBlesses_;
    std::map<int, std::unique_ptr<EquipSlotBlessMaterialData>> equipSlotBlessMaterials_;
    std::map<int, std::unique_ptr<ShopData>> shops_;
    std::map<int, std::unique_ptr<LottoData>> lottos_;
    std::map<int, std::unique_ptr<DailyData>> dailyGifts_;
    std::map<int, std::unique_ptr<GuideData>> guides_;
    std::map<int, std::unique_ptr<RankData>> ranks_;
    std::map<int, std::unique_ptr<FakeRankData>> fakeRanks_;
    // Shared with the achievement and quest managers, which keep the rows they were handed.
    std::map<int, std::shared_ptr<Achievement>> achievements_;
    std::map<int, std::shared_ptr<QuestData>> quests_;
    std::map<int, std::unique_ptr<ArenaData>> arenas_;
};

}  // namespace zel
