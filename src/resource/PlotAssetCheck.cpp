/*
 * Checks the story tables against the assets they name and appends one entry to the caller's list
 * for each mismatch. checkStoryRows first registers the sprite sheets, since every later frame
 * lookup asks the shared frame cache that this fills. It then walks the plot rows, where needOf
 * tells how much of a row must be present before its fields are indexed, and last the cut-scene
 * lines. The enemy, skill, plot and cut-scene tables must already be loaded into the
 * ResourceManager passed in.
 */
#include "resource/PlotAssetCheck.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Utils.h"
#include "engine/core/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "plot/ActionClip.h"
#include "plot/CutScenePanel.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

// Every sheet of the pack's ui folder, so that frames can be looked up by name.
void loadUiSheets() {
    // An empty root means the working directory, so the scan looks in "./ui".
    const std::string root = eng::FileUtils::instance().root().empty() ? "." : eng::FileUtils::instance().root();
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop just
    // ends, and the frames show up as missing in the checks that follow.
    for (auto it = fs::directory_iterator(fs::path(root) / "ui", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".plist")
            eng::SpriteFrameCache::instance().addSpriteFramesWithFile(it->path().filename().string());
}

bool hasFrame(const std::string& name) {
    return eng::SpriteFrameCache::instance().getSpriteFrameByName(name) != nullptr;
}

// Fields each action reads from "var1", and whether it needs "target".
struct Need {
    // A minimum: a row with more fields than this passes.
    size_t fields;
    bool target;
};

// checkStoryRows indexes the split fields on the strength of these counts: ACTION_TALK_DIALOG
// reads f[3], ACTION_NPC_ATTACK and ACTION_SCENE_EFFECT read f[0]. Lowering a count below the
// highest index used there plus one would allow a read past the end.
Need needOf(int action) {
    switch (action) {
        case ACTION_CREATE_NPC: return {4, true};
        case ACTION_TALK_DIALOG: return {5, false};
        case ACTION_TRIGGER_GUIDE: return {1, false};
        case ACTION_NPC_ATTACK: return {1, true};
        case ACTION_MOB_DIE: return {0, true};
        case ACTION_TALK_SCENE: return {3, false};
        case ACTION_MOVE_CAMERA: return {2, false};
        case ACTION_SCENE_EFFECT: return {3, false};
        case ACTION_SHAKE: return {2, false};
        // An action not listed needs nothing, so its row passes the field and target checks.
        default: return {0, false};
    }
}

}  // namespace

void checkStoryRows(const ResourceManager& rm, std::vector<AssetProblem>& out) {
    loadUiSheets();
    auto problem = [&](const char* file, const std::string& row, const char* field, const std::string& what) {
        out.push_back({std::string("data/") + file, row, field, what});
    };
    // These go to the list directly because the helper above would put "data/" before "ui".
    for (const char* frame : {asset::FRAME_BATTLE_WIN5, asset::FRAME_TALK_CONFIRM, asset::FRAME_ARROW, asset::FRAME_FORWARD})
        if (!hasFrame(frame)) out.push_back({"ui", "", "", std::string("no sprite frame \"") + frame + "\""});

    // One flag per action from 0 to ACTION_SHAKE, which must therefore stay the highest action
    // number.
    bool used[ACTION_SHAKE + 1] = {};
    for (const auto& [id, p] : rm.plotTable()) {
        const std::string row = std::to_string(id);
        // The range test keeps a stray action number from writing outside the array. The flag is
        // set before the row is checked, so a faulty row still counts as using its action.
        if (p->action >= 0 && p->action <= ACTION_SHAKE) used[p->action] = true;
        const Need need = needOf(p->action);
        std::vector<std::string> f;
        if (!p->var1.isNull()) strsplit(p->var1.str(), '|', f);
        // For example, an ACTION_TALK_DIALOG row whose var1 splits into 3 fields is reported, as 3
        // is less than 5. The row is then left, because the checks below index into f.
        if (f.size() < need.fields) {
            problem("plot.json", row, "var1", "action " + std::to_string(p->action) + " reads " +
                                                  std::to_string(need.fields) + " fields");
            continue;
        }
        const std::string target = p->target.str();
        if (need.target && target.empty()) {
            problem("plot.json", row, "target", "action " + std::to_string(p->action) + " needs a target");
            continue;
        }
        // An attack may name "self" instead of an enemy id; atoi would turn that word into 0 and
        // look up enemy 0.
        const bool self = p->action == ACTION_NPC_ATTACK && target == "self";
        if (need.target && !self && !rm.getMobData(std::atoi(target.c_str())))
            problem("plot.json", row, "target", "no enemy " + target);
        if (p->action == ACTION_NPC_ATTACK && !rm.getSkillData(std::atoi(f[0].c_str())))
            problem("plot.json", row, "var1", "no skill " + f[0]);
        if (p->action == ACTION_TALK_DIALOG) {
            if (f[0].empty()) problem("plot.json", row, "var1", "empty line");
            // A fourth field of "-1" stands for no portrait; "7" requires the frame "Talk/7.png".
            if (f[3] != "-1" && !hasFrame("Talk/" + f[3] + ".png"))
                problem("plot.json", row, "var1", "no portrait frame \"Talk/" + f[3] + ".png\"");
        }
        if (p->action == ACTION_SCENE_EFFECT && eng::FileUtils::instance().fullPathFor(f[0] + ".json").empty())
            problem("plot.json", row, "var1", "no skeleton \"" + f[0] + "\"");
    }
    // Coverage check over the whole table: an action that no row uses is reported with an empty
    // row name.
    for (int a = 0; a <= ACTION_SHAKE; ++a)
        if (!used[a]) problem("plot.json", "", "action", "no step of action " + std::to_string(a));

    for (const auto& [sceneId, lines] : rm.cutSceneTable())
        for (const auto& [linesId, line] : lines) {
            const std::string row = std::to_string(sceneId) + " line " + std::to_string(linesId);
            if (!isSpeakerKey(line->charName.str()))
                problem("cutScene.json", row, "charName",
                        "\"" + line->charName.str() + "\" is not a speaker (hero, girl, heroine, boss1 to boss4)");
            if (!hasFrame("Char/" + line->charName.str() + ".png"))
                problem("cutScene.json", row, "charName", "no portrait frame \"Char/" + line->charName.str() + ".png\"");
            if (line->lines.str().empty()) problem("cutScene.json", row, "lines", "empty line");
        }
}

}  // namespace zel
