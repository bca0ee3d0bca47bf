/*
 * Loads layout files through loadLayout and checks the widget tree that results: classes, names,
 * tags, properties, images and drawing. The fixture points the file lookup at the test fixtures
 * and the assets, and collects error lines from the log, so a failed load can be judged by its
 * message as well as by its null result. Animation tests put the loaded root into the stage's
 * scene and advance it with frame(), in steps of a quarter second. The last test builds a panel
 * directly and needs no layout file.
 */
#include <string>
#include <vector>

#include "UiStage.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/RecordingRenderer.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Changes the process-wide file lookup and log sink for the length of a test and puts both back
// afterwards, so that other tests are not affected.
class LayoutLoader : public UiStage {
protected:
    void SetUp() override {
        UiStage::SetUp();
        savedRoot_ = FileUtils::instance().root();
        savedPaths_ = FileUtils::instance().searchPaths();
        // fixtures first, then the content pack for the font
        FileUtils::instance().setRoot(std::string(ZEL_ASSETS) + "/..");
        // The order matters: a name found in both places is taken from the fixtures.
        FileUtils::instance().setSearchPaths({"tests/fixtures", "assets"});
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        setLogSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // Done first, so that nothing logged during the rest of the teardown reaches the errors
        // list.
        setLogSink({});
        FileUtils::instance().setRoot(savedRoot_);
        FileUtils::instance().setSearchPaths(savedPaths_);
        UiStage::TearDown();
    }
    // Holds lines of level Error only; a test that expects a second failure clears it in between.
    std::vector<std::string> errors;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// Gives null both when no widget has the name and when the one found is of another class, so a
// non-null result proves the class too.
template <class T>
T* as(Widget* root, const char* name) {
    return dynamic_cast<T*>(findWidget(root, name));
}

}  // namespace

