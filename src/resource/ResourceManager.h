#pragma once
// The configuration database: every configuration table read once at start-up, looked up
// by key afterwards. Records are owned here and handed out as plain pointers that stay
// valid for the whole run; a lookup of an absent key gives null (language and preload
// texts: the empty text).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "resource/SmallTables.h"

namespace eng { class GLProgram; }

namespace zel {

class ResourceManager {
public:
    static ResourceManager& instance();
    // Empties every table and restores the tuning globals' built-in values (tests start fresh).
    void reset();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    static const char* const DATA_ID;    // "id"
    static const char* const DATA_NULL;  // "null"

    // The whole text of a file found through the search paths; "" when there is none.
    std::string getConfigData(const std::string& name) const;

    // ---- Small tables, tuning globals, shaders, font -------------------------------------
    void loadPreLoadConfig();
    void loadLangData();
    void loadMapObjConfig();
    void loadCommonData();
    void loadPhysicsData();
    void loadOptionData();
    void loadShaders();
    void loadFontData();

    std::string getLangData(int id) const;
    std::string getPreLoadConfig(int id) const;
    const CommonData* getCommonData(int id) const;
    const MapObjConfig* getMapObjConfig(const char* name) const;
    eng::GLProgram* getShader(int id) const;
    FontConfig getFontConfig() const { return font_; }

    size_t langCount() const { return lang_.size(); }
    size_t preLoadCount() const { return preLoad_.size(); }
    size_t mapObjCount() const { return mapObjs_.size(); }
    size_t commonCount() const { return commons_.size(); }
    const std::map<int, std::string>& langTable() const { return lang_; }
    const std::map<int, std::unique_ptr<CommonData>>& commonTable() const { return commons_; }

    // Kept operations without callers.
    void* getMobSkeletonData(int id) const;
    static bool isSubStr(const std::string& text, const std::string& part);
    std::string getUICfg(const std::string& name) const { return getConfigData(name); }
    void loadConfigData(const std::string& name, const std::string& text);
    void loadUICfg(const std::string& name, const std::string& text);
    static void makeJsonTitle(const rapidjson::Value& document, JsonDocTitle& title);

private:
    ResourceManager() = default;
    ~ResourceManager() = default;

    std::map<int, std::string> lang_;
    std::map<int, std::string> preLoad_;
    std::unordered_map<std::string, std::unique_ptr<MapObjConfig>> mapObjs_;
    std::map<int, std::unique_ptr<CommonData>> commons_;
    // Built programs by id; headless (no GL context) nothing is built, so every id is null.
    std::unordered_map<int, eng::GLProgram*> shaders_;
    FontConfig font_;
    std::map<std::string, std::string> configTexts_;
    std::map<std::string, std::string> uiTexts_;

    // ---- Level tables ---------------------------------------------------------------------

    // ---- Combat tables --------------------------------------------------------------------

    // Item, growth and meta tables
};

}  // namespace zel
