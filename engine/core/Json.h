#pragma once
// Typed reads of JSON members. A member that is absent, null or of another type
// counts as absent: the read gives the default and never asserts.
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace eng::json {

using JValue = rapidjson::Value;

// Deepest nesting of arrays and objects that parse accepts.
inline constexpr int kMaxDepth = 256;

// Parses text into doc; false (and doc left null) when it does not parse or nests deeper
// than kMaxDepth.
bool parse(const std::string& text, rapidjson::Document& doc);
// The same, parsing in place: doc's strings point into text, which must outlive doc.
bool parseInPlace(std::string& text, rapidjson::Document& doc);

// The member of an object, or null when obj is no object or the member is absent or null.
const JValue* member(const JValue& obj, const char* key);
// The member when it holds an array (an object), else null.
const JValue* arrayMember(const JValue& obj, const char* key);
const JValue* objectMember(const JValue& obj, const char* key);

// Each returns true and sets out only when the member holds the right type.
// Integers accept only integral JSON numbers; floats accept any number.
bool read(const JValue& obj, const char* key, int& out);
bool read(const JValue& obj, const char* key, int64_t& out);
bool read(const JValue& obj, const char* key, unsigned& out);
bool read(const JValue& obj, const char* key, float& out);
bool read(const JValue& obj, const char* key, double& out);
bool read(const JValue& obj, const char* key, bool& out);
bool read(const JValue& obj, const char* key, std::string& out);

// The same rules for a value already found (null: absent).
bool read(const JValue* v, int& out);
bool read(const JValue* v, int64_t& out);
bool read(const JValue* v, unsigned& out);
bool read(const JValue* v, float& out);
bool read(const JValue* v, double& out);
bool read(const JValue* v, bool& out);
bool read(const JValue* v, std::string& out);

template <class T>
T get(const JValue& obj, const char* key, T def = T{}) {
    T v;
    return read(obj, key, v) ? v : def;
}
inline int getInt(const JValue& o, const char* k, int def = 0) { return get<int>(o, k, def); }
inline float getFloat(const JValue& o, const char* k, float def = 0) { return get<float>(o, k, def); }
inline double getDouble(const JValue& o, const char* k, double def = 0) { return get<double>(o, k, def); }
inline bool getBool(const JValue& o, const char* k, bool def = false) { return get<bool>(o, k, def); }
inline std::string getString(const JValue& o, const char* k, std::string def = {}) { return get<std::string>(o, k, std::move(def)); }

// A JSON number narrowed to single precision; beyond its range (where the plain narrowing is
// undefined) the value is held at the bounds.
float toFloat(double d);

// Compact JSON text of a value; a non-finite number (a text like 1e309 parses to one) is
// written as null.
std::string write(const JValue& v);

}  // namespace eng::json
