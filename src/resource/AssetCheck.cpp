/*
 * Runs the content check in one pass: the shared managers are emptied, the tables are loaded, and
 * the check functions then read the loaded tables and add their findings to one list. Errors
 * logged on the way are gathered by a temporary log sink, so both kinds reach the same printout
 * and the same return value. Loading has to come first, because the checks look their rows up in
 * the resource manager.
 */
#include "resource/AssetCheck.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "gui/WidgetTable.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/BattleAssetCheck.h"
#include "resource/ConfigTables.h"
#include "resource/ItemMetaAssetCheck.h"
#include "resource/LaunchAssetCheck.h"
#include "resource/LevelCombatAssetCheck.h"
#include "resource/MapAssetCheck.h"
#include "resource/PlotAssetCheck.h"
#include "resource/MediaAssetCheck.h"
#include "resource/ResourceManager.h"
#include "resource/SoundAssetCheck.h"

namespace zel {

int checkAssets(std::ostream& out) {
    eng::FileUtils::instance().setSearchPaths({std::begin(AppDelegate::SEARCH_PATHS), std::end(AppDelegate::SEARCH_PATHS)});

    // The readers' own error lines (skipped rows and lines, broken files) count as problems.
    std::vector<std::string> loadErrors;
    eng::setLogSink([&](eng::LogLevel level, const std::string& text) {
        if (level == eng::LogLevel::Error) loadErrors.push_back(text);
    });

    ResourceManager& rm = ResourceManager::instance();
    // Loading adds to what the managers hold: addQuestItem, for one, keeps duplicates, so a second
    // run without these resets would double the quest lists.
    rm.reset();
    AchievementManager::instance().reset();
    QuestManager::getInstance().reset();
    loadConfigTables(rm);

    std::vector<AssetProblem> problems;
    for (const auto& t : configTables()) {
        if (!t.file) continue;
        const size_t rows = t.rows(rm);
        out << "data/" << t.file << ": " << rows << " rows\n";
        if (rows == 0) problems.push_back({std::string("data/") + t.file, "", "", "table is empty"});
    }
    checkLevelAndCombatTables(rm, problems);
    checkLevelMaps(rm, problems);
    checkBattleMedia(rm, problems);
    checkStoryRows(rm, problems);
    checkItemAndMetaTables(rm, problems);
    checkLaunchAssets(out, problems);
    checkMediaFiles(out, problems);
    checkWidgetTable(out, problems);
    checkSoundNames(out, problems);
    checkCodeFrames(problems);
    // The sink refers to locals of this function, so it has to be gone before the return. It stays
    // in place until here so that errors logged by the checks count too.
    eng::setLogSink({});

    for (const auto& e : loadErrors) out << "load: " << e << "\n";
    for (const auto& p : problems) {
        out << p.file << ": row " << (p.row.empty() ? "-" : p.row) << ": field " << (p.field.empty() ? "-" : p.field)
            << ": " << p.what << "\n";
    }
    const size_t count = loadErrors.size() + problems.size();
    out << (count == 0 ? "assets ok" : std::to_string(count) + " problem(s)") << "\n";
    return count == 0 ? 0 : 1;
}

}  // namespace zel
