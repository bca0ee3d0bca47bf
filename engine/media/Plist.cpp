/*
 * Turns property list XML into engine values and reads typed data back out of them. readAt() loads
 * a file and hands its text to parse(), which finds the top-level dict and lets readNode() build
 * the tree recursively. Failures travel back as a false or empty result plus a message. The
 * remaining functions work on the finished result: brace strings become vectors, sizes and
 * rectangles, and map lookups fall back to a default.
 */
#include "engine/media/Plist.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/FileUtils.h"

namespace eng::plist {

namespace {

bool readNode(const pugi::xml_node& n, Value& out, std::string& error, int depth) {
    // Bounds the recursion, so that deeply nested input ends in an error and not in an exhausted
    // stack. The top-level dict is depth 0.
    if (depth > 64) {
        error = "nesting too deep";
        return false;
    }
    const std::string tag = n.name();
    if (tag == "dict") {
        ValueMap m;
        // Keys and values are siblings that alternate, so each pass consumes a pair. Comments and
        // other non-element nodes between them are skipped.
        for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
            if (k.type() != pugi::node_element) continue;
            if (std::strcmp(k.name(), "key") != 0) {
                error = std::string("expected <key>, found <") + k.name() + ">";
                return false;
            }
            pugi::xml_node v = k.next_sibling();
            while (v && v.type() != pugi::node_element) v = v.next_sibling();
            if (!v) {
                error = std::string("key \"") + k.text().get() + "\" has no value";
                return false;
            }
            Value val;
            if (!readNode(v, val, error, depth + 1)) return false;
            // When a key is repeated, the last value wins.
            m[k.text().get()] = std::move(val);
            // Steps onto the value, so that the loop's own advance lands on the next key.
            k = v;
        }
        out = Value(std::move(m));
    } else if (tag == "array") {
        ValueVector vec;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            Value val;
            if (!readNode(c, val, error, depth + 1)) return false;
            vec.push_back(std::move(val));
        }
        out = Value(std::move(vec));
    } else if (tag == "string" || tag == "data" || tag == "date") {
        // Data stays as its encoded text; decoding it is up to the caller.
        out = Value(std::string(n.text().get()));
    } else if (tag == "integer") {
        // Parsing stops at the first character that does not fit, so "12px" gives 12 and text
        // without a number gives 0, with no error.
        out = Value(int(std::strtol(n.text().get(), nullptr, 10)));
    } else if (tag == "real") {
        out = Value(std::strtod(n.text().get(), nullptr));
    } else if (tag == "true") {
        out = Value(true);
    } else if (tag == "false") {
        out = Value(false);
    } else {
        error = "unknown element <" + tag + ">";
        return false;
    }
    return true;
}

// Numbers of a brace string in order: "{{1,2},{3,4}}" -> 1 2 3 4.
bool numbers(const std::string& s, size_t count, std::vector<float>& out) {
    out.clear();
    const char* p = s.c_str();
    while (*p) {
        // Braces and commas count only as separators and their nesting is not checked: "1,2" reads
        // the same as "{1,2}".
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // No progress means the text here is not a number. Failing also keeps the loop from
        // running forever.
        if (end == p) return false;
        out.push_back(v);
        p = end;
    }
    return out.size() == count;
}

}  // namespace

std::optional<ValueMap> parse(const std::string& xml, std::string* error) {
    std::string why;
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        why = std::string("XML error: ") + r.description();
    } else {
        pugi::xml_node root = doc.child("plist");
        // A bare dict without the enclosing plist element is accepted too.
        pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
        Value v;
        if (!dict) why = "no top-level <dict>";
        else if (readNode(dict, v, why, 0)) return v.asMap();
    }
    // The caller's string is written only on failure, and may be null.
    if (error) *error = why;
    return std::nullopt;
}

std::optional<ValueMap> readAt(const std::string& fullPath, std::string* error) {
    auto text = FileUtils::readTextAt(fullPath);
    if (!text) {
        if (error) *error = "cannot read " + fullPath;
        return std::nullopt;
    }
    return parse(*text, error);
}

bool parseVec2(const std::string& s, Vec2& out) {
    std::vector<float> n;
    // On failure `out` keeps its old value, as in the two parsers below.
    if (!numbers(s, 2, n)) return false;
    out = {n[0], n[1]};
    return true;
}

bool parseSize(const std::string& s, Size& out) {
    std::vector<float> n;
    if (!numbers(s, 2, n)) return false;
    out = {n[0], n[1]};
    return true;
}

bool parseRect(const std::string& s, Rect& out) {
    std::vector<float> n;
    if (!numbers(s, 4, n)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

const Value* find(const ValueMap& m, const std::string& key) {
    auto it = m.find(key);
    // The pointer leads into the map itself, so it is good only while that entry exists.
    return it == m.end() ? nullptr : &it->second;
}

std::string getString(const ValueMap& m, const std::string& key, const std::string& def) {
    const Value* v = find(m, key);
    // The default covers a missing key only; a value of another type goes through the conversion
    // of Value. The getters below follow the same rule.
    return v ? v->asString() : def;
}
float getFloat(const ValueMap& m, const std::string& key, float def) {
    const Value* v = find(m, key);
    return v ? v->asFloat() : def;
}
int getInt(const ValueMap& m, const std::string& key, int def) {
    const Value* v = find(m, key);
    return v ? v->asInt() : def;
}
bool getBool(const ValueMap& m, const std::string& key, bool def) {
    const Value* v = find(m, key);
    return v ? v->asBool() : def;
}

}  // namespace eng::plist
