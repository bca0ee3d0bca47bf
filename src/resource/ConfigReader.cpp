/*
 * Reads a table file and parses it through one helper for both overloads, which differ only in
 * whose buffer backs the strings of doc. On failure the helper logs one line, leaves doc an empty
 * array and returns false.
 */
#include "resource/ConfigReader.h"

#include "engine/core/Log.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {

bool readTable(const char* file, rapidjson::Document& doc, std::string* inPlace) {
    std::string text = ResourceManager::instance().getConfigData(file);
    if (text.empty()) {
        ENG_ERROR("config %s: missing or empty file, table left empty", file);
    } else if (!(inPlace ? eng::json::parseInPlace(*inPlace = std::move(text), doc) : eng::json::parse(text, doc))) {
        ENG_ERROR("config %s: does not parse, table left empty", file);
    } else if (!doc.IsArray()) {
        ENG_ERROR("config %s: top level is not an array, table left empty", file);
    } else {
        return true;
    }
    // Replaces whatever a failed parse or a non-array root left in doc.
    doc.SetArray();
    return false;
}

}  // namespace

bool parseTable(const char* file, rapidjson::Document& doc) { return readTable(file, doc, nullptr); }

bool parseTable(const char* file, rapidjson::Document& doc, std::string& text) { return readTable(file, doc, &text); }

void reportSkippedRow(const char* file, size_t index, const char* why) {
    ENG_ERROR("config %s: row %zu skipped: %s", file, index, why);
}

}  // namespace zel
