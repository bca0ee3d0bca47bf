// eng::json: parse, every typed read of every member, and the written text parses back.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Json.h"

namespace {

// Parses the input, reads object members under seven types, so a typed read also meets values of
// another type, then writes the document and parses that text again.
void readAll(const eng::json::JValue& obj, int depth) {
    if (!obj.IsObject()) return;
    for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        int i = 0;
        int64_t l = 0;
        unsigned u = 0;
        float f = 0;
        double d = 0;
        bool b = false;
        std::string s;
        eng::json::read(obj, key.c_str(), i);
        eng::json::read(obj, key.c_str(), l);
        eng::json::read(obj, key.c_str(), u);
        eng::json::read(obj, key.c_str(), f);
        eng::json::read(obj, key.c_str(), d);
        eng::json::read(obj, key.c_str(), b);
        eng::json::read(obj, key.c_str(), s);
        // The depth limit bounds the recursion on deeply nested input; arrays inside an object are
        // not entered, since readAll returns on a non-object.
        if (depth < 8) readAll(it->value, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rapidjson::Document doc;
    if (!eng::json::parse(fuzz::text(data, size), doc)) return 0;
    readAll(doc, 0);
    // readAll skips an array root, so its rows are read one by one, starting at depth 1.
    if (doc.IsArray()) {
        for (const auto& row : doc.GetArray()) readAll(row, 1);
    }
    // What the save store writes must read back.
    rapidjson::Document again;
    // Aborting turns a failed round trip into a reported crash.
    if (!eng::json::parse(eng::json::write(doc), again)) std::abort();
    return 0;
}
