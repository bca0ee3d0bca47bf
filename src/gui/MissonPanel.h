#pragma once
// The story map: five swiped chapter pages of ten story levels, three extra levels and one
// special stage, with flags, best-grade stars, the bobbing marker on the next level, cloud
// cover over the locked chapters, drifting clouds and page dots. A tap on an open level opens
// its pre-battle panel on the map's parent; once a battle loads the map ignores touches.
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/ui/Widget.h"
#include "gui/BasePanel.h"

namespace eng {
class LayerColor;
class Sprite;
class GLProgram;
class Touch;
class Event;
}  // namespace eng

namespace zel {

class MissonPanel : public BasePanel {
public:
    static constexpr int CHAPTERS = 5;
    static constexpr int BUTTONS = 13;  // ten story levels, then three extra levels
    static constexpr float PAGE_WIDTH = 950;
    static constexpr float SWIPE = 60;
    static constexpr float CLOUD_PERIOD = 8;
    static constexpr int SPECIAL_STARS = 20;
    static constexpr int PRE_BATTLE_Z = 100;
    static constexpr int LANG_LOCKED = 5, LANG_SPECIAL_LOCKED = 242;
    static constexpr const char* SHEET = "Quest.plist";

    static MissonPanel* create() { return eng::createWith<MissonPanel>(); }
    MissonPanel();
    ~MissonPanel() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void initLevels();
    void initClouds();
    void initPoints();
    void updatePoints();
    void setArrowAction(bool on);
    void initSpecial(int chapterIndex, bool leaving);
    static bool isSpecialOpen(int index);
    static void setSpecialOpen(int index);
    // The stars of a chapter: 3 - grade over its played story levels.
    static int chapterStars(int chapterIndex);
    // Extra level 100 c + k opens at the progress its description names; null row: locked.
    static bool isLevelOpen(int levelId);

    bool touchBegan(eng::Touch* touch, eng::Event* event);
    void touchMove(eng::Touch* touch, eng::Event* event);
    void touchEnd(eng::Touch* touch, eng::Event* event);
    void selectMissonHandler(eng::Ref* sender, int phase);
    void selectSpecialHandler(eng::Ref* sender, int phase);

    int getPageIndex() const { return pageIndex; }
    int getEntryPage() const { return entryPage; }
    eng::Node* getStrip() const { return strip; }
    eng::ui::Widget* getPage(int i) const { return i >= 0 && i < CHAPTERS ? pages[i] : nullptr; }
    eng::Sprite* getMarker() const { return marker; }
    float getPageOffsetX() const { return pageOffsetX; }
    bool loadingLocked() const { return isLoadingLocked; }
    bool opening() const { return isOpening; }
    bool scrolling() const { return isScrolling; }
    bool specialIsOpen(int i) const { return specialOpen[i]; }
    size_t cloudCount() const { return cloudCover.size(); }

private:
    eng::ui::Widget* pageWidget(int page, const char* name) const;
    void moveToPage(int page);
    // The pre-battle panel of a level on the map's parent; isOpening for 0.12 s.
    void openPreBattle(int levelId);

    eng::ui::Widget* pages[CHAPTERS] = {};  // children of the strip
    eng::Node* strip = nullptr;             // child
    eng::Sprite* marker = nullptr;          // child of its page's "GrpCenter", or null
    eng::Sprite* dots[CHAPTERS] = {};
    eng::Sprite* rings[CHAPTERS] = {};
    eng::Sprite* clouds[2] = {};
    eng::Sprite* flying = nullptr;
    eng::LayerColor* darkOverlay = nullptr;
    eng::GLProgram* normalProgram = nullptr;
    eng::Vec2 markerRest;
    float touchStartX = 0;
    int pageIndex = 0;
    int entryPage = 0;
    eng::Vec2 specialRest;
    float pageOffsetX = 0;
    std::vector<eng::Sprite*> cloudCover;  // children of the strip
    bool isOpening = false;
    bool isScrolling = false;
    bool specialOpen[CHAPTERS] = {};
    bool isLoadingLocked = false;
    float cloudTimer = 0;
    ListenerHandle touchListener;
    ListenerHandle loadingListener;
};

}  // namespace zel
