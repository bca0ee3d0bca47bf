#pragma once
// The endless settlement: this run's wave and score counting up beside the stored bests
// (raised when beaten), the row of what the run picked up, and the buttons to run again or go
// back to the menu (each acts once).
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "gui/OnceGuard.h"

namespace eng {
class Label;
namespace ui { class ScrollView; }
}  // namespace eng

namespace zel {

class BattleAccountPanel : public eng::Node {
public:
    static constexpr const char* LAYOUT = "AccountPanel.ExportJson";
    static constexpr float SLOT_STEP = 66.f;
    static constexpr int MIN_SLOTS = 5;
    static constexpr int SCORE_STEP = 100;

    static BattleAccountPanel* create() { return eng::createWith<BattleAccountPanel>(); }
    bool init() override;
    void update(float dt) override;

    void startHandler(eng::Ref* sender, int phase);
    void backHandler(eng::Ref* sender, int phase);
    void scrollHandler(eng::Ref* sender, int phase);
    void updateScorll();
    void showEquTipsHandler(eng::Ref* sender, int phase);
    void showMaterTipsHandler(eng::Ref* sender, int phase);

    // The counters every settlement of the run shares (from 0 once per run).
    static int& sharedScore();
    static int& sharedWave();
    static void resetSharedCounters() { sharedScore() = sharedWave() = 0; }

    eng::ui::Widget* getRoot() const { return rootWidget; }
    int slotCount = 0;
    bool countDone = false;
    int targetScore = 0, targetWave = 0;

private:
    void initReward();
    void showTip(eng::Node* slot, int itemId);

    eng::ui::Widget* rootWidget = nullptr;  // child
    eng::Label* waveLabel = nullptr;
    eng::Label* scoreLabel = nullptr;
    eng::ui::Widget* leftArrow = nullptr;
    eng::ui::Widget* rightArrow = nullptr;
    eng::ui::ScrollView* rewardView = nullptr;
    OnceGuard leaving;
};

}  // namespace zel
