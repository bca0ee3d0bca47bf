// The save store's load of one stored document: the first byte picks the key, the rest is the
// text stored under it. The store loads it (completing it from the defaults, or keeping an
// unreadable text aside and starting that key from the defaults), flushes, and loads again.
// An unreadable text must survive byte for byte under its kept name.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataCenter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "resource/ResourceManager.h"

namespace {

using zel::DataCenter;

std::vector<std::string> documentKeys() {
    std::vector<std::string> keys = {
        DataCenter::G_BASE,    DataCenter::G_STORE,   DataCenter::G_BAG,         DataCenter::G_ACHIEVE,
        DataCenter::G_QUEST,   DataCenter::G_KINGROAD, DataCenter::G_ARENA,      DataCenter::G_ENDLESS,
        DataCenter::G_QUETIME, DataCenter::G_GUIDE,   DataCenter::G_PLOT,        DataCenter::G_GIFT,
        DataCenter::G_SCENEFIRSTENTER, DataCenter::G_SPECIAL, DataCenter::G_PET, DataCenter::G_LEVELRECORD};
    for (int hero = 0; hero < 3; ++hero)
        for (const char* suffix : {DataCenter::BASE, DataCenter::SKILL, DataCenter::EQUIP})
            keys.push_back(DataCenter::getJobPreById(hero) + suffix);
    return keys;
}

std::string gDbPath;

bool parsesAsObject(const std::string& text) {
    rapidjson::Document doc;
    return eng::json::parse(text, doc) && doc.IsObject();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    const fuzz::TempRoot& root = fuzz::useTempRoot();
    auto& fu = eng::FileUtils::instance();
    fu.setRoot(ZEL_TEST_FIXTURES "/save");
    fu.setSearchPaths({});
    fu.setWritableDir(root.dir() + "/save/");
    gDbPath = fu.writableDir() + DataCenter::DB_NAME + ".db";
    auto& rm = zel::ResourceManager::instance();
    rm.loadItemData();
    rm.loadArenaData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> keys = documentKeys();
    if (size < 1) return 0;
    const std::string& key = keys[data[0] % keys.size()];
    const std::string text = fuzz::text(data + 1, size - 1);

    auto& dc = DataCenter::instance();
    dc.reset();
    std::error_code ec;
    std::filesystem::remove(gDbPath, ec);
    {
        eng::KeyValueStore kv;
        if (!kv.open(gDbPath) || !kv.set(key, text)) std::abort();
    }
    dc.initDB();
    dc.flush(true);
    if (!parsesAsObject(text)) {
        // The unreadable text (an empty one too) is kept, unchanged, under "<key>.bad.<seconds>".
        bool kept = false;
        for (const std::string& k : dc.store().keys())
            if (k.rfind(key + ".bad.", 0) == 0 && dc.getDB(k) == text) kept = true;
        if (!kept) std::abort();
    }
    // What the store wrote reads back as documents.
    dc.reset();
    dc.initDB();
    for (const std::string& k : keys)
        if (!dc.getCacheDoc(k) || !parsesAsObject(dc.getDBJsonStr(k))) std::abort();
    dc.reset();
    return 0;
}
