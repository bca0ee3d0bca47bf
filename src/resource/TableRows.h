#pragma once
// TEMPORARY: row iteration until the reader core lands.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace zel::rows {

using JValue = eng::json::JValue;

// Calls fn for each object row of a JSON array text, at most cap elements
// (cap < 0: all). Missing or unparsable text: no rows.
inline void forEach(const std::string& text, const char* file, int cap, const std::function<void(const JValue&)>& fn) {
    rapidjson::Document doc;
    if (!eng::json::parse(text, doc)) return;
    if (!doc.IsArray()) {
        ENG_ERROR("%s: the document is not an array", file);
        return;
    }
    int n = 0;
    for (const auto& row : doc.GetArray()) {
        if (cap >= 0 && n >= cap) break;
        ++n;
        if (!row.IsObject()) {
            ENG_ERROR("%s: row %d is not an object", file, n - 1);
            continue;
        }
        fn(row);
    }
}

inline void readText(const JValue& row, const char* key, std::optional<std::string>& out) {
    std::string s;
    if (eng::json::read(row, key, s)) out = std::move(s);
}

}  // namespace zel::rows
