/*
 * Turns a compact schema string into a flat list of key rules, then holds each row of a parsed
 * table against that list and appends a problem record for what does not fit. Key patterns are
 * expanded and resolved to slots before the row loop, so the work per row is one bind and a lookup
 * per rule. The output vector is only appended to, so one vector can gather the results of several
 * tables.
 */
#include "resource/TableSchema.h"

#include <string>

#include <rapidjson/document.h>

#include "engine/core/Json.h"
#include "resource/ConfigReader.h"
#include "resource/FieldDesc.h"
#include "resource/TableRow.h"
#include "resource/TextFields.h"

namespace zel {

namespace {

struct KeyRule {
    std::string key;
    char type;
    bool required;
};

// Replaces one marker per level and recurses on the result, so markers multiply: "act#eff@" first
// becomes "act0eff@" to "act3eff@", then 16 keys from "act0eff0" to "act3eff3".
void expand(const std::string& key, char type, bool required, std::vector<KeyRule>& out) {
    for (char marker : {'#', '@', '%'}) {
        const size_t at = key.find(marker);
        if (at == std::string::npos) continue;
        const int first = marker == '%' ? 1 : 0, last = marker == '%' ? 9 : 3;
        for (int i = first; i <= last; ++i) {
            std::string k(key, 0, at);
            k.append(std::to_string(i)).append(key, at + 1, std::string::npos);
            expand(k, type, required, out);
        }
        // The recursive calls have dealt with the remaining markers; going on would also store the
        // key with its marker still in it.
        return;
    }
    out.push_back({key, type, required});
}

std::vector<KeyRule> parseSchema(const char* schema) {
    std::vector<KeyRule> rules;
    for (const auto& entry : splitAll(schema, ' ')) {
        const size_t colon = entry.find(':');
        // Doubled spaces give empty entries, which are skipped. "hp:i!" yields key "hp", type 'i'
        // and required, while "hp:" is dropped because no type follows the colon.
        if (entry.empty() || colon == std::string::npos || colon + 1 >= entry.size()) continue;
        expand(entry.substr(0, colon), entry[colon + 1], entry.back() == '!', rules);
    }
    return rules;
}

bool isBitList(std::string_view text) {
    for (const auto& piece : splitAll(text, ',')) {
        // Empty pieces pass, so "1,,3" is a valid list.
        if (piece.empty()) continue;
        int bit = 0;
        if (!leadingInt(piece, bit) || bit < 0 || bit > 31) return false;
    }
    return true;
}

const char* mismatch(char type, const JValue& v) {
    switch (type) {
    // IsInt wants a whole number within 32 signed bits: 3.0 and 3000000000 both fail here, yet
    // pass as 'f'.
    case 'i': return v.IsInt() ? nullptr : "must be an integer";
    case 'f': return v.IsNumber() ? nullptr : "must be a number";
    case 't': return v.IsString() ? nullptr : "must be a text";
    case 'b':
        if (!v.IsString()) return "must be a text holding a bit list";
        return isBitList(std::string_view(v.GetString(), v.GetStringLength())) ? nullptr
                                                                                 : "must list bit numbers 0 to 31";
    default: return nullptr;
    }
}

// With the keys id and lv a row reads "id 5 lv 2", with id alone just "5". If no key gives any
// text, the row's position counted from 1 is used, so index 2 becomes "#3".
std::string rowName(const JValue& row, const std::vector<std::string>& idKeys, size_t index) {
    std::string name;
    for (const auto& k : idKeys) {
        const JValue* v = eng::json::member(row, k.c_str());
        std::string part;
        if (v && v->IsInt()) part = std::to_string(v->GetInt());
        else if (v && v->IsString()) part.assign(v->GetString(), v->GetStringLength());
        else continue;
        if (!name.empty()) name.push_back(' ');
        if (idKeys.size() > 1) name.append(k).push_back(' ');
        name.append(part);
    }
    if (name.empty()) name.append("#").append(std::to_string(index + 1));
    return name;
}

}  // namespace

void checkTableSchema(const char* file, const char* schema, const char* idKeys, std::vector<AssetProblem>& out) {
    rapidjson::Document doc;
    const std::string path = std::string("data/") + file;
    if (!parseTable(file, doc)) {
        out.push_back({path, "", "", "missing, unparsable or not an array"});
        return;
    }
    const std::vector<KeyRule> rules = parseSchema(schema);
    const std::vector<std::string> ids = splitDropLast(idKeys, ',');
    TableRow index;
    std::vector<int> slots;
    // slots runs parallel to rules, so the same k picks a rule and its slot for each row bound
    // below.
    for (const auto& rule : rules) slots.push_back(index.slot(rule.key));
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        const JValue& row = doc[i];
        if (!row.IsObject()) {
            out.push_back({path, rowName(row, ids, i), "", "row is not an object"});
            continue;
        }
        index.bind(row);
        for (size_t k = 0; k < rules.size(); ++k) {
            const KeyRule& rule = rules[k];
            const JValue* v = index.member(slots[k]);
            if (!v) {
                if (rule.required) out.push_back({path, rowName(row, ids, i), rule.key, "missing"});
                continue;
            }
            if (const char* why = mismatch(rule.type, *v)) out.push_back({path, rowName(row, ids, i), rule.key, why});
        }
    }
}

}  // namespace zel
