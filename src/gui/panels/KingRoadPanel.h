#pragma once
// The Zava'r Irar road: 24 stages over 7 pages on a map dragged sideways, a chest after every
// second stage, a free reset of the road each day and a reset bought for 100 diamonds. A stage
// opens the battle preparation panel of its level. No control of the menus opens this panel.
#include <array>
#include <map>

#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "gui/BasePanel.h"
#include "gui/PayCheckPanel.h"

namespace eng { class Touch; class Event; }

namespace zel {

// The page-local points of the road's 49 sparkles, seven per page.
extern const std::array<eng::Vec2, 49> partPos;

class KingRoadPanel : public BasePanel {
public:
    static constexpr int PAGES = 7;
    static constexpr int STAGES = 24;
    static constexpr int CHESTS = 12;
    static constexpr int STAGE_TAG = 10000;
    static constexpr int CHEST_TAG = 1000;
    static constexpr int FIRST_LEVEL = 80000;
    static constexpr int CHEST_LOTTO = 7001;
    static constexpr int RESET_PRICE = 100;
    static constexpr float PAGE_WIDTH = 800;
    static constexpr float MIN_X = -4800;
    static constexpr int64_t CLOCK_AHEAD = 28800;
    static constexpr int64_t DAY = 86400;
    static constexpr int64_t DAY_SPAN = 104400;  // from a stamp to 05:00 of the next day

    static KingRoadPanel* create() { return eng::createWith<KingRoadPanel>(); }
    KingRoadPanel() { panelType = TYPE_KING_ROAD; }
    ~KingRoadPanel() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initLayout();
    void initProgess();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch*, eng::Event*) {}
    void missionHandler(eng::Ref* sender, int phase);
    void chestHandler(eng::Ref* sender, int phase);
    void resetTimeHandler(eng::Ref* sender, int phase);
    void confirmHandler(eng::Ref* sender, int phase);
    void cancelHandler(eng::Ref* sender, int phase);

    // The level a stage starts: 80000 + stage.
    static int levelOf(int stage) { return FIRST_LEVEL + stage; }
    static const char* layoutOf(int page);

    eng::Node* getMap() const { return mapNode; }
    eng::ui::Widget* stage(int s) const { return s >= 1 && s <= STAGES ? stageWidgets[static_cast<size_t>(s)] : nullptr; }
    eng::ui::Widget* chest(int c) const { return c >= 1 && c <= CHESTS ? chestWidgets[static_cast<size_t>(c)] : nullptr; }
    eng::Sprite* getArrow() const { return arrowSprite; }
    int getProgress() const { return progress; }
    int getResetCount() const { return resetCount; }
    PayCheckPanel* getResetDialog() const { return resetDialog.get(); }
    bool locked() const { return isLocked; }

private:
    void reset();
    void setGetBox();
    void showResetCount();
    void saveCount();
    static bool isGetBox();
    void press(eng::ui::Widget* w, int phase);
    // A stage or chest widget's touch while the map is not locked: shows its press, and gives the
    // widget once the touch has ended (null before, and for anything else).
    eng::ui::Widget* tapped(eng::Ref* sender, int phase);

    eng::Node* mapNode = nullptr;  // child
    std::array<eng::ui::Widget*, STAGES + 1> stageWidgets{};
    std::array<eng::ui::Widget*, CHESTS + 1> chestWidgets{};
    int progress = 0;
    int resetCount = 0;
    eng::Label* resetLabel = nullptr;  // child
    eng::Sprite* arrowSprite = nullptr;  // in the next stage's parent
    eng::RefPtr<PayCheckPanel> resetDialog;
    bool isLocked = false;
    eng::Vec2 mapOrigin, touchOrigin;
    // The scale of a stage or chest when its press began, until it is released.
    std::map<eng::ui::Widget*, float> pressScales;
    ListenerHandle mapTouch;
    ListenerGroup listeners;
};

}  // namespace zel
