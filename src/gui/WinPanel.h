#pragma once
// The victory panel: one to three stars from the level's two conditions (time and HP left),
// the level's gold and experience paid, the first-clear rewards granted once per level, the
// items gained, and on a tap once the stars have played the hand-over to the card draw behind
// a black flash. The rewards are paid once per battle, when the panel is built.
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "gui/OnceGuard.h"
#include "progress/Reward.h"

namespace eng {
class NodeGrid;
class Touch;
class Event;
namespace ui { class ScrollView; }
}  // namespace eng

namespace zel {

class GameScene;
struct SceneData;

class WinPanel : public eng::Node {
public:
    static constexpr const char* LAYOUT = "WinPanel.ExportJson";
    static constexpr const char* SHEET = "BattleFinished.plist";
    static constexpr float STAR_PAUSE = 0.37f;
    static constexpr float SLOT_STEP = 70.f;
    static constexpr int FIRST_CLEAR_MIN_LOTTO = 7000;  // a "lottoId" above this grants first-clear rewards

    static WinPanel* create() { return eng::createWith<WinPanel>(); }
    WinPanel();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(eng::Touch*, eng::Event*) { return true; }
    virtual void onTouchEnded(eng::Touch*, eng::Event*);

    // Stars for the two conditions met; the experience factor of a grade.
    static int starsFor(bool timeMet, bool hpMet) { return 1 + timeMet + hpMet; }
    static float expFactor(int grade) { return grade == 1 ? 0.75f : grade == 2 ? 0.5f : 1.f; }
    // The level's first clear: true once, then its record says it was cleared.
    static bool isFirstEnter(int levelId);
    // Puts each reward into the bag when it fits; the ones received, in order.
    static std::vector<Reward> addItem(const std::vector<Reward>& rewards);

    void initStar();
    void addEqu();
    void enableOutlines();
    void showLotto();
    // Shows the two button slots (restart, continue) when a creator has filled them.
    void showBtn();
    // Touch end: the same level again; the card draw on the running scene (z 1000), then
    // this panel goes. Each acts once.
    void restartBtnHandle(eng::Ref* sender, int phase);
    void continueBtnHandle(eng::Ref* sender, int phase);
    eng::Node* restartBtn = nullptr;   // not created here
    eng::Node* continueBtn = nullptr;
    void touchEquLottoHandler(eng::Ref* sender, int phase);
    void touchItemLottoHandler(eng::Ref* sender, int phase);

    eng::ui::Widget* getRoot() const { return rootWidget; }
    int stars = 1;
    int goldPaid = 0, expPaid = 0;
    std::vector<Reward> firstClearRewards;  // received
    bool tapEnabled = false;

private:
    void payRewards();
    // The level's first-clear lotto into the bag, listed as loot of the battle.
    void payFirstClear(const SceneData* scene, GameScene* model);
    void starFlight(int star);
    void fillDropRow(eng::Node* inner, bool all, bool touchable);
    void showTip(eng::Node* slot, int itemId);

    eng::NodeGrid* grid = nullptr;          // child holding the tree
    eng::ui::Widget* rootWidget = nullptr;
    eng::ui::Widget* propsGroup = nullptr;
    eng::ui::ScrollView* dropList = nullptr;
    ListenerHandle touchListener;
    bool handedOver = false;
    OnceGuard restarting, continuing;
};

}  // namespace zel
