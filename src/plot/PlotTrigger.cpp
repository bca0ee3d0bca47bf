/*
 * Looks up the row for a condition and starts its chapter without delay or callback; when no row
 * matches, only the check counters change.
 */
#include "plot/PlotTrigger.h"

#include "plot/PlotManager.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"

namespace zel {

void PlotTrigger::checkTrigger(int type, int value) {
    lastKind = type;
    lastId = value;
    ++checks;
    if (const PlotTriggerData* row = ResourceManager::instance().getPlotTrigger(type, value))
        PlotManager::instance().startChapter(row->chapterId, row->isloop == 0, 0.f, nullptr);
}

}  // namespace zel
