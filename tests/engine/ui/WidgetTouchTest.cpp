/*
 * Sends touches through the director's dispatcher to a button, a check box and a text field and
 * checks the calls their listeners get. The button tests build one panel with one button, record
 * the phases in a vector and compare the whole sequence, so a missing, extra or misplaced call
 * fails. The listeners capture locals of the test by reference, so those locals have to outlive
 * the touches.
 */
#include <string>
#include <vector>

#include "UiStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A 100 x 100 widget at (50, 50)..(150, 150) inside a full-screen panel.
struct Rig {
    Layout* parent;
    Button* button;
    std::vector<int> phases;
};

// Listeners are left to the caller, because they capture the rig by reference and need the
// caller's own object. The rig only points at the widgets; the panel hangs in the scene and the
// button in the panel.
Rig makeRig(Node* scene) {
    Rig r{Layout::create(), Button::create(), {}};
    r.parent->setContentSize(Size(800, 480));
    r.button->setAnchorPoint(Vec2::ZERO);
    r.button->setContentSize(Size(100, 100));
    r.button->setPosition(50, 50);
    r.parent->addChild(r.button);
    scene->addChild(r.parent);
    return r;
}

}  // namespace

using WidgetTouch = UiStage;

TEST_F(WidgetTouch, PhasesOnlyWhileWidgetAndAncestorsAreVisibleAndEnabled) {
    const struct {
        const char* name;
        bool selfVisible, selfEnabled, parentVisible, parentEnabled, touchEnabled;
        std::vector<int> expected;
    } cases[] = {
        {"all on", true, true, true, true, true, {TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED}},
        {"hidden", false, true, true, true, true, {}},
        {"disabled", true, false, true, true, true, {}},
        {"parent hidden", true, true, false, true, true, {}},
        {"parent disabled", true, true, true, false, true, {}},
        {"touch off", true, true, true, true, false, {}},
    };
    for (const auto& c : cases) {
        Rig r = makeRig(scene);
        r.button->addTouchEventListener([&](Ref* sender, int phase) {
            EXPECT_EQ(sender, r.button);
            r.phases.push_back(phase);
        });
        r.button->setVisible(c.selfVisible);
        r.button->setEnabled(c.selfEnabled);
        r.parent->setVisible(c.parentVisible);
        r.parent->setEnabled(c.parentEnabled);
        r.button->setTouchEnabled(c.touchEnabled);
        touches().touchBegan(1, {60, 60});
        touches().touchMoved(1, {70, 70});
        touches().touchEnded(1, {70, 70});
        EXPECT_EQ(r.phases, c.expected) << c.name;
        // The next row adds a new panel, so this one has to leave the scene. Its listener also
        // refers to r, which ends with this pass.
        r.parent->removeFromParent();
    }
}

TEST_F(WidgetTouch, ReleaseOutsideCancelsAndMissesAreIgnored) {
    Rig r = makeRig(scene);
    r.button->addTouchEventListener([&](Ref*, int phase) { r.phases.push_back(phase); });
    touches().touchBegan(1, {200, 200});  // outside: not claimed
    // The release lies inside the button, but the touch began outside it, and a touch is claimed
    // only at its start.
    touches().touchEnded(1, {60, 60});
    EXPECT_TRUE(r.phases.empty());

    touches().touchBegan(1, {60, 60});
    EXPECT_TRUE(r.button->isHighlighted());
    EXPECT_EQ(r.button->getShownState(), Button::State::Pressed);
    // x = 300 is beyond the right edge at 150. The move still reaches the widget that claimed the
    // touch, but the pressed look goes, and releasing there gives TOUCH_CANCELLED instead of
    // TOUCH_ENDED.
    touches().touchMoved(1, {300, 60});
    EXPECT_FALSE(r.button->isHighlighted());
    touches().touchEnded(1, {300, 60});
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN, TOUCH_MOVED, TOUCH_CANCELLED}));

    r.phases.clear();
    touches().touchBegan(2, {60, 60});
    touches().touchCancelled(2);
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN, TOUCH_CANCELLED}));
}

TEST_F(WidgetTouch, DisablingDuringATouchStopsDelivery) {
    Rig r = makeRig(scene);
    r.button->addTouchEventListener([&](Ref*, int phase) {
        r.phases.push_back(phase);
        // Disables the panel, not the button, inside the first callback, so the ancestors' state
        // must be looked at again for the later phases of a running touch.
        if (phase == TOUCH_BEGAN) r.parent->setEnabled(false);
    });
    touches().touchBegan(1, {60, 60});
    touches().touchMoved(1, {61, 61});
    touches().touchEnded(1, {61, 61});
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN}));

    // turning touch off mid-press releases the pressed look
    r.parent->setEnabled(true);
    r.phases.clear();
    // Replaces the first listener, which would disable the panel again. Were both kept, the check
    // below would find TOUCH_BEGAN twice.
    r.button->addTouchEventListener([&](Ref*, int phase) { r.phases.push_back(phase); });
    touches().touchBegan(1, {60, 60});
    EXPECT_TRUE(r.button->isHighlighted());
    r.button->setTouchEnabled(false);
    EXPECT_FALSE(r.button->isHighlighted());
    touches().touchEnded(1, {60, 60});
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN}));
}

