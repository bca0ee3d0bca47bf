/*
 * Loads one fixture layout into a widget tree, then asks for a layout that does not exist and
 * checks the null result and the logged error, with the global file paths and log sink swapped for
 * the run.
 */
#include <gtest/gtest.h>

#include "app/LayoutCfg.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/Widget.h"

// Screens load their layouts through the game's entry; a missing file gives null and the error line.
TEST(LayoutCfg, BuildsTheTreeOrGivesNull) {
    auto& files = eng::FileUtils::instance();
    const std::string root = files.root();
    const auto paths = files.searchPaths();
    files.setRoot(std::string(ZEL_ASSETS) + "/..");
    files.setSearchPaths({"tests/fixtures", "assets"});
    std::vector<std::string> errors;
    eng::setLogSink([&](eng::LogLevel l, const std::string& t) {
        if (l == eng::LogLevel::Error) errors.push_back(t);
    });

    eng::ui::Widget* tree = zel::vorc::getLayoutCfg("ui/AllWidgets.ExportJson");
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(eng::ui::findWidget(tree, "BtnGo"), nullptr);
    EXPECT_EQ(zel::vorc::getLayoutCfg("ui/Nothing.ExportJson"), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("function:getLayoutCfg"), std::string::npos);

    // The sink holds a reference to the local errors vector, so it must be replaced before the
    // vector goes out of scope.
    eng::setLogSink({});
    files.setRoot(root);
    files.setSearchPaths(paths);
}
