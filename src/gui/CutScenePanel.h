#pragma once
// The cut-scene dialogue panel hosted by a dialogue overlay. Its typewriter lines, portraits
// and skip arrow come with the cut scenes; until then it keeps the line it was given and a
// skip closes it at once through its close callback.
#include <functional>

#include "engine/scene/Node.h"

namespace zel {

struct CutSceneData;

class CutScenePanel : public eng::Node {
public:
    static CutScenePanel* create() { return eng::createWith<CutScenePanel>(); }
    void setCloseCallback(std::function<void()> fn) { close_ = std::move(fn); }
    void updateCutSceneView(const CutSceneData* line) { shown = line; }
    // A tap on the overlay: the whole dialogue is skipped.
    void onSkipClick() {
        const auto close = close_;
        if (close) close();
    }

    const CutSceneData* shown = nullptr;

private:
    std::function<void()> close_;
};

}  // namespace zel
