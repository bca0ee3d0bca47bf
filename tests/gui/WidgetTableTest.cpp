// The screens' widget table: run-time lookups name the file and the widget they miss, and
// --check-assets reports a layout that lacks a listed widget and a skeleton that lacks a
// listed animation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "gui/WidgetTable.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/AssetCheck.h"
#include "resource/ResourceFixture.h"

namespace fs = std::filesystem;

namespace zel::test {
namespace {

// Checks the table that lists which widgets each screen layout must have, both through the
// run-time lookups and through the asset check. The asset test damages a temporary copy of the
// assets and expects one report line per damage. The path of that copy is kept in tmp_, which
// replaceIn() builds on and TearDown() deletes.
class WidgetTableTest : public ResourceFixture {
protected:
    void TearDown() override {
        AchievementManager::instance().reset();
        QuestManager::getInstance().reset();
        // Only the asset test fills tmp_; in the others it stays empty and there is no directory
        // to delete.
        if (!tmp_.empty()) fs::remove_all(tmp_);
        ResourceFixture::TearDown();
    }
    // Replaces the first occurrence only, and needs tmp_ to be set already. If the text is not
    // found the file stays untouched, but the ASSERT leaves just this helper, so the calling test
    // runs on.
    void replaceIn(const std::string& file, const std::string& from, const std::string& to) {
        const std::string path = tmp_ + "/" + file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " lacks " << from;
        text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << text;
    }
    std::string tmp_;
};

TEST_F(WidgetTableTest, EveryScreenOfTheHubIsRegistered) {
    // The table is keyed by the bare file name, while the asset check reports the same layouts
    // with "ui/" in front.
    for (const char* file : {"WelcomeLayer.ExportJson", "LoadingPanel.ExportJson", "MainUI.ExportJson",
                             "BasePanel.ExportJson", "PayCheck.ExportJson"})
        EXPECT_NE(findLayoutWidgets(file), nullptr) << file;
}

TEST_F(WidgetTableTest, AMissingWidgetWritesTheErrorLineAndGivesNull) {
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel level, const std::string& text) {
        if (level == eng::LogLevel::Error) lines.push_back(text);
    });
    eng::RefPtr<eng::ui::Widget> root(eng::ui::Widget::create());
    root->setName("Root");
    // The root itself counts as a match, not only its descendants.
    EXPECT_EQ(screenWidget(root.get(), "X.ExportJson", "Root"), root.get());
    EXPECT_EQ(screenWidget(root.get(), "X.ExportJson", "BtnGone"), nullptr);
    EXPECT_EQ(screenWidgetByTag(root.get(), "X.ExportJson", 77), nullptr);
    EXPECT_EQ(screenWidget(nullptr, "X.ExportJson", "Root"), nullptr);
    // The sink writes into the local vector, so it is removed before the ASSERT below can leave
    // the test and destroy that vector.
    eng::setLogSink(nullptr);
    // Four lookups, three misses: the null root writes an error line too.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "X.ExportJson: widget BtnGone missing");
    EXPECT_EQ(lines[1], "X.ExportJson: widget with tag 77 missing");
}

TEST_F(WidgetTableTest, CheckAssetsNamesTheLayoutWidgetAndTheSkeletonAnimation) {
    // mkdtemp() overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/zel-widgets-XXXXXX";
    tmp_ = mkdtemp(name);
    fs::copy(ZEL_ASSETS, tmp_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    replaceIn("ui/MainUI.ExportJson", "\"name\": \"GrpDug\"", "\"name\": \"GrpDig\"");
    replaceIn("spine/loadingEffect.json", "\"play\"", "\"spin\"");
    fs::remove(tmp_ + "/ui/PayCheck.ExportJson");

    use(".");
    eng::FileUtils::instance().setRoot(tmp_);
    std::ostringstream out;
    // The result is a status and not a count: three damaged files still give 1.
    EXPECT_EQ(checkAssets(out), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("ui/MainUI.ExportJson: row -: field GrpDug: widget missing"), std::string::npos) << text;
    EXPECT_NE(text.find("spine/loadingEffect.json: row -: field play: animation missing"), std::string::npos) << text;
    EXPECT_NE(text.find("ui/PayCheck.ExportJson: row -: field -: screen layout missing"), std::string::npos) << text;
}

}  // namespace
}  // namespace zel::test
