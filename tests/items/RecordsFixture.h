/*
 * Builds a complete game state around each test and takes it apart again, so that cases can call
 * the singleton managers directly. SetUp goes from the ground up: clock, log and content paths,
 * then the tables, the recorders, the managers and the save store, and last startAccount, which
 * builds the player from them. The helpers read live state through those singletons or the text of
 * the save documents. setBag and replaceDoc edit a cached document, and such an edit reaches the
 * live objects only once a loader runs. TearDown must undo every global hook, because several
 * point into the fixture object.
 */
#pragma once
// The bundled sample tables, an in-memory save store on a fixed clock, an account with hero 0
// current, the achievements and the day's quests fresh, and recorders for prompts, analytics
// calls, sounds and error lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/AppDelegate.h"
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
#include "resource/AchievementData.h"
#include "resource/QuestData.h"
#include "resource/ResourceManager.h"

namespace zel::test {

// Keeps every analytics call as one text line ("onPurchase 102 1 32", "onReward 50 4").
class AnalyticsCalls final : public Analytics {
public:
    // Only notes whether a VM was given; the pointer itself would differ from run to run.
    void setJavaVM(void* vm) override { calls.push_back(vm ? "setJavaVM vm" : "setJavaVM none"); }
    std::string deviceId() const override { return "test"; }
    void setAccount(const std::string& id) override { calls.push_back("setAccount " + id); }
    void missionBegin(const std::string& m) override { calls.push_back("missionBegin " + m); }
    void missionCompleted(const std::string& m) override { calls.push_back("missionCompleted " + m); }
    void missionFailed(const std::string& m, const std::string& r) override {
        calls.push_back("missionFailed " + m + " " + r);
    }
    // The parameter map is not recorded, so a case can check an event's name but not its values.
    void onEvent(const std::string& name, const std::map<std::string, int>&) override {
        calls.push_back("event " + name);
    }
    void onPurchase(const std::string& item, int count, double price) override {
        // The price is cut to a whole number, which gives 32 and not 32.000000; 0.99 would read as
        // 0.
        calls.push_back("onPurchase " + item + " " + std::to_string(count) + " " + std::to_string(static_cast<int>(price)));
    }
    void onReward(double amount, const std::string& reason) override {
        calls.push_back("onReward " + std::to_string(static_cast<int>(amount)) + " " + reason);
    }
    std::vector<std::string> calls;
};

// 2026-06-10 12:00:00 UTC.
constexpr int64_t kRecordsNow = 1781092800;

// A derived fixture with its own SetUp has to call this one first, since the helpers use
// GameContext and the managers without null checks.
class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Local time becomes UTC on any machine, so day boundaries do not depend on where the test
        // runs. tzset makes the C library take up the new value.
        setenv("TZ", "UTC0", 1);
        tzset();
        eng::setClock(&clock);
        // The sink captures this, so it has to be removed before the fixture goes away. Only error
        // lines are kept.
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) errors.push_back(line);
        });
        auto& fu = eng::FileUtils::instance();
        oldRoot = fu.root();
        fu.setRoot(ZEL_ASSETS);
        fu.setSearchPaths({std::begin(AppDelegate::SEARCH_PATHS), std::end(AppDelegate::SEARCH_PATHS)});
        AchievementManager::instance().reset();
        QuestManager::getInstance().reset();
        loadTables();
        auto audio = std::make_unique<eng::RecordingAudio>();
        // Taken before the move below: from then on the audio global owns the recorder, and this
        // is a borrowed pointer that ends with setAudio(nullptr) in TearDown. analyticsCalls works
        // the same way.
        sounds = audio.get();
        eng::setAudio(std::move(audio));
        auto sink = std::make_unique<AnalyticsCalls>();
        analyticsCalls = &sink->calls;
        setAnalytics(std::move(sink));
        eng::Director::instance().reset();
        ActionCaster::instance().clearPrompt();
        BagMgr::instance().reset();
        PetMgr::instance().reset();
        DataCenter::instance().reset();
        // The database lives in memory, so each case starts without a save and leaves no file
        // behind.
        DataCenter::instance().initDB(":memory:");
        startAccount();
    }

    void TearDown() override {
        GameContext::setGlobalInfo(nullptr);
        BagMgr::instance().reset();
        PetMgr::instance().reset();
        // The three growth managers let go of the slots and items a case selected, which would
        // otherwise stay in the singletons for the next one.
        EquipItemRefineMgr::instance().init();
        EquipItemBlessMgr::instance().init();
        EquipSlotBlessMgr::instance().init();
        DataCenter::instance().reset();
        // Comes after the managers have let go and before the tables are dropped, so objects
        // waiting in the pool end while their tables are still loaded.
        eng::AutoreleasePool::instance().drain();
        ResourceManager::instance().reset();
        AchievementManager::instance().reset();
        QuestManager::getInstance().reset();
        setAnalytics(nullptr);
        eng::setAudio(nullptr);
        eng::setLogSink(nullptr);
        eng::setClock(nullptr);
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().setRoot(oldRoot);
    }

    static void loadTables() {
        auto& rm = ResourceManager::instance();
        // Starting from empty tables discards rows that a case changed through const_cast. It also
        // lets a case call this again under another content root and get only what that root
        // offers.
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
        rm.loadAchievementData();
        rm.loadQuestData();
    }

    // A new account record over the current save documents, hero 0 current.
    void startAccount() {
        // The account has to be in place before a hero is selected from it, and both before the
        // day's quests are set up.
        GameContext::setGlobalInfo(GlobalInfo::create());
        GameContext::initSelectedChar(0);
        QuestManager::getInstance().initActiveQuestData();
        // Starting an account may itself cast prompts or play sounds; clearing them leaves a case
        // with only those it causes.
        ActionCaster::instance().clearPrompt();
        if (sounds) sounds->clearCalls();
    }

    static GlobalInfo& account() { return *GameContext::globalInfo; }
    static CharInfo& hero() { return *GameContext::charInfo; }
    static DataCenter& dc() { return DataCenter::instance(); }
    static SlotList& bag() { return *BagMgr::instance().bag; }
    // The progress of an achievement and of a quest type's active quest.
    static unsigned achNum(int id) {
        const Achievement* a = AchievementManager::instance().getAchievement(id);
        // An unknown achievement reads as 0, just like one without progress, so a 0 does not prove
        // that the id exists.
        return a ? a->curNum : 0;
    }
    static int questNum(int type) {
        const QuestData* q = QuestManager::getInstance().activeQuest(type);
        // -1 marks a type without an active quest. A check for 0 therefore also proves that the
        // quest is there.
        return q ? q->curNum : -1;
    }
    // The prompts cast since the last clearPrompts, shown or not.
    static std::vector<std::string> prompts() { return ActionCaster::instance().promptTexts(); }
    static void clearPrompts() { ActionCaster::instance().clearPrompt(); }
    static std::string lang(int id) { return ResourceManager::instance().getLangData(id); }

    // An int member of a cached document (-99999 when absent).
    static int stored(const std::string& key, const char* member) {
        const auto* doc = dc().getCacheDoc(key);
        return doc ? eng::json::getInt(*doc, member, -99999) : -99999;
    }
    static std::string docText(const std::string& key) { return dc().getDBJsonStr(key); }

    // Replaces the bag by these entries (capacity first), through the loader.
    void setBag(int capacity, const std::vector<ItemCfg>& entries) {
        // Entries carry only id and num, so equipment gets its default refine and bless data from
        // the loader. For a capacity of 16 and one draught the text is
        // {"slotNum":16,"slots":[{"id":20001,"num":3}]}.
        std::string text = "{\"slotNum\":" + std::to_string(capacity) + ",\"slots\":[";
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i) text += ',';
            text += "{\"id\":" + std::to_string(entries[i].id) + ",\"num\":" + std::to_string(entries[i].num) + "}";
        }
        text += "]}";
        replaceDoc(DataCenter::G_BAG, text);
        // Rebuilds the live slots from the edited document. The loader sorts them and may add an
        // empty potion slot, so bagView can differ from the entries passed in.
        BagMgr::instance().initBag();
    }

    // Returns void because a failed ASSERT leaves the function with a plain return. It leaves only
    // this helper, and the caller goes on.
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
    // Both pointers are borrowed from objects owned by the audio and analytics globals, so they
    // are valid from SetUp to TearDown only.
    eng::RecordingAudio* sounds = nullptr;
    std::vector<std::string>* analyticsCalls = nullptr;
};

}  // namespace zel::test
