/*
 * Checks that parseLayout turns exported UI JSON into a LayoutDesc: a tree of widgets plus a list
 * of animations whose tracks refer to widgets by tag. One test reads a fixture holding the
 * supported widget classes and compares the fields, and the other feeds small broken documents and
 * checks the wording of the error. Both work on text in memory handed to the parser along with a
 * file name, which the parser uses to begin its messages.
 */
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/ui/LayoutFormat.h"

using namespace eng::ui;

namespace {

// Reads by full path, so these tests need no change to the shared FileUtils root.
std::string fixture(const std::string& name) {
    return *eng::FileUtils::readTextAt(std::string(ZEL_TEST_FIXTURES) + "/ui/" + name);
}

// Searches depth first, a parent before its children, and returns the first widget of that name or
// null. The pointer leads into the tree passed in, so it is valid only while that LayoutDesc lives
// and its children are not changed.
const WidgetDesc* find(const WidgetDesc& w, const std::string& name) {
    if (w.name == name) return &w;
    for (const WidgetDesc& c : w.children)
        if (const WidgetDesc* f = find(c, name)) return f;
    return nullptr;
}

}  // namespace

TEST(LayoutFormat, ReadsEverySupportedClass) {
    LayoutDesc d;
    std::string err;
    ASSERT_TRUE(parseLayout(fixture("AllWidgets.ExportJson"), "AllWidgets.ExportJson", d, err)) << err;
    EXPECT_EQ(d.root.cls, WidgetClass::Layout);
    EXPECT_EQ(d.root.colorType, 1);
    EXPECT_EQ(d.root.bgOpacity, 128);
    const struct { const char* name; WidgetClass cls; int tag; } cases[] = {
        {"TxtTitle", WidgetClass::Text, 2},      {"BtnGo", WidgetClass::Button, 3},
        {"Cb1", WidgetClass::CheckBox, 4},       {"ImgIcon", WidgetClass::ImageView, 5},
        {"BarHp", WidgetClass::LoadingBar, 6},   {"RGrpList", WidgetClass::ScrollView, 8},
        {"GrpRow", WidgetClass::Layout, 9},      {"TxtDeep", WidgetClass::Text, 10},
        {"Input_Debug", WidgetClass::TextField, 11},
    };
    for (const auto& c : cases) {
        // Stops the test when a name is missing. The checks after the loop dereference find's
        // result directly, and they may do so because the names they use are all in this table.
        const WidgetDesc* w = find(d.root, c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->cls, c.cls) << c.name;
        EXPECT_EQ(w->tag, c.tag) << c.name;
    }
    const WidgetDesc& btn = *find(d.root, "BtnGo");
    EXPECT_EQ(btn.normal.name, "mini/a.png");
    EXPECT_TRUE(btn.normal.fromFrame);
    // The flag is kept for each button image separately: the normal one comes from a sprite frame
    // while the disabled one does not.
    EXPECT_FALSE(btn.disabled.fromFrame);
    EXPECT_EQ(btn.text, "Go");
    EXPECT_EQ(btn.textColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(btn.anchorX, 0.5f);  // non-panel default
    EXPECT_TRUE(find(d.root, "Cb1")->selected);
    EXPECT_EQ(find(d.root, "BarHp")->percent, 40.f);
    EXPECT_EQ(find(d.root, "BarHp")->barDirection, 1);
    EXPECT_EQ(find(d.root, "RGrpList")->innerHeight, 600.f);
    EXPECT_EQ(find(d.root, "Input_Debug")->maxLength, 6);
    EXPECT_EQ(find(d.root, "TxtTitle")->hAlign, 1);

    ASSERT_EQ(d.animations.size(), 2u);
    const AnimationDesc& pulse = d.animations[0];
    EXPECT_EQ(pulse.name, "Pulse");
    EXPECT_EQ(pulse.lastFrame(), 8);
    ASSERT_EQ(pulse.tracks.size(), 1u);
    ASSERT_EQ(pulse.tracks[0].keys.size(), 3u);
    // Opacity is optional in a key, so a key that doesn't mention it stays distinct from one that
    // sets it to 0.
    EXPECT_FALSE(pulse.tracks[0].keys[2].opacity.has_value());
    EXPECT_EQ(pulse.tracks[0].keys[1].visible, false);
    EXPECT_TRUE(d.animations[1].loop);
}

TEST(LayoutFormat, ErrorsNameTheFileAndTheWidget) {
    // A root with tag 3 and one child, where CHILD marks the place for the case's widget.
    const std::string tree = R"("widgetTree": {"classname": "Panel", "options": {"name": "Root", "actiontag": 3},
                                 "children": [CHILD]})";
    // child replaces the marker and extra is added after the tree, which is where the animation
    // cases put their data. A widget without a name is reported by its parent's name and its
    // index, as in "Root/0". Track tag 99 matches no widget, while tag 3 is the root's, so that
    // case gets past the tag check and fails on the rotation key.
    const struct { const char* child; const char* extra; const char* expect; } cases[] = {
        {R"({"classname": "Slider", "options": {"name": "SldVolume"}})", "", "widget \"SldVolume\" (Slider): unsupported class"},
        {R"({"classname": "ListView", "options": {}})", "", "widget \"Root/0\" (ListView): unsupported class"},
        {R"({"classname": "Label"})", "", "widget \"Root/0\" (Label): no \"options\""},
        {R"({"classname": "Button", "options": {"name": "B", "normalData": {"path": "x", "resourceType": 2}}})", "",
         "widget \"B\" (Button): \"normalData\" has unsupported resourceType 2"},
        {R"({"classname": "ImageView", "options": {"name": "I", "flipX": true}})", "", "widget \"I\" (ImageView): flipping"},
        {R"({"classname": "Panel", "options": {"name": "P", "colorType": 2}})", "", "widget \"P\" (Panel): unsupported colorType 2"},
        {R"({"classname": "LoadingBar", "options": {"name": "L", "direction": 5}})", "", "widget \"L\" (LoadingBar): unsupported direction"},
        {R"({"classname": "Panel", "options": {"name": "P"}, "children": 3})", "", "widget \"P\" (Panel): \"children\" is not an array"},
        {R"({"classname": "Label", "options": {"name": "T"}})",
         R"(, "animation": {"actionlist": [{"name": "A", "actionnodelist": [{"ActionTag": 99, "actionframelist": []}]}]})",
         "animation \"A\": a track names no widget"},
        {R"({"classname": "Label", "options": {"name": "T"}})",
         R"(, "animation": {"actionlist": [{"name": "A", "actionnodelist": [{"ActionTag": 3, "actionframelist": [{"frameid": 0, "rotation": 90}]}]}]})",
         "animation \"A\": frame 0 sets unsupported key \"rotation\""},
        {R"({"classname": "Label", "options": {"name": "T"}})",
         R"(, "animation": {"actionlist": [{"name": "A"}, {"name": "A"}]})", "animation \"A\": defined twice"},
        {R"({"classname": "Label", "options": {"name": "T"}})",
         R"(, "animation": {"actionlist": [{"name": "A", "unittime": 0}]})", "\"unittime\" must be positive"},
    };
    for (const auto& c : cases) {
        std::string text = "{" + tree + c.extra + "}";
        // The search is case-sensitive, so it passes over the "children" key and finds the marker,
        // which is five letters long.
        text.replace(text.find("CHILD"), 5, c.child);
        LayoutDesc d;
        std::string err;
        EXPECT_FALSE(parseLayout(text, "Case.ExportJson", d, err)) << c.child;
        // A match at position 0 means the message starts with the file name given to parseLayout.
        EXPECT_EQ(err.rfind("Case.ExportJson: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
    }
    // Covers text that fails before any widget is read: empty input, an array at the top, JSON cut
    // short, and an object with no widget tree. With no widget to name, the message must still
    // open with the file.
    for (const char* broken : {"", "[]", "{\"widgetTree\": 1", "{}"}) {
        LayoutDesc d;
        std::string err;
        EXPECT_FALSE(parseLayout(broken, "Broken.ExportJson", d, err)) << broken;
        EXPECT_EQ(err.rfind("Broken.ExportJson: ", 0), 0u) << err;
    }
}
