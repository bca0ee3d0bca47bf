#include "engine/core/Json.h"

#include <cfloat>
#include <cmath>

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace eng::json {

namespace {

// Builds the document from the parser's events, refusing nesting deeper than the limit as it
// opens: the parser recurses once per level, so a deep text stops before it exhausts the stack.
class DepthLimited {
public:
    DepthLimited(rapidjson::Document& doc, int limit) : doc_(doc), left_(limit) {}
    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned i) { return doc_.Uint(i); }
    bool Int64(int64_t i) { return doc_.Int64(i); }
    bool Uint64(uint64_t i) { return doc_.Uint64(i); }
    bool Double(double d) { return doc_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    bool StartObject() { return --left_ >= 0 && doc_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { return ++left_, doc_.EndObject(n); }
    bool StartArray() { return --left_ >= 0 && doc_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return ++left_, doc_.EndArray(n); }

private:
    rapidjson::Document& doc_;
    int left_;  // levels that may still open
};

template <unsigned flags, class Stream>
bool parseLimited(Stream& is, rapidjson::Document& doc) {
    bool ok = false;
    auto generate = [&](rapidjson::Document& handler) {
        DepthLimited limited(handler, kMaxDepth);
        rapidjson::Reader reader;
        ok = !reader.Parse<flags>(is, limited).IsError();
        return ok;
    };
    doc.Populate(generate);
    if (!ok) doc.SetNull();
    return ok;
}

}  // namespace

bool parse(const std::string& text, rapidjson::Document& doc) {
    // The parser, the writer and every reader walk nesting by recursion: a deeply nested
    // text would exhaust the stack. An embedded NUL reads as the end of the text.
    rapidjson::MemoryStream ms(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> is(ms);
    return parseLimited<rapidjson::kParseDefaultFlags>(is, doc);
}

bool parseInPlace(std::string& text, rapidjson::Document& doc) {
    rapidjson::InsituStringStream is(text.data());
    return parseLimited<rapidjson::kParseInsituFlag>(is, doc);
}

const JValue* member(const JValue& obj, const char* key) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

float toFloat(double d) { return d > FLT_MAX ? FLT_MAX : d < -FLT_MAX ? -FLT_MAX : static_cast<float>(d); }

const JValue* arrayMember(const JValue& obj, const char* key) {
    const JValue* v = member(obj, key);
    return v && v->IsArray() ? v : nullptr;
}

const JValue* objectMember(const JValue& obj, const char* key) {
    const JValue* v = member(obj, key);
    return v && v->IsObject() ? v : nullptr;
}

namespace {
// Sets out from the value when `is` accepts it; absent, null or mistyped values leave out alone.
template <class T, class Is, class Get>
bool readAs(const JValue* v, T& out, Is is, Get get) {
    if (!v || !(v->*is)()) return false;
    out = static_cast<T>((v->*get)());
    return true;
}
}  // namespace

bool read(const JValue* v, int& out) { return readAs(v, out, &JValue::IsInt, &JValue::GetInt); }
bool read(const JValue* v, int64_t& out) { return readAs(v, out, &JValue::IsInt64, &JValue::GetInt64); }
bool read(const JValue* v, unsigned& out) { return readAs(v, out, &JValue::IsUint, &JValue::GetUint); }
bool read(const JValue* v, float& out) {
    double d = 0;
    if (!readAs(v, d, &JValue::IsNumber, &JValue::GetDouble)) return false;
    out = toFloat(d);
    return true;
}
bool read(const JValue* v, double& out) { return readAs(v, out, &JValue::IsNumber, &JValue::GetDouble); }
bool read(const JValue* v, bool& out) { return readAs(v, out, &JValue::IsBool, &JValue::GetBool); }
bool read(const JValue* v, std::string& out) {
    if (!v || !v->IsString()) return false;
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool read(const JValue& o, const char* k, int& out) { return read(member(o, k), out); }
bool read(const JValue& o, const char* k, int64_t& out) { return read(member(o, k), out); }
bool read(const JValue& o, const char* k, unsigned& out) { return read(member(o, k), out); }
bool read(const JValue& o, const char* k, float& out) { return read(member(o, k), out); }
bool read(const JValue& o, const char* k, double& out) { return read(member(o, k), out); }
bool read(const JValue& o, const char* k, bool& out) { return read(member(o, k), out); }
bool read(const JValue& o, const char* k, std::string& out) { return read(member(o, k), out); }

namespace {
// rapidjson's writer stops at a non-finite number and leaves a cut text (the save store would
// store it). JSON cannot hold one: it is written as null, which reads back as absent.
class FiniteWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
public:
    using Writer::Writer;
    bool Double(double d) { return std::isfinite(d) ? Writer::Double(d) : Writer::Null(); }
};
}  // namespace

std::string write(const JValue& v) {
    rapidjson::StringBuffer buf;
    FiniteWriter w(buf);
    v.Accept(w);
    return std::string(buf.GetString(), buf.GetSize());
}

}  // namespace eng::json
