#pragma once
// The entry dialog of one level: its stars, name, description, energy and drops, with a
// start button. Nothing constructs it.
#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace zel {

class SectionPanel : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "SectionLayer.ExportJson";
    static constexpr int NAME_TAG = 2400;
    static constexpr int DESC_TAG = 2500;

    static SectionPanel* create(int levelId) { return eng::createWith<SectionPanel>(levelId); }
    SectionPanel() = default;
    bool init(int levelId);

    void startBattle(eng::Ref* sender, int phase);
    void backHandle(eng::Ref* sender, int phase);

    // The stars of a grade: three for 0, two for 1, one for any other.
    static int starsOf(int grade) { return grade == 0 ? 3 : grade == 1 ? 2 : 1; }

    int getLevelId() const { return levelId; }
    eng::ui::Widget* getLayout() const { return layout; }
    eng::Node* getDrops() const { return drops; }

private:
    int levelId = -1;
    eng::ui::Widget* layout = nullptr;  // child
    eng::Node* drops = nullptr;         // in "GrpCenter"
    ListenerHandle shield_;  // the taps over the panel
};

}  // namespace zel
