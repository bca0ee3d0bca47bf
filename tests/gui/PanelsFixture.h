#pragma once
// The screens fixture with the menu scene running (hub and tooltip layer), the level, lotto
// and buff tables the story map and the pre-battle panel read, the item sheets, and a
// recorder of the named events posted.
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "gui/MainUILayer.h"
#include "gui/MenuScene.h"
#include "gui/ScreensFixture.h"
#include "gui/panels/SlotUI.h"
#include "progress/GuideManager.h"
#include "gui/panels/TipsUILayer.h"

namespace zel::test {

class PanelsFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto& rm = ResourceManager::instance();
        rm.loadLevelDescData();
        rm.loadLottoData();
        rm.loadBuffData();
        SlotUI::loadSheets();
        // The hub's first guide step is done: its overlay would stop every tap outside its hole.
        GuideManager::instance().setIsGuided(MenuScene::HUB_GUIDE);
        GameContext::switchToMenuScene(-1);
        frames(2);
        ASSERT_NE(GameContext::menuScene_, nullptr);
        hub = GameContext::menuScene_->getMainUILayer();
        tips = GameContext::menuScene_->getTipsUILayer();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(tips, nullptr);
        for (const char* name : event::ALL) recorder.listen(name, [this, name] { posted.push_back(name); });
        sounds->clearCalls();
        clearPrompts();
        errors.clear();
    }
    void TearDown() override {
        recorder.clear();
        ScreensFixture::TearDown();
        eng::SpriteFrameCache::instance().removeAll();  // the next suite starts without these sheets
    }
    int postedCount(const std::string& name) const {
        int n = 0;
        for (const auto& p : posted) n += p == name;
        return n;
    }
    template <class T>
    T* find(eng::Node* root, const char* name) const {
        return dynamic_cast<T*>(root ? eng::ui::findWidget(root, name) : nullptr);
    }
    static bool shown(eng::Node* root, const char* name) {
        eng::ui::Widget* w = root ? eng::ui::findWidget(root, name) : nullptr;
        if (!w) return false;
        for (eng::Node* n = w; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return true;
    }
    template <class T>
    int childrenOf(eng::Node* parent) const {
        int n = 0;
        for (eng::Node* c : parent->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }

    MainUILayer* hub = nullptr;
    TipsUILayer* tips = nullptr;
    ListenerGroup recorder;
    std::vector<std::string> posted;
};

}  // namespace zel::test