// Reads one layout that holds a widget of each class and follows the values from the file into the
// finished widgets. The root is not added to a scene, so no frame has to run before they are
// right.
TEST_F(LayoutLoader, BuildsEverySupportedClass) {
    Widget* root = loadLayout("ui/AllWidgets.ExportJson");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(errors.empty());
    ASSERT_NE(dynamic_cast<Layout*>(root), nullptr);
    EXPECT_EQ(root->getName(), "Root");
    EXPECT_EQ(root->getContentSize(), Size(800, 480));
    EXPECT_EQ(root->getAnchorPoint(), Vec2::ZERO);

    // The lookups by name run while this table is built. The loop then finds each widget by its
    // tag and expects the same name, which ties the two searches together.
    const struct { const char* name; bool found; int tag; } cases[] = {
        {"TxtTitle", as<Text>(root, "TxtTitle") != nullptr, 2},
        {"BtnGo", as<Button>(root, "BtnGo") != nullptr, 3},
        {"Cb1", as<CheckBox>(root, "Cb1") != nullptr, 4},
        {"ImgIcon", as<ImageView>(root, "ImgIcon") != nullptr, 5},
        {"BarHp", as<LoadingBar>(root, "BarHp") != nullptr, 6},
        {"RGrpList", as<ScrollView>(root, "RGrpList") != nullptr, 8},
        {"GrpRow", as<Layout>(root, "GrpRow") != nullptr, 9},
        {"TxtDeep", as<Text>(root, "TxtDeep") != nullptr, 10},  // inside the scroll view
        {"Input_Debug", as<TextField>(root, "Input_Debug") != nullptr, 11},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.found) << c.name;
        Widget* byTag = findWidgetByTag(root, c.tag);
        ASSERT_NE(byTag, nullptr) << c.name;
        EXPECT_EQ(byTag->getName(), c.name);
    }
    EXPECT_EQ(findWidget(root, "Nope"), nullptr);
    // The search includes the widget it starts from, and the search by tag accepts a null root.
    EXPECT_EQ(findWidget(root, "Root"), root);
    EXPECT_EQ(findWidgetByTag(nullptr, 2), nullptr);

    Text* title = as<Text>(root, "TxtTitle");
    EXPECT_EQ(title->getString(), "Moonwell");
    EXPECT_EQ(title->getFontName(), "Zorv.ttf");
    EXPECT_EQ(title->getFontSize(), 24.f);
    EXPECT_EQ(title->getPosition(), Vec2(400, 450));
    EXPECT_EQ(title->getColor(), Color3B(255, 225, 169));
    EXPECT_EQ(title->getTextHorizontalAlignment(), Text::HAlign::Center);

    Button* btn = as<Button>(root, "BtnGo");
    EXPECT_EQ(btn->getTitleText(), "Go");
    EXPECT_EQ(btn->getImage(Button::State::Normal), (ImageRef{"mini/a.png", true}));
    EXPECT_EQ(btn->getImage(Button::State::Disabled), (ImageRef{"media/mini.png", false}));
    EXPECT_TRUE(btn->isTouchEnabled());
    EXPECT_EQ(btn->getContentSize(), Size(120, 48));

    EXPECT_TRUE(as<CheckBox>(root, "Cb1")->isSelected());
    // images resolve through the frame cache (sheet listed by the layout) and files
    EXPECT_NE(as<ImageView>(root, "ImgIcon")->getImageRenderer(), nullptr);
    EXPECT_NE(as<Text>(root, "TxtTitle")->getLabel(), nullptr);
    // The text takes its size from the label that draws it, not from a fixed box.
    EXPECT_EQ(as<Text>(root, "TxtTitle")->getContentSize(), as<Text>(root, "TxtTitle")->getLabel()->getContentSize());
    EXPECT_EQ(as<ImageView>(root, "ImgIcon")->getScaleX(), 0.5f);
    // "scale9Enable": the images fill the widget's size, whatever their frame's size
    for (Node* shown : {as<ImageView>(root, "ImgIcon")->getImageRenderer(), btn->getImageRenderer(Button::State::Pressed)}) {
        ASSERT_NE(shown, nullptr);
        // The image hangs directly under its widget, so its parent is the box it has to fill.
        const Size& box = dynamic_cast<Widget*>(shown->getParent())->getContentSize();
        EXPECT_FLOAT_EQ(shown->getContentSize().width * shown->getScaleX(), box.width);
        EXPECT_FLOAT_EQ(shown->getContentSize().height * shown->getScaleY(), box.height);
    }
    EXPECT_EQ(as<LoadingBar>(root, "BarHp")->getPercent(), 40.f);
    // The bar is 200 wide and fills from the right: 40 % is 80, so the filled part starts at 200 -
    // 80 = 120.
    EXPECT_EQ(as<LoadingBar>(root, "BarHp")->getFillRect(), Rect(Vec2(120, 0), Size(80, 12)));
    // the bar's image is cropped to the filled part: 40 % of the 20-pixel frame, from the right
    auto* barSprite = dynamic_cast<Sprite*>(as<LoadingBar>(root, "BarHp")->getBarRenderer());
    ASSERT_NE(barSprite, nullptr);
    // The same share of the frame: 20 x 0.4 = 8 pixels, starting at 20 - 8 = 12.
    EXPECT_EQ(barSprite->getTextureRect(), Rect(Vec2(12, 0), Size(8, 10)));
    ScrollView* sv = as<ScrollView>(root, "RGrpList");
    EXPECT_EQ(sv->getInnerContainerSize(), Size(280, 600));
    // Rows belong to the inner container, which at 600 is taller than the view's 200, so that they
    // can scroll as one.
    EXPECT_EQ(as<Layout>(root, "GrpRow")->getParent(), sv->getInnerContainer());
    TextField* field = as<TextField>(root, "Input_Debug");
    EXPECT_EQ(field->getMaxLength(), 6);
    ASSERT_NE(field->getLabel(), nullptr);
    EXPECT_EQ(field->getLabel()->getString(), "level id");  // the placeholder while empty
    EXPECT_NE(root->getLayoutAnimation("Pulse"), nullptr);
    EXPECT_EQ(root->getLayoutAnimation("Missing"), nullptr);
}

