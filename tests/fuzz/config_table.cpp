// The configuration tables: the first byte picks a table, the rest is its file, read by that
// table's own loader through the search paths as at launch.
#include <iterator>
#include <vector>

#include "FuzzSupport.h"
#include "app/AppDelegate.h"
#include "resource/ConfigTables.h"
#include "resource/ResourceManager.h"

namespace {

// The steps that read a file of their own.
const std::vector<zel::ConfigTable>& tables() {
    static const std::vector<zel::ConfigTable> list = [] {
        std::vector<zel::ConfigTable> out;
        for (const auto& t : zel::configTables())
            if (t.file && t.load) out.push_back(t);
        return out;
    }();
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    // The game's own search paths below the content root ("data" among them).
    fuzz::useTempRoot({std::begin(zel::AppDelegate::SEARCH_PATHS), std::end(zel::AppDelegate::SEARCH_PATHS)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const zel::ConfigTable& table = tables()[data[0] % tables().size()];
    const std::string name = std::string("data/") + table.file;
    const fuzz::TempRoot& root = fuzz::tempRoot();
    root.write(name, fuzz::text(data + 1, size - 1));
    auto& rm = zel::ResourceManager::instance();
    rm.reset();
    table.load(rm);
    if (table.rows) table.rows(rm);
    rm.reset();
    return 0;
}
