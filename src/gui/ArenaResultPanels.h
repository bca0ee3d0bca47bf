#pragma once
// The arena's victory and defeat panels: a tap anywhere returns to the menu, once. The
// victory pays (int)sqrt(2000 - r) x 60 gold for the ranking r the victory took.
#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "gui/OnceGuard.h"

namespace eng {
class Touch;
class Event;
}  // namespace eng

namespace zel {

class ArenaResultPanel : public eng::Node {
public:
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(eng::Touch*, eng::Event*) { return true; }
    virtual void onTouchEnded(eng::Touch*, eng::Event*);
    eng::ui::Widget* getRoot() const { return rootWidget; }

protected:
    bool loadLayout(const char* file);

    eng::ui::Widget* rootWidget = nullptr;  // in a plain child node
    ListenerHandle touchListener;
    OnceGuard leaving;
};

class ArenaFailPanel : public ArenaResultPanel {
public:
    static constexpr const char* LAYOUT = "ArenaFailPanel.ExportJson";
    static ArenaFailPanel* create() { return eng::createWith<ArenaFailPanel>(); }
    bool init() override;
};

class ArenaWinPanel : public ArenaResultPanel {
public:
    static constexpr const char* LAYOUT = "ArenaWinPanel.ExportJson";
    static ArenaWinPanel* create() { return eng::createWith<ArenaWinPanel>(); }
    bool init() override;
    // The gold of a victory at ranking r (clamped to 0..2000).
    static int rewardFor(int ranking);
    int reward = 0;
};

}  // namespace zel