TEST_F(LayoutLoader, AScrollViewDrawsItsRowsInsideItsRectangleOnly) {
    Widget* root = loadLayout("ui/AllWidgets.ExportJson");
    ASSERT_NE(root, nullptr);
    ScrollView* sv = as<ScrollView>(root, "RGrpList");
    ASSERT_NE(sv, nullptr);
    RecordingRenderer r;
    sv->visit(&r, AffineTransform::IDENTITY, 255);
    // the view's 280 x 200 rectangle marks the stencil; its content is drawn inside, then the mark ends
    ASSERT_GE(r.calls().size(), 4u);
    EXPECT_EQ(r.calls()[0], "stencil 1");
    // A result of 0 from rfind with start 0 means the line begins with this text; the position
    // after "at" is left open.
    EXPECT_EQ(r.calls()[1].rfind("rect 280x200 at ", 0), 0u) << r.calls()[1];
    EXPECT_EQ(r.calls()[2], "stencilContent");
    EXPECT_EQ(r.calls().back(), "endStencil");
    r.clearCalls();
    // Visited on its own, outside the scroll view's visit, the row must not bring any stencil with
    // it.
    as<Layout>(root, "GrpRow")->visit(&r, AffineTransform::IDENTITY, 255);  // no clipping: no stencil
    for (const std::string& c : r.calls()) EXPECT_EQ(c.find("stencil"), std::string::npos) << c;
}

