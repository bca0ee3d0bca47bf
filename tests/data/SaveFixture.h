#pragma once
// A fresh save store in a temporary writable directory, with a fixed clock and time zone,
// the item and arena tables of tests/fixtures/save, and captured log lines and data events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/EventUI.h"
#include "app/ListenerHandle.h"
#include "data/DataCenter.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "resource/ResourceManager.h"

namespace zel::test {

// 2026-06-10 12:00:00 at UTC+8.
constexpr int64_t kNow = 1781064000;

inline void setTimeZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
}

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setTimeZone("XST-8");
        eng::setClock(&clock);
        auto& fu = eng::FileUtils::instance();
        oldRoot = fu.root();
        oldWritable = fu.writableDir();
        char tmpl[] = "/tmp/zel-save-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fu.setWritableDir(dir + "/");
        oldSearchPaths = fu.searchPaths();
        fu.setSearchPaths({});
        fu.setRoot(std::string(ZEL_TEST_FIXTURES) + "/save");
        auto& rm = ResourceManager::instance();
        rm.reset();
        rm.loadItemData();
        rm.loadArenaData();
        dc().reset();
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) errors.push_back(line);
        });
        // The data events of the UI bus, as its observer would see them.
        uiListener = ListenerHandle::add(EventListenerUI::create([this](EventUI* ui) {
            if (ui->eventType == EventUI::UI_EVENT_DATA) events.emplace_back(ui->dataType, ui->value);
        }));
    }

    void TearDown() override {
        uiListener.reset();
        dc().reset();
        eng::setLogSink(nullptr);
        eng::setClock(nullptr);
        auto& fu = eng::FileUtils::instance();
        fu.setRoot(oldRoot);
        fu.setSearchPaths(oldSearchPaths);
        fu.setWritableDir(oldWritable);
        ResourceManager::instance().reset();
        std::filesystem::remove_all(dir);
    }

    static DataCenter& dc() { return DataCenter::instance(); }
    std::string dbPath() const { return dir + "/ZelZorv.db"; }

    // A second start of the game on the same file.
    void restart() {
        dc().reset();
        dc().initDB();
    }

    std::string text(const std::string& key) { return dc().getDBJsonStr(key); }
    std::string stored(const std::string& key) { return dc().getDB(key); }
    size_t writes() const { return dc().store().writeCount(); }

    // Compact text of one member of a cached document, "" when absent.
    std::string memberText(const std::string& key, const char* member) {
        auto* doc = dc().getCacheDoc(key);
        if (!doc || !doc->HasMember(member)) return "";
        return eng::json::write((*doc)[member]);
    }

    eng::ManualClock clock{kNow};
    ListenerHandle uiListener;
    std::string dir, oldRoot, oldWritable;
    std::vector<std::string> oldSearchPaths;
    std::vector<std::string> errors;
    std::vector<std::pair<int, eng::Value>> events;
};

}  // namespace zel::test
