#include "plot/PlotManager.h"

#include "data/DataCenter.h"
#include "engine/core/Json.h"

namespace zel {

bool PlotManager::isPloted(int chapterId) {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_PLOT);
    const auto* records = doc && doc->IsObject() ? eng::json::arrayMember(*doc, "plotRecords") : nullptr;
    if (!records) return false;
    for (const auto& r : records->GetArray()) {
        if (r.IsObject() && eng::json::getInt(r, "id", -1) == chapterId) return eng::json::getInt(r, "value") > 0;
    }
    return false;
}

}  // namespace zel
