#include "engine/core/Json.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cfloat>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace eng::json {

namespace {
// True when arrays and objects nest deeper than limit (brackets inside strings do not count).
bool nestsDeeper(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    // One character that opens or closes a level or a string, or escapes inside one. True
    // when the next character is to be skipped (escaped).
    auto mark = [&](char c) {
        if (inString) {
            if (c == '\\') return true;
            if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
        return false;
    };
    const size_t n = text.size();
    size_t i = 0;
#ifdef __SSE2__
    // Sixteen characters at a time: only the marks among them are looked at.
    const __m128i marks[] = {_mm_set1_epi8('['), _mm_set1_epi8('{'), _mm_set1_epi8(']'),
                             _mm_set1_epi8('}'), _mm_set1_epi8('"'), _mm_set1_epi8('\\')};
    while (n - i >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        __m128i hit = _mm_cmpeq_epi8(block, marks[0]);
        for (const __m128i& m : marks) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, m));
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        size_t next = i + 16;
        while (bits) {
            const unsigned at = static_cast<unsigned>(__builtin_ctz(bits));
            bits &= bits - 1;
            if (mark(text[i + at])) {
                if (at == 15) next = i + 17;
                else bits &= ~(1u << (at + 1));
            }
            if (depth > limit) return true;
        }
        i = next;
    }
#endif
    for (; i < n; ++i) {
        if (mark(text[i])) ++i;
        if (depth > limit) return true;
    }
    return false;
}

}  // namespace

bool parse(const std::string& text, rapidjson::Document& doc) {
    // The parser, the writer and every reader walk nesting by recursion: a deeply nested
    // text would exhaust the stack.
    if (nestsDeeper(text, kMaxDepth)) {
        doc.SetNull();
        return false;
    }
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        doc.SetNull();
        return false;
    }
    return true;
}

bool parseInPlace(std::string& text, rapidjson::Document& doc) {
    if (nestsDeeper(text, kMaxDepth)) {
        doc.SetNull();
        return false;
    }
    // The text ends at its first NUL, as the length-bounded parse reads one as the end too.
    doc.ParseInsitu(text.data());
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
