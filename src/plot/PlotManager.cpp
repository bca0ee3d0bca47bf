#include "plot/PlotManager.h"

#include "data/DataCenter.h"
#include "engine/core/Json.h"

namespace zel {

PlotManager& PlotManager::instance() {
    static PlotManager manager;
    return manager;
}

bool PlotManager::isPloted(int chapterId) const {
    if (played.count(chapterId)) return true;
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_PLOT);
    const auto* records = doc && doc->IsObject() ? eng::json::arrayMember(*doc, "plotRecords") : nullptr;
    if (!records) return false;
    for (const auto& r : records->GetArray()) {
        if (r.IsObject() && eng::json::getInt(r, "id", -1) == chapterId) return eng::json::getInt(r, "value") > 0;
    }
    return false;
}

void PlotManager::startPlot(int chapter, bool /*persisted*/, float /*delay*/, std::function<void()> onEnd) {
    if (isPloted(chapter)) return;
    played.insert(chapter);
    started.push_back(chapter);
    if (onEnd) onEnd();
}

}  // namespace zel
