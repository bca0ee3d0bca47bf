#include "plot/PlotManager.h"

namespace zel {

PlotManager& PlotManager::instance() {
    static PlotManager manager;
    return manager;
}

void PlotManager::startPlot(int chapter, bool /*persisted*/, float /*delay*/, std::function<void()> onEnd) {
    if (isPloted(chapter)) return;
    played.insert(chapter);
    started.push_back(chapter);
    if (onEnd) onEnd();
}

}  // namespace zel
