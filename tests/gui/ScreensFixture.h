#pragma once
// The shell fixture plus the tables the title, the loading view and the hub read, and taps
// through the director's real touch dispatcher at design positions.
#include <map>
#include <memory>
#include <string>

#include "app/ShellFixture.h"
#include "app/VisibleRect.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"

namespace zel::test {

// A level the tables cannot build while this lives: its scenes are taken away, then given back.
class UnbuildableLevel {
public:
    explicit UnbuildableLevel(int levelId)
        : level(const_cast<LevelData*>(ResourceManager::instance().getLevelData(levelId))) {
        if (level) std::swap(saved, level->scenes);
    }
    ~UnbuildableLevel() {
        if (level) std::swap(saved, level->scenes);
    }
    UnbuildableLevel(const UnbuildableLevel&) = delete;
    UnbuildableLevel& operator=(const UnbuildableLevel&) = delete;
    LevelData* level;
    std::map<int, std::unique_ptr<SceneData>> saved;
};

class ScreensFixture : public ShellFixture {
protected:
    static constexpr int END = 2;

    void SetUp() override {
        ShellFixture::SetUp();
        VisibleRect::init(false);  // as the launch does: the 800 x 480 logical frame
        auto& rm = ResourceManager::instance();
        rm.loadLoadingTip();
        rm.loadGiftData();
        rm.loadPlotData();
        errors.clear();
    }

    static void tap(float x, float y) {
        auto& d = *eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, eng::Vec2(x, y));
        d.touchEnded(1, eng::Vec2(x, y));
    }
    // A touch-enabled widget of the size (the screen when left out), its corner at the parent's
    // origin, added to parent at z: ends counts the ends of the taps it gets.
    static eng::ui::Widget* addTapCounter(eng::Node* parent, int z, int& ends, eng::Size size = eng::Size(800, 480)) {
        eng::ui::Widget* w = eng::ui::Widget::create();
        w->setContentSize(size);
        w->setAnchorPoint(eng::Vec2(0, 0));
        w->setTouchEnabled(true);
        w->addTouchEventListener([&ends](eng::Ref*, int phase) { ends += phase == END; });
        parent->addChild(w, z);
        return w;
    }
    static std::string textOf(eng::Node* root, const char* name) {
        auto* t = dynamic_cast<eng::ui::Text*>(root ? eng::ui::findWidget(root, name) : nullptr);
        return t ? t->getString() : std::string("<none>");
    }
    int played(const std::string& effect) const {
        int n = 0;
        for (const auto& c : sounds->calls()) n += c.rfind("playEffect " + effect, 0) == 0;
        return n;
    }
};

}  // namespace zel::test
