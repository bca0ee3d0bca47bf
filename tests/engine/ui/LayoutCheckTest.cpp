/*
 * Builds a small scene afresh for each case, runs ui::checkLayout over it for a screen of 800 x
 * 480 and judges the fault strings that come back. The fixture's panel with its two texts is the
 * clean starting point. The table test breaks one thing at a time and looks for a fragment of the
 * expected message, while the later tests arrange scenes that look similar but have to pass. The
 * helpers add nodes to the shared panel unless given another parent, so the order of the calls
 * also decides what is drawn over what.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/media/MediaTestSupport.h"

using namespace eng;

namespace {

// A hub layer with a panel of two texts, a panel layer above it and the screen of 800 x 480.
class LayoutCheckTest : public MediaTest {
public:  // the cases' spoilers reach in
    // The case table calls this again for each row, so every pointer of the fixture is reassigned
    // here and none from an earlier row may be kept. The search paths let the texts name their
    // font without a folder.
    void SetUp() override {
        MediaTest::SetUp();
        FileUtils::instance().setRoot(ZEL_ASSETS);
        FileUtils::instance().setSearchPaths({"fonts", "ui"});
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        panel = ui::Layout::create();
        panel->setName("Panel");
        panel->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
        panel->setContentSize(Size(300, 200));
        // Children are placed in the panel's own coordinates: the title at (150, 170) lies at
        // (250, 270) on the screen.
        panel->setPosition(100, 100);
        layer->addChild(panel);
        title = text("TxtTitle", 150, 170, "Title");
        body = text("TxtBody", 150, 100, "Body text");
    }

    // A null parent means the fixture's panel. The position is relative to whichever parent is
    // used.
    ui::Text* text(const char* name, float x, float y, const std::string& s, ui::Widget* parent = nullptr) {
        ui::Text* t = ui::Text::create(s, "Zorv.ttf", 18);
        t->setName(name);
        t->setPosition(x, y);
        (parent ? parent : panel)->addChild(t);
        return t;
    }
    // The sprite goes in after the siblings already there, so at equal z order it is drawn over
    // them. The glow cases depend on that; the medal case raises its label's z order to reverse
    // it.
    Sprite* image(Node* parent, float x, float y, float w, float h) {
        Sprite* s = Sprite::createWithTexture(Texture::createWithSize(int(w), int(h)));
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    }
    // A check box of 36 x 36 whose centre is at (x, y) of the panel.
    ui::CheckBox* checkBox(float x, float y) {
        auto* box = ui::CheckBox::create();
        box->setName("CbOne");
        box->setContentSize(Size(36, 36));
        box->setPosition(Vec2(x, y));
        // Gives the box a picture of its own size, centred in it.
        image(box, 18, 18, 36, 36);
        panel->addChild(box);
        return box;
    }
    // Runs the whole check anew on each call, so an assertion can call it a second time to print
    // what was found.
    std::vector<std::string> faults() { return ui::checkLayout(scene, Size(800, 480)); }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    ui::Layout* panel = nullptr;
    ui::Text* title = nullptr;
    ui::Text* body = nullptr;
};

// Matches a part of a message, so a case needs to spell out only the words that identify its
// fault.
bool has(const std::vector<std::string>& faults, const std::string& part) {
    for (const auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += f + "\n";
    return s;
}

}  // namespace

// The other tests build on this: a fault in the untouched fixture would blur what they show.
TEST_F(LayoutCheckTest, APanelWhoseTextsFitPasses) {
    EXPECT_TRUE(faults().empty()) << joined(faults());
}

// Each row holds a change to the fixture and a fragment of the fault it must cause. Other faults
// may turn up beside it, as only the presence of the fragment is tested.
TEST_F(LayoutCheckTest, EachFaultOfATextIsNamed) {
    struct Case {
        const char* what;
        std::function<void(LayoutCheckTest&)> spoil;
        const char* fault;
    } cases[] = {
        {"a label moved off its panel", [](LayoutCheckTest& t) { t.title->setPosition(350, 170); }, "off its panel Panel: 'Title'"},
        {"a label past the screen's edge", [](LayoutCheckTest& t) { t.panel->setPosition(640, 100); }, "off the screen: 'Title'"},
        {"two labels on one place", [](LayoutCheckTest& t) { t.body->setPosition(150, 165); }, "overlaps 'Body text'"},
        {"a glow drawn over a label", [](LayoutCheckTest& t) { t.image(t.panel, 150, 170, 60, 30); }, "covered by the image"},
        {"a text longer than its box",
         [](LayoutCheckTest& t) {
             t.body->setTextAreaSize(Size(60, 24));
             t.body->setString("A text far too long for its box");
         },
         "cut by its box: 'A text far too long"},
        {"a bar of the panel's own drawn over a label",
         [](LayoutCheckTest& t) {
             auto* bar = ui::Layout::create();
             bar->setName("Bar");
             bar->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
             bar->setContentSize(Size(300, 40));
             // The bar spans y 150 to 190 of the panel, across the title at 170, and is drawn
             // later because it is added later.
             bar->setPosition(0, 150);
             t.panel->addChild(bar);
         },
         "under Panel/Bar: 'Title'"},
        {"a label off the backdrop it is set on",
         [](LayoutCheckTest& t) {
             auto* plain = ui::Layout::create();
             plain->setContentSize(Size(800, 480));
             t.layer->addChild(plain);
             // The container gets no background colour, so this picture, x 250 to 550, is the
             // backdrop the sentence has to stay on.
             t.image(plain, 400, 300, 300, 200);
             t.text("TxtWide", 400, 300, "A sentence wider than the backdrop under it", plain);
         },
         "off its backdrop"},
        {"a label moved under a check box",
         [](LayoutCheckTest& t) {
             t.checkBox(40, 100);
             t.body->setLocalZOrder(1);  // drawn over the box, as a layout's later label
             t.body->setPosition(70, 100);
         },
         "over the image Panel/CbOne: 'Body text'"},
        {"a label printed over a medal drawn under it",
         [](LayoutCheckTest& t) {
             // The medal is smaller than the text. A plate of 140 x 40 in the same place passes in
             // the last test.
             t.image(t.panel, 150, 100, 30, 30);
             t.body->setLocalZOrder(1);
         },
         "over the image Panel: 'Body text'"},
        {"a button hanging off the backdrop it is set on",
         [](LayoutCheckTest& t) {
             auto* plain = ui::Layout::create();
             plain->setContentSize(Size(800, 480));
             t.layer->addChild(plain);
             t.image(plain, 400, 300, 300, 200);
             auto* close = ui::Button::create();
             close->setName("BtnClose");
             close->setContentSize(Size(44, 44));
             close->setPosition(Vec2(550, 400));  // its corner 12 points past the backdrop's
             plain->addChild(close);
         },
         "off its backdrop"},
        {"a label sticking out across a list's edge",
         [](LayoutCheckTest& t) {
             auto* list = ui::ScrollView::create();
             list->setName("List");
             list->setDirection(ui::ScrollView::Direction::Vertical);
             list->setContentSize(Size(100, 100));
             // With clipping on, the part of the row beyond the list's 100 points is not shown.
             list->setClippingEnabled(true);
             list->setPosition(Vec2(20, 20));
             t.panel->addChild(list);
             t.text("TxtRow", 70, 50, "A row wider than its list", list);
         },
         "cut by its box: 'A row wider"},
    };
    for (const auto& c : cases) {
        // The framework has already run SetUp once, so each round first undoes the previous
        // set-up. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // A clean result before the change ties the fault found afterwards to that change.
        EXPECT_TRUE(faults().empty()) << c.what << ": before: " << joined(faults());
        c.spoil(*this);
        const auto found = faults();
        EXPECT_TRUE(has(found, c.fault)) << c.what << ": " << joined(found);
    }
}

TEST_F(LayoutCheckTest, TextsUnderAPanelOpenedOverThemAreHidden) {
    // A second part over the first: the hub's texts beneath it are not the panel's faults.
    auto* over = ui::Layout::create();
    over->setName("Over");
    over->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
    over->setContentSize(Size(800, 480));
    layer->addChild(over);
    text("TxtOver", 250, 200, "Title", over);  // where the hub's title lies
    body->setPosition(150, 165);               // the hub's own overlap, now hidden
    EXPECT_TRUE(faults().empty()) << joined(faults());
}

TEST_F(LayoutCheckTest, InvisibleAndScrolledAwayTextsAreNotChecked) {
    // The same move is a fault in the table above; here the title is hidden as well.
    title->setPosition(350, 170);
    title->setVisible(false);
    // At 100 + 1500 = 1600 this text is wholly past the screen's 800, as on a page scrolled away.
    // The table's title at 640 + 150 = 790 straddles the edge and is reported.
    auto* far = text("TxtFar", 1500, 100, "Page three");
    (void)far;
    EXPECT_TRUE(faults().empty()) << joined(faults());
}

TEST_F(LayoutCheckTest, AButtonTitleUnderAGlowIsCovered) {
    auto* button = ui::Button::create();
    button->setName("BtnGo");
    button->setContentSize(Size(120, 44));
    button->setPosition(Vec2(150, 40));
    button->setTitleFontName("Zorv.ttf");
    button->setTitleText("Go");
    panel->addChild(button);
    // The title lying on its own button is no fault; only the picture added next makes it one.
    EXPECT_TRUE(faults().empty()) << joined(faults());
    image(panel, 150, 40, 80, 40);  // a glow added after the button
    EXPECT_TRUE(has(faults(), "covered by the image")) << joined(faults());
}

TEST_F(LayoutCheckTest, AButtonOnItsBackdropPasses) {
    auto* close = ui::Button::create();
    close->setName("BtnClose");
    close->setContentSize(Size(44, 44));
    // The button covers x 248 to 292 and y 148 to 192, within the panel's 300 x 200.
    close->setPosition(Vec2(270, 170));  // inside the panel's top right corner
    panel->addChild(close);
    EXPECT_TRUE(faults().empty()) << joined(faults());
}

// The passing counterpart of the check box and medal rows: the box covers x 22 to 58, clear of the
// text around x 150, and the picture under the text is large enough to serve as its plate.
TEST_F(LayoutCheckTest, ACheckBoxBesideItsLabelAndATextOnALargerPicturePass) {
    checkBox(40, 100);      // left of 'Body text'
    body->setLocalZOrder(1);
    image(panel, 150, 100, 140, 40);  // a plate under 'Body text', larger than it
    EXPECT_TRUE(faults().empty()) << joined(faults());
}
