#pragma once
// Property lists in their XML form (sheets, particle emitters) read into Values:
// dict -> ValueMap, array -> ValueVector, string/data/date -> text, integer -> int, real -> double.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace eng::plist {

// The top-level dictionary; nullopt with the reason in error when the text is not such a plist.
std::optional<ValueMap> parse(const std::string& xml, std::string* error = nullptr);
std::optional<ValueMap> readAt(const std::string& fullPath, std::string* error = nullptr);

// Sheet geometry strings: "{x,y}", "{w,h}", "{{x,y},{w,h}}"; false when malformed.
bool parseVec2(const std::string& s, Vec2& out);
bool parseSize(const std::string& s, Size& out);
bool parseRect(const std::string& s, Rect& out);

// Typed lookups with a default for a missing key.
const Value* find(const ValueMap& m, const std::string& key);
std::string getString(const ValueMap& m, const std::string& key, const std::string& def = "");
float getFloat(const ValueMap& m, const std::string& key, float def = 0.f);
int getInt(const ValueMap& m, const std::string& key, int def = 0);
bool getBool(const ValueMap& m, const std::string& key, bool def = false);

}  // namespace eng::plist
