#pragma once
// The screens fixture with a running plain scene, a bag of equipment and helpers to press the
// growth panels' widgets by name.
#include <string>

#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "gui/ScreensFixture.h"
#include "gui/PayCheckPanel.h"

namespace zel::test {

class GrowthPanelFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        scene = runPlainScene();
        // The menu's preloaded common sheet (the achievement banner's frame).
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Common0.plist", "Common0.png");
        clearPrompts();
    }

    void TearDown() override {
        // The growth panels find every widget, frame and skeleton they use in the pack.
        for (const std::string& e : errors) ADD_FAILURE() << e;
        ScreensFixture::TearDown();
    }

    // A bag slot of an equipment piece with that refine experience and strengthen level.
    static Slot* addPiece(int id, int exp, int bless = 0) {
        Slot* s = Slot::create(EquipBlessItem::create(id, exp, bless));
        EXPECT_TRUE(bag().addSlot(s));
        return s;
    }
    static eng::ui::Widget* widget(eng::Node* root, const std::string& name) {
        return root ? eng::ui::findWidget(root, name) : nullptr;
    }
    // A tap through the director's dispatcher at the centre of a widget.
    static void press(eng::Node* root, const std::string& name) {
        eng::ui::Widget* w = widget(root, name);
        ASSERT_NE(w, nullptr) << name;
        const eng::Size s = w->getContentSize();
        const eng::Vec2 at = w->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
        tap(at.x, at.y);
    }
    static bool shown(eng::Node* root, const std::string& name) {
        eng::ui::Widget* w = widget(root, name);
        return w && w->isVisible();
    }
    // The diamond dialog under a node, or null.
    static PayCheckPanel* dialogIn(eng::Node* node) {
        if (!node) return nullptr;
        for (eng::Node* c : node->getChildren()) {
            if (auto* d = dynamic_cast<PayCheckPanel*>(c)) return d;
            if (PayCheckPanel* d = dialogIn(c)) return d;
        }
        return nullptr;
    }
    // The error prompts and toasts as texts.
    bool prompted(int langId) const {
        for (const std::string& p : prompts())
            if (p.find(lang(langId)) != std::string::npos) return true;
        return false;
    }

    eng::Scene* scene = nullptr;
};

}  // namespace zel::test
