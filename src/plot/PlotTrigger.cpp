#include "plot/PlotTrigger.h"

#include "plot/PlotManager.h"
#include "resource/ResourceManager.h"

namespace zel {

void PlotTrigger::checkTrigger(TriggerType type, int value) {
    if (const PlotTriggerData* row = ResourceManager::instance().getPlotTrigger(type, value))
        PlotManager::instance().startChapter(row->chapterId, row->isloop == 0, 0.f, nullptr);
}

}  // namespace zel