TEST_F(LayoutLoader, UnsupportedClassGivesNullAndNamesFileAndWidget) {
    // One widget of an unknown class fails the whole layout: the caller gets null, not a partial
    // tree, and a single error line.
    EXPECT_EQ(loadLayout("ui/Unsupported.ExportJson"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Unsupported.ExportJson"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"SldVolume\" (Slider)"), std::string::npos) << errors[0];

    // Without this the count below would include the line from the first load.
    errors.clear();
    EXPECT_EQ(loadLayout("ui/Absent.ExportJson"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Absent.ExportJson"), std::string::npos);
}

// Unlike loadLayout, the checker is given full paths and reports through a string, so the caller
// can print the reason itself.
TEST_F(LayoutLoader, CheckerValidatesFilesByPath) {
    const std::string dir = std::string(ZEL_TEST_FIXTURES) + "/ui/";
    std::string error;
    EXPECT_TRUE(checkLayoutFile(dir + "AllWidgets.ExportJson", error)) << error;
    EXPECT_FALSE(checkLayoutFile(dir + "Unsupported.ExportJson", error));
    EXPECT_NE(error.find("SldVolume"), std::string::npos);
    EXPECT_FALSE(checkLayoutFile(dir + "Absent.ExportJson", error));
    // A layout whose widgets are all known still fails when an image file is absent, and the
    // message names widget, class and file.
    EXPECT_FALSE(checkLayoutFile(dir + "MissingImage.ExportJson", error));
    EXPECT_NE(error.find("widget \"ImgGone\" (ImageView): image file \"media/gone.png\" not found"), std::string::npos)
        << error;
}

// Values between two keys are linear: at step 2, halfway from frame 0 to frame 4, x is 450 between
// 400 and 500, and opacity is 155 between 255 and 55. Visibility does not blend and changes at its
// key.
TEST_F(LayoutLoader, AnimationTimelineUnderTheFixedStep) {
    Widget* root = loadLayout("ui/AllWidgets.ExportJson");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    Text* title = as<Text>(root, "TxtTitle");
    // Moves the title away from its first key, so the row for step 0 shows that playing applies
    // that key without waiting for a frame.
    title->setPosition(0, 0);
    LayoutAnimation* pulse = root->playLayoutAnimation("Pulse");  // unit 0.25 s, keys at frames 0, 4, 8
    ASSERT_NE(pulse, nullptr);
    // The last key is at frame 8, and 8 x 0.25 s = 2 s.
    EXPECT_EQ(pulse->getDuration(), 2.f);
    // after n steps of 0.25 s: position, scale, opacity, visibility
    const struct { int steps; Vec2 pos; float sx, sy; int opacity; bool visible, playing; } timeline[] = {
        {0, {400, 450}, 1, 1, 255, true, true},   // applied at once
        {2, {450, 450}, 1.5f, 2, 155, true, true},
        {4, {500, 450}, 2, 3, 55, false, true},
        {6, {500, 400}, 2, 3, 55, false, true},   // scale and opacity hold their last keys
        {8, {500, 350}, 2, 3, 55, false, false},  // the end is applied, then it stops
        {9, {500, 350}, 2, 3, 55, false, false},
    };
    int done = 0;
    for (const auto& k : timeline) {
        // The count carries over from row to row, so going from step 2 to step 4 runs two more
        // frames. Quarter seconds are exact in binary, which allows the exact comparisons below.
        for (; done < k.steps; ++done) frame(0.25f);
        EXPECT_EQ(title->getPosition(), k.pos) << "step " << k.steps;
        EXPECT_EQ(title->getScaleX(), k.sx) << "step " << k.steps;
        EXPECT_EQ(title->getScaleY(), k.sy) << "step " << k.steps;
        EXPECT_EQ(title->getOpacity(), k.opacity) << "step " << k.steps;
        EXPECT_EQ(title->isVisible(), k.visible) << "step " << k.steps;
        EXPECT_EQ(pulse->isPlaying(), k.playing) << "step " << k.steps;
    }

    // a looping animation wraps and stops by name
    LayoutAnimation* spin = root->playLayoutAnimation("Spin");  // unit 0.5 s, scale 1 -> 3 over frames 0..2
    // Three steps make 0.75 s, or frame 1.5 of 2: 1 + 2 x 0.75 = 2.5.
    for (int i = 0; i < 3; ++i) frame(0.25f);
    EXPECT_EQ(title->getScaleX(), 2.5f);
    // At 1 s the loop is complete and starts again at scale 1.
    frame(0.25f);
    EXPECT_EQ(title->getScaleX(), 1.f);
    EXPECT_TRUE(spin->isPlaying());
    frame(0.25f);
    root->stopLayoutAnimation("Spin");
    EXPECT_FALSE(spin->isPlaying());
    // The step before the stop brought the scale to 1.5. This further frame must leave it there:
    // stopping neither rewinds nor finishes the animation.
    frame(0.25f);
    EXPECT_EQ(title->getScaleX(), 1.5f);
}

// There is no value to compare. The frames run after each removal are the test, and it passes by
// reaching its end.
TEST_F(LayoutLoader, AnimationOfARemovedTreeIsSafe) {
    Widget* root = loadLayout("ui/AllWidgets.ExportJson");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    root->playLayoutAnimation("Spin");
    frame(0.25f);
    // a bound widget leaves the tree while the animation plays
    as<Text>(root, "TxtTitle")->removeFromParent();
    frame(0.25f);
    root->removeFromParent();
    frame(0.25f);
    SUCCEED();
}

TEST_F(LayoutLoader, AStretchedBackgroundFillsItsPanelAtEverySize) {
    // A cell's back smaller than the cell: stretched it fills the cell, else it keeps its size.
    for (bool stretched : {true, false}) {
        // The cell is never added to a parent, so this reference keeps it alive through both
        // sizes.
        RefPtr<Layout> cell(Layout::create());
        cell->setBackGroundImage(ImageRef{"media/mini.png", false});
        cell->setBackGroundImageScale9Enabled(stretched);
        // One cell takes both sizes in turn, so the second round shows that the background follows
        // a later resize and that no second child is added.
        for (const Size& s : {Size(73, 73), Size(120, 40)}) {
            cell->setContentSize(s);
            ASSERT_EQ(cell->getChildrenCount(), 1u);
            const Node* back = cell->getChildren()[0];
            const Size& n = back->getContentSize();
            // An empty image would let the unstretched comparison pass without showing anything.
            ASSERT_GT(n.width, 0.f);
            const Size shown(n.width * back->getScaleX(), n.height * back->getScaleY());
            EXPECT_FLOAT_EQ(shown.width, stretched ? s.width : n.width) << stretched;
            EXPECT_FLOAT_EQ(shown.height, stretched ? s.height : n.height) << stretched;
        }
    }
    EXPECT_TRUE(errors.empty());
}