TEST_F(WidgetTouch, WidgetRemovedInItsCallbackSurvivesTheCall) {
    Rig r = makeRig(scene);
    bool after = false;
    // The flag turns true only if the TOUCH_ENDED callback ran and the button's name, never set
    // here, reads as empty after the removal. The button must therefore stay alive until its
    // listener returns.
    r.button->addTouchEventListener([&](Ref* sender, int phase) {
        if (phase != TOUCH_ENDED) return;
        static_cast<Button*>(sender)->removeFromParent();
        after = static_cast<Button*>(sender)->getName().empty();  // still readable
    });
    tap({60, 60});
    EXPECT_TRUE(after);
    EXPECT_EQ(r.parent->getChildrenCount(), 0u);
}

TEST_F(WidgetTouch, DimmedButtonShowsDisabledStateButStillTakesTouches) {
    Rig r = makeRig(scene);
    r.button->addTouchEventListener([&](Ref*, int phase) { r.phases.push_back(phase); });
    r.button->setBright(false);
    EXPECT_EQ(r.button->getShownState(), Button::State::Disabled);
    tap({60, 60});
    EXPECT_EQ(r.phases, (std::vector<int>{TOUCH_BEGAN, TOUCH_ENDED}));
    r.button->setTitleText("Go");
    r.button->setTitleColor(Color3B(1, 2, 3));
    EXPECT_EQ(r.button->getTitleText(), "Go");
    EXPECT_EQ(r.button->getTitleColor(), Color3B(1, 2, 3));
}

TEST_F(WidgetTouch, CheckBoxCallbackSeesTheStateBeforeItFlips) {
    CheckBox* box = CheckBox::create();
    box->setAnchorPoint(Vec2::ZERO);
    box->setContentSize(Size(40, 40));
    scene->addChild(box);
    std::vector<std::string> log;
    // Logs phase and state together. On a tap the touch listener runs before the flip and still
    // reads the old state (touch2:off), then the event listener reads the new one (event0:on).
    // Event type 0 means turned on, 1 turned off.
    box->addTouchEventListener([&](Ref* s, int phase) {
        log.push_back("touch" + std::to_string(phase) + (static_cast<CheckBox*>(s)->isSelected() ? ":on" : ":off"));
    });
    box->addEventListener([&](Ref* s, int type) {
        log.push_back("event" + std::to_string(type) + (static_cast<CheckBox*>(s)->isSelected() ? ":on" : ":off"));
    });
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"touch0:off", "touch2:off", "event0:on"}));
    log.clear();
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"touch0:on", "touch2:on", "event1:off"}));
    log.clear();
    // released outside: no flip
    touches().touchBegan(1, {10, 10});
    touches().touchEnded(1, {100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"touch0:off", "touch3:off"}));
    EXPECT_FALSE(box->isSelected());
    box->setSelected(true);  // silent
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WidgetTouch, TextFieldAttachesOnTapAndKeepsItsLimit) {
    TextField* f = TextField::create("level id", "Zorv.ttf", 18);
    f->setAnchorPoint(Vec2::ZERO);
    f->setContentSize(Size(150, 30));
    f->setMaxLength(3);
    scene->addChild(f);
    std::vector<int> events;
    f->addEventListener([&](Ref*, int e) { events.push_back(e); });
    f->insertText("12");  // not attached yet
    EXPECT_EQ(f->getString(), "");
    EXPECT_EQ(f->getDisplayedText(), "level id");
    tap({5, 5});
    EXPECT_TRUE(f->isAttached());
    f->insertText("12");
    // "12" plus two more characters would make four, one over the limit, so the "3" is kept and
    // the two-byte UTF-8 character is dropped whole. Text was still added, so the event is raised.
    f->insertText("3\xC3\xA9");  // cut at three characters
    f->insertText("4");          // full: no event
    EXPECT_EQ(f->getString(), "123");
    // Leaves "12", hence the two asterisks below.
    f->deleteBackward();
    f->setPasswordEnabled(true);
    EXPECT_EQ(f->getDisplayedText(), "**");
    EXPECT_EQ(events, (std::vector<int>{TextField::ATTACH_WITH_IME, TextField::INSERT_TEXT, TextField::INSERT_TEXT,
                                        TextField::DELETE_BACKWARD}));
}
