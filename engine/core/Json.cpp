#include "engine/core/Json.h"

#include <cfloat>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace eng::json {

bool parse(const std::string& text, rapidjson::Document& doc) {
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        doc.SetNull();
        return false;
    }
    return true;
}

const JValue* member(const JValue& obj, const char* key) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

bool read(const JValue& obj, const char* key, int& out) {
    const JValue* v = member(obj, key);
    if (!v || !v->IsInt()) return false;
    out = v->GetInt();
    return true;
}
bool read(const JValue& obj, const char* key, int64_t& out) {
    const JValue* v = member(obj, key);
    if (!v || !v->IsInt64()) return false;
    out = v->GetInt64();
    return true;
}
bool read(const JValue& obj, const char* key, unsigned& out) {
    const JValue* v = member(obj, key);
    if (!v || !v->IsUint()) return false;
    out = v->GetUint();
    return true;
}
bool read(const JValue& obj, const char* key, float& out) {
    const JValue* v = member(obj, key);
    if (!v || !v->IsNumber()) return false;
    const double d = v->GetDouble();
    // Beyond single precision's range the narrowing is undefined: hold the value at the bounds.
    out = d > FLT_MAX ? FLT_MAX : d < -FLT_MAX ? -FLT_MAX : static_cast<float>(d);
    return true;
}
bool read(const JValue& obj, const char* key, double& out) {
    const JValue* v = member(obj, key);
    if (!v || !v->IsNumber()) return false;
    out = v->GetDouble();
    return true;
}
bool read(const JValue& obj, const char* key, bool& out) {
    const JValue* v = member(obj, key);
    if (!v || !v->IsBool()) return false;
    out = v->GetBool();
    return true;
}
bool read(const JValue& obj, const char* key, std::string& out) {
    const JValue* v = member(obj, key);
    if (!v || !v->IsString()) return false;
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

std::string write(const JValue& v) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    v.Accept(w);
    return std::string(buf.GetString(), buf.GetSize());
}

}  // namespace eng::json
