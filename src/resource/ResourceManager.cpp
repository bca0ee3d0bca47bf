/*
 * Holds the process-wide store of configuration records and the code that fills its small tables,
 * shader programs and font settings. Loaders read a file into a map of the single instance, and
 * the getters then search that map without changing it, so a getter called before its loader finds
 * nothing. The text loaders keep the first entry for a key, while loading the shaders or font
 * starts over each time. Shader building also depends on the renderer: with no GL context the ids
 * are registered without programs.
 */
#include "resource/ResourceManager.h"

#include <new>
#include <optional>

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/media/GLProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "resource/AchievementData.h"
#include "resource/CombatTables.h"
#include "resource/ConfigReader.h"
#include "resource/DescribedTable.h"
#include "resource/FieldDesc.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ShopData.h"
#include "resource/TuningGlobals.h"

namespace zel {

const char* const ResourceManager::DATA_ID = "id";
const char* const ResourceManager::DATA_NULL = "null";

ResourceManager& ResourceManager::instance() {
#ifdef ZEL_FREE_AT_EXIT
    // In this build the manager is destroyed at normal exit, which frees its records.
    static ResourceManager manager;
    return manager;
#else
    // Its tables are memory only: at exit the process returns it whole, without a walk of
    // every record.
    static ResourceManager& manager = *new ResourceManager;
    return manager;
#endif
}

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

// Record pointers and table contents obtained before this call are dead afterwards and must be
// looked up again. Achievement and quest rows live on only while another shared_ptr holds them.
void ResourceManager::reset() {
    // Rebuilt in place: every table, whoever declared it, starts empty; the address stays.
    this->~ResourceManager();
    // Placement new builds into the storage just destroyed, so references from instance() stay
    // usable. Nothing may touch a member between the two calls.
    new (this) ResourceManager();
    // The tuning values live outside this object, so rebuilding it does not restore them.
    resetTuningGlobals();
}

// A missing file and an empty one look the same to the caller, as both give "".
std::string ResourceManager::getConfigData(const std::string& name) const {
    return eng::FileUtils::instance().readText(name).value_or(std::string());
}

// ---- Small tables --------------------------------------------------------------------------

namespace {

// An {"id", text} row: "id" absent counts as 0; a row without the text is skipped.
void readIdTextTable(const char* file, size_t cap, const char* textKey, std::map<int, std::string>& out) {
    // cap is handed to the row reader, so each table chooses its own row limit.
    forEachRow(file, cap, [&](TableRow& row) {
        std::string text;
        if (!row.read(textKey, text)) {
            ENG_ERROR("config %s: row id %d without text \"%s\" skipped", file, row.getInt("id"),
                      textKey);
            return;
        }
        // try_emplace keeps the first row of an id: with id 5 given as "a" and then "b", "a"
        // stays. Rows without an id all compete for key 0. Loading again without reset() adds new
        // ids but does not replace texts already held.
        out.try_emplace(row.getInt("id"), std::move(text));
    });
}

}  // namespace

void ResourceManager::loadLangData() { readIdTextTable("lang.json", kAllRows, "content", lang_); }

void ResourceManager::loadPreLoadConfig() { readIdTextTable("preLoad.json", kCappedRows, "file", preLoad_); }

void ResourceManager::loadMapObjConfig() {
    forEachRow("mapobj.json", kAllRows, [&](TableRow& row) {
        std::string name;
        if (!row.read("name", name)) return;  // a row without a name is dropped
        auto rec = std::make_unique<MapObjConfig>();
        // The record carries its own key, so code holding only the pointer can still tell which
        // object it is.
        rec->name.assign(name);
        rec->origx = row.getInt("origx");
        rec->origy = row.getInt("origy");
        rec->back = row.getInt("back");
        rec->front = row.getInt("front");
        storeFirst(mapObjs_, name, std::move(rec));
    });
}

void ResourceManager::loadCommonData() {
    // Ties each JSON key to a member of CommonData and its type; a new column needs both the
    // member and an entry here. The table is static, so it is built once.
    static const FieldDesc kCommonFields[] = {
        ZEL_FIELD(FieldDesc::INT, "id", CommonData, id),
        ZEL_FIELD(FieldDesc::TEXT, "desc", CommonData, desc),
        ZEL_FIELD(FieldDesc::INT, "digit", CommonData, digit),
    };
    readDescribedTable<CommonData>("commonNum.json", kAllRows, kCommonFields, KeepRow::First, commons_);
}

void ResourceManager::loadPhysicsData() { loadPhysicsGlobals(); }

void ResourceManager::loadOptionData() { loadOptionGlobals(); }

void ResourceManager::loadShaders() {
    struct Program {
        int id;
        const char* vertex;  // null: the built-in vertex source without model-view-projection
        const char* fragment;
    };
    static const Program kPrograms[] = {{SHADER_BLUR, nullptr, "blur.fsh"},
                                        {SHADER_FLASH, "flash.vsh", "flash.fsh"},
                                        {SHADER_FLASH_NONE, "flash_none.vsh", "flash_none.fsh"},
                                        {SHADER_OUTLINE, "flash_none.vsh", "outline.fsh"},
                                        {SHADER_GRAY, "gray.vsh", "gray.fsh"}};
    // Drops the programs of an earlier load, including those handed in through setShader.
    shaders_.clear();
    eng::Renderer* renderer = eng::Director::instance().getRenderer();
    // Tested once before the loop; without a renderer or a GL context no program is created.
    const bool canBuild = renderer && renderer->hasGLContext();
    auto& files = eng::FileUtils::instance();
    for (const Program& p : kPrograms) {
        // The built-in source always fills the optional, so vertex can be empty only when p.vertex
        // names a file. That is why the error message below may print p.vertex without a null
        // check.
        const auto vertex = p.vertex ? files.readText(p.vertex)
                                     : std::optional<std::string>(eng::GLProgram::positionTextureColorNoMvpVertex());
        const auto fragment = files.readText(p.fragment);
        if (!vertex) ENG_ERROR("shader %d: source %s not found", p.id, p.vertex);
        if (!fragment) ENG_ERROR("shader %d: source %s not found", p.id, p.fragment);
        // Comes after the source checks, so a headless run still logs missing files, and before
        // the skip below, so every id gets its entry even when a source is missing.
        if (!canBuild) {
            shaders_[p.id] = nullptr;  // headless: the id stands, with no program
            continue;
        }
        // The id gets no entry, and getShader returns null for it; the other programs are still
        // built.
        if (!vertex || !fragment) continue;
        eng::GLProgram* program = eng::GLProgram::createWithByteArrays(*vertex, *fragment);
        if (!program) {
            ENG_ERROR("shader %d (%s, %s) failed to build", p.id, p.vertex ? p.vertex : "built-in", p.fragment);
            continue;
        }
        shaders_[p.id] = program;
    }
}

void ResourceManager::loadFontData() {
    // Starting from a default FontConfig means settings not assigned below go back to their
    // defaults on a repeated call.
    font_ = FontConfig{};
    font_.fontFilePath = "Zorv.ttf";
    font_.fontSize = 28;
    font_.glyphs = FontConfig::Glyphs::Dynamic;
    font_.customGlyphs.clear();
    font_.distanceFieldEnabled = true;
    font_.outlineSize = 0;
}

// An id that is absent and one whose text is empty give the same result; langTable() tells them
// apart. Using find keeps a failed lookup from adding an entry.
std::string ResourceManager::getLangData(int id) const {
    auto it = lang_.find(id);
    return it == lang_.end() ? std::string() : it->second;
}

std::string ResourceManager::getPreLoadConfig(int id) const {
    auto it = preLoad_.find(id);
    return it == preLoad_.end() ? std::string() : it->second;
}

const CommonData* ResourceManager::getCommonData(int id) const { return findRecord(commons_, id); }

const MapObjConfig* ResourceManager::getMapObjConfig(const char* name) const {
    // Building a std::string from a null pointer is undefined, so null is answered here.
    if (!name) return nullptr;
    return findRecord(mapObjs_, std::string(name));
}

// Null means either an unknown id, a failed build or a headless entry, so callers must test the
// result. The map keeps its reference; the caller gets a plain pointer.
eng::GLProgram* ResourceManager::getShader(int id) const {
    auto it = shaders_.find(id);
    return it == shaders_.end() ? nullptr : it->second.get();
}

void ResourceManager::setShader(int id, eng::GLProgram* program) {
    // Assignment replaces the program already held under the id, unlike the text tables, where the
    // first entry stays.
    if (program) shaders_[id] = eng::RefPtr<eng::GLProgram>(program);
    else shaders_.erase(id);
}

// ---- Kept operations without callers -------------------------------------------------------

void* ResourceManager::getMobSkeletonData(int) const { return nullptr; }

// An empty part is found at position 0, so the answer is then true.
bool ResourceManager::isSubStr(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void ResourceManager::loadConfigData(const std::string& name, const std::string& text) {
    // A second text under the same name is ignored.
    configTexts_.try_emplace(name, text);
}

void ResourceManager::loadUICfg(const std::string& name, const std::string& text) { uiTexts_.try_emplace(name, text); }

// A document that is not an array leaves title untouched. Names are appended to those already
// there, and elements that are not strings are passed over.
void ResourceManager::makeJsonTitle(const rapidjson::Value& document, JsonDocTitle& title) {
    if (!document.IsArray()) return;
    for (const auto& v : document.GetArray()) {
        // Passing the length keeps a string with an embedded zero character whole.
        if (v.IsString()) title.names.emplace_back(v.GetString(), v.GetStringLength());
    }
    // Counts every element, not only the strings: ["a", 3, "b"] adds two names and sets count to
    // 3.
    title.count = static_cast<int>(document.Size());
}

}  // namespace zel
