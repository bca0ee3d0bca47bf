/*
 * Puts the singletons that the progress tests share into a known state before each test and
 * detaches them from the fixture afterwards. SetUp builds on the records fixture, loads two extra
 * tables, installs the menu, resets the managers and then subscribes to the events; TearDown
 * undoes this before the base class takes its own part down. Tests steer random results through
 * the two script functions and read the effects from the event list, the menu's markers and the
 * inherited helpers.
 */
#pragma once
// The records fixture with the progress managers fresh, a main menu that keeps its award
// markers, the custom events posted (in order), and the lotto and guide rows of
// tests/fixtures/progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "app/ListenerHandle.h"
#include "app/PlatformInterface.h"
#include "battle/LevelManager.h"
#include "gui/MainUILayer.h"
#include "items/RecordsFixture.h"
#include "progress/AchievementManager.h"
#include "progress/ArenaManager.h"
#include "progress/GuideManager.h"
#include "progress/LottoManager.h"
#include "progress/QuestManager.h"

namespace zel::test {

// Overrides the two marker setters to store the flag, so a test can read what a manager last asked
// the menu to show.
class MarkerMenu : public MainUILayer {
public:
    void setAchAwardVisible(bool v) override { achMarker = v; }
    void setQueAwardVisible(bool v) override { queMarker = v; }
    bool achMarker = false;
    bool queMarker = false;
};

class ProgressFixture : public RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        auto& fu = eng::FileUtils::instance();
        // The root is put back after the two loads, because everything read later must come from
        // the directory the base fixture chose.
        const std::string root = fu.root();
        fu.setRoot(std::string(ZEL_TEST_FIXTURES) + "/progress");
        ResourceManager::instance().loadLottoData();
        ResourceManager::instance().loadGuideData();
        fu.setRoot(root);
        MainUILayer::setCurrent(&menu);
        ActionCaster::instance().reset();
        GuideManager::instance().reset();
        ArenaManager::getInstance().reset();
        PlatformInterface::reset();
        LevelManager::setGuideLevel(false);
        // The lambda holds this fixture's address, so the listeners may not outlive it; TearDown
        // drops them first, which also keeps its own resets from adding events.
        for (const char* name : kEvents) eventListeners.listen(name, [this, name] { events.emplace_back(name); });
        // Errors logged while loading and resetting are dropped, so a test counts only its own.
        errors.clear();
    }

    void TearDown() override {
        eventListeners.clear();
        // The menu is a member and dies with the fixture, so the global pointer to it has to go
        // first.
        MainUILayer::setCurrent(nullptr);
        LottoManager::setRandomSource(nullptr);
        QuestManager::setDraw(nullptr);
        LevelManager::setGuideLevel(false);
        GuideManager::instance().reset();
        PlatformInterface::reset();
        ActionCaster::instance().reset();
        GameContext::gameScene = nullptr;
        GameContext::battleScene = nullptr;
        GameContext::curSlot_ = nullptr;
        GameContext::curEquipId_ = 0;
        GameContext::isRefine = false;
        RecordsFixture::TearDown();
    }

    // Replaces the shared draw of the quest picks by these values, in turn.
    static void scriptQuestDraws(std::vector<uint64_t> values) {
        // List and position are held by shared pointers: they outlive this call, and copies of the
        // lambda advance the same position.
        auto shared = std::make_shared<std::vector<uint64_t>>(std::move(values));
        auto next = std::make_shared<size_t>(0);
        QuestManager::setDraw([shared, next](uint64_t sum) {
            EXPECT_LT(*next, shared->size()) << "more draws than scripted";
            // A draw past the end fails the test but still yields 0, so the vector is not read out
            // of range.
            const uint64_t v = *next < shared->size() ? (*shared)[(*next)++] : 0;
            EXPECT_LT(v, sum);
            return v;
        });
    }
    // Works like the quest script, except that the source is given no sum: values may exceed the
    // range and are passed on as they are.
    static void scriptLotto(std::vector<long> values) {
        auto shared = std::make_shared<std::vector<long>>(std::move(values));
        auto next = std::make_shared<size_t>(0);
        LottoManager::setRandomSource([shared, next] {
            EXPECT_LT(*next, shared->size()) << "more draws than scripted";
            return *next < shared->size() ? (*shared)[(*next)++] : 0L;
        });
    }

    // Only the names listed here reach the events list; a test that expects another event has to
    // add it.
    static constexpr const char* kEvents[] = {
        "Update_Ach_View", "Update_Ach_Pre", "Update_Quest_View", "Update_Store", "Update_Money",
        "Update_Gift", "Open_Vip", "Update_VipBtn", "BuyGiftSuccess", "Update_Mars", "Cast_SKill4",
        "BuyMarsSuccess", "Update_Pet", "BuyPetSuccess", "Shop_Quest", "Shop_Strength", "Shop_Refine",
        "Shop_PKCount", "Shop_UpgradePet", "Shop_UnlockPet", "Shop_Revive", "Shop_BuyBuff",
        "Shop_UpdateToMax", "Shop_UpdateSkill", "Shop_Bag", "Shop_TipsGift"};

    MarkerMenu menu;
    std::vector<std::string> events;
    ListenerGroup eventListeners;
};

}  // namespace zel::test
