#pragma once
// The bundled sample tables, an in-memory save store on a fixed clock, an account with hero 0
// current, and recorders for prompts, purchases, analytics, sounds, achievement and quest
// reports and error lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/Analytics.h"
#include "app/GameContext.h"
#include "data/DataCenter.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/EquipItemBlessMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "items/EquipSlotBlessMgr.h"
#include "progress/AchievementManager.h"
#include "progress/PetMgr.h"
#include "progress/QuestManager.h"
#include "resource/ResourceManager.h"

namespace zel::test {

// 2026-06-10 12:00:00 UTC.
constexpr int64_t kRecordsNow = 1781092800;

class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        tzset();
        eng::setClock(&clock);
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) errors.push_back(line);
        });
        auto& fu = eng::FileUtils::instance();
        oldRoot = fu.root();
        fu.setRoot(ZEL_ASSETS);
        fu.setSearchPaths({"map", "ui", "uicfg", "data", "player", "effect", "shader", "mob", "frame", "fonts",
                           "sound", "sound/common", "sound/effect", "sound/ui", "reactor", "spine", "icon",
                           "particles"});
        loadTables();
        auto audio = std::make_unique<eng::RecordingAudio>();
        sounds = audio.get();
        eng::setAudio(std::move(audio));
        auto sink = std::make_unique<AnalyticsRecorder>();
        analyticsCalls = &sink->calls;
        setAnalytics(std::move(sink));
        eng::Director::instance().reset();
        AchievementManager::instance().reset();
        QuestManager::getInstance().reset();
        ActionCaster::instance().clearPrompt();
        GameContext::pendingPurchases.clear();
        BagMgr::instance().reset();
        PetMgr::instance().reset();
        DataCenter::instance().reset();
        DataCenter::instance().initDB(":memory:");
        startAccount();
    }

    void TearDown() override {
        GameContext::setGlobalInfo(nullptr);
        BagMgr::instance().reset();
        PetMgr::instance().reset();
        EquipItemRefineMgr::instance().init();
        EquipItemBlessMgr::instance().init();
        EquipSlotBlessMgr::instance().init();
        DataCenter::instance().reset();
        eng::AutoreleasePool::instance().drain();
        ResourceManager::instance().reset();
        setAnalytics(nullptr);
        eng::setAudio(nullptr);
        eng::setLogSink(nullptr);
        eng::setClock(nullptr);
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().setRoot(oldRoot);
    }

    static void loadTables() {
        auto& rm = ResourceManager::instance();
        rm.reset();
        rm.loadLangData();
        rm.loadCommonData();
        rm.loadItemData();
        rm.loadProfData();
        rm.loadSkillData();
        rm.loadPetPropData();
        rm.loadPetTrainFactorData();
        rm.loadEquipItemRefineData();
        rm.loadEquipItemRefineFactorData();
        rm.loadEquipItemRefineCritData();
        rm.loadEquipSlotBlessData();
        rm.loadEquipSlotBlessMaterialData();
        rm.loadShopData();
        rm.loadArenaData();
    }

    // A new account record over the current save documents, hero 0 current.
    void startAccount() {
        GameContext::setGlobalInfo(GlobalInfo::create());
        GameContext::initSelectedChar(0);
        AchievementManager::instance().reports.clear();
        QuestManager::getInstance().updates.clear();
        ActionCaster::instance().clearPrompt();
        if (sounds) sounds->clearCalls();
    }

    static GlobalInfo& account() { return *GameContext::globalInfo; }
    static CharInfo& hero() { return *GameContext::charInfo; }
    static DataCenter& dc() { return DataCenter::instance(); }
    static SlotList& bag() { return *BagMgr::instance().bag; }
    static std::vector<AchievementManager::Report>& reports() { return AchievementManager::instance().reports; }
    static std::vector<QuestManager::Update>& questUpdates() { return QuestManager::getInstance().updates; }
    static std::vector<std::string> prompts() { return ActionCaster::instance().promptTexts(); }
    static std::string lang(int id) { return ResourceManager::instance().getLangData(id); }

    // An int member of a cached document (-99999 when absent).
    static int stored(const std::string& key, const char* member) {
        const auto* doc = dc().getCacheDoc(key);
        return doc ? eng::json::getInt(*doc, member, -99999) : -99999;
    }
    static std::string docText(const std::string& key) { return dc().getDBJsonStr(key); }

    // Replaces the bag by these entries (capacity first), through the loader.
    void setBag(int capacity, const std::vector<ItemCfg>& entries) {
        std::string text = "{\"slotNum\":" + std::to_string(capacity) + ",\"slots\":[";
        for (size_t i = 0; i < entries.size(); ++i)
            text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(entries[i].id) +
                    ",\"num\":" + std::to_string(entries[i].num) + "}";
        text += "]}";
        replaceDoc(DataCenter::G_BAG, text);
        BagMgr::instance().initBag();
    }

    static void replaceDoc(const std::string& key, const std::string& text) {
        auto* doc = dc().getCacheDoc(key);
        ASSERT_NE(doc, nullptr) << key;
        ASSERT_TRUE(eng::json::parse(text, *doc)) << text;
    }

    // The (id, num) of every bag slot in order.
    static std::vector<std::pair<int, int>> bagView() {
        std::vector<std::pair<int, int>> v;
        for (const Slot* s : bag().slots) v.emplace_back(s->itemId(), s->num);
        return v;
    }

    eng::ManualClock clock{kRecordsNow};
    std::string oldRoot;
    std::vector<std::string> errors;
    eng::RecordingAudio* sounds = nullptr;
    std::vector<std::string>* analyticsCalls = nullptr;
};

}  // namespace zel::test
