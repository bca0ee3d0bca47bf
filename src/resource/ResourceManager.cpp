#include "resource/ResourceManager.h"

#include <new>

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/media/GLProgram.h"
#include "resource/ConfigReader.h"
#include "resource/FieldDesc.h"
#include "resource/TuningGlobals.h"

namespace zel {

const char* const ResourceManager::DATA_ID = "id";
const char* const ResourceManager::DATA_NULL = "null";

ResourceManager& ResourceManager::instance() {
    static ResourceManager manager;
    return manager;
}

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

void ResourceManager::reset() {
    // Rebuilt in place: every table, whoever declared it, starts empty; the address stays.
    this->~ResourceManager();
    new (this) ResourceManager();
    resetTuningGlobals();
}

std::string ResourceManager::getConfigData(const std::string& name) const {
    return eng::FileUtils::instance().readText(name).value_or(std::string());
}

// ---- Small tables --------------------------------------------------------------------------

namespace {

// An {"id", text} row: "id" absent counts as 0; a row without the text is skipped.
void readIdTextTable(const char* file, size_t cap, const char* textKey, std::map<int, std::string>& out) {
    forEachRow(file, cap, [&](TableRow& row) {
        std::string text;
        if (!row.read(textKey, text)) {
            ENG_ERROR("config %s: row id %d without text \"%s\" skipped", file, row.getInt("id"),
                      textKey);
            return;
        }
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
        rec->name.assign(name);
        rec->origx = row.getInt("origx");
        rec->origy = row.getInt("origy");
        rec->back = row.getInt("back");
        rec->front = row.getInt("front");
        storeFirst(mapObjs_, name, std::move(rec));
    });
}

void ResourceManager::loadCommonData() {
    static const FieldDesc kCommonFields[] = {
        ZEL_FIELD(FieldDesc::INT, "id", CommonData, id),
        ZEL_FIELD(FieldDesc::TEXT, "desc", CommonData, desc),
        ZEL_FIELD(FieldDesc::INT, "digit", CommonData, digit),
    };
    TableRow row;
    const FieldSlots fields(row, kCommonFields);
    forEachRow("commonNum.json", kAllRows, row, [&](const TableRow& r) {
        auto rec = std::make_unique<CommonData>();
        fields.fill(recordBytes(*rec), r);
        const int id = rec->id;
        storeFirst(commons_, id, std::move(rec));
    });
}

void ResourceManager::loadPhysicsData() { loadPhysicsGlobals(); }

void ResourceManager::loadOptionData() { loadOptionGlobals(); }

void ResourceManager::loadShaders() {
    // No GL context exists headless: a program is never built, so none is stored and
    // every id yields null. The sources are still located so a missing one is reported.
    static const char* const kSources[] = {"blur.fsh",       "flash.vsh",     "flash.fsh",  "flash_none.vsh",
                                           "flash_none.fsh", "outline.fsh",   "gray.vsh",   "gray.fsh"};
    for (const char* src : kSources) {
        if (!eng::FileUtils::instance().exists(src)) ENG_ERROR("shader source %s not found", src);
    }
    shaders_.clear();
}

void ResourceManager::loadFontData() {
    font_ = FontConfig{};
    font_.fontFilePath = "Zorv.ttf";
    font_.fontSize = 28;
    font_.glyphs = FontConfig::Glyphs::Dynamic;
    font_.customGlyphs.clear();
    font_.distanceFieldEnabled = true;
    font_.outlineSize = 0;
}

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
    if (!name) return nullptr;
    return findRecord(mapObjs_, std::string(name));
}

eng::GLProgram* ResourceManager::getShader(int id) const {
    auto it = shaders_.find(id);
    return it == shaders_.end() ? nullptr : it->second.get();
}

void ResourceManager::setShader(int id, eng::GLProgram* program) {
    if (program) shaders_[id] = eng::RefPtr<eng::GLProgram>(program);
    else shaders_.erase(id);
}

// ---- Kept operations without callers -------------------------------------------------------

void* ResourceManager::getMobSkeletonData(int) const { return nullptr; }

bool ResourceManager::isSubStr(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void ResourceManager::loadConfigData(const std::string& name, const std::string& text) {
    configTexts_.try_emplace(name, text);
}

void ResourceManager::loadUICfg(const std::string& name, const std::string& text) { uiTexts_.try_emplace(name, text); }

void ResourceManager::makeJsonTitle(const rapidjson::Value& document, JsonDocTitle& title) {
    if (!document.IsArray()) return;
    for (const auto& v : document.GetArray()) {
        if (v.IsString()) title.names.emplace_back(v.GetString(), v.GetStringLength());
    }
    title.count = static_cast<int>(document.Size());
}

}  // namespace zel
