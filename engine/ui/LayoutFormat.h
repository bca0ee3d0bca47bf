#pragma once
// The in-memory form of a layout file (".ExportJson"): the widget tree and its named
// animations, as read from the subset of the format described in docs/layout-format.md.
// Parsing touches no scene object; building widgets from it is LayoutLoader's job.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiImage.h"

namespace eng::ui {

enum class WidgetClass { Layout, Text, Button, CheckBox, ImageView, LoadingBar, ScrollView, TextField };

using Rgb = std::array<uint8_t, 3>;

struct WidgetDesc {
    WidgetClass cls = WidgetClass::Layout;
    std::string className;  // as written in the file
    // every widget
    std::string name;
    int tag = -1;
    int actionTag = 0;  // binds the widget to animation tracks; 0 = none
    float x = 0, y = 0, width = 0, height = 0;
    float anchorX = 0, anchorY = 0;
    float scaleX = 1, scaleY = 1, rotation = 0;
    uint8_t opacity = 255;
    Rgb color{255, 255, 255};
    bool visible = true;
    bool touchEnabled = false;
    int zOrder = 0;
    // texts (Text, Button title, TextField)
    std::string text;
    std::string fontName;
    float fontSize = 20;
    int hAlign = 0, vAlign = 0;        // Text: 0 left/top, 1 centre, 2 right/bottom
    float areaWidth = 0, areaHeight = 0;  // Text: 0 = fits the text
    Rgb textColor{255, 255, 255};     // Button title
    // images
    ImageRef background;     // Layout, ScrollView
    ImageRef normal, pressed, disabled;  // Button
    ImageRef box, boxSelected, cross, boxDisabled, crossDisabled;  // CheckBox
    ImageRef image;          // ImageView, LoadingBar
    bool scale9 = false;
    // Layout, ScrollView background colour
    int colorType = 0;  // 0 none, 1 solid
    Rgb bgColor{0, 0, 0};
    uint8_t bgOpacity = 255;
    bool clip = false;
    // CheckBox
    bool selected = false;
    // LoadingBar
    float percent = 100;
    int barDirection = 0;  // 0 fills from the left, 1 from the right
    // ScrollView
    float innerWidth = 0, innerHeight = 0;
    int scrollDirection = 1;  // 1 vertical, 2 horizontal, 3 both
    bool bounce = false;
    // TextField
    std::string placeholder;
    int maxLength = 0;  // 0 = unlimited
    bool password = false;
    std::string passwordChar = "*";

    std::vector<WidgetDesc> children;
};

// One key of a track: a frame index and the properties it sets.
struct KeyDesc {
    int frame = 0;
    std::optional<std::array<float, 2>> position;
    std::optional<std::array<float, 2>> scale;
    std::optional<uint8_t> opacity;
    std::optional<bool> visible;
};

struct TrackDesc {
    int actionTag = 0;
    std::vector<KeyDesc> keys;  // ascending frames
};

struct AnimationDesc {
    std::string name;
    float unitTime = 0.1f;  // seconds per frame index
    bool loop = false;
    std::vector<TrackDesc> tracks;
    int lastFrame() const;
};

struct LayoutDesc {
    float designWidth = 0, designHeight = 0;
    std::vector<std::string> sheets;  // ".plist" sheets to load before images resolve
    WidgetDesc root;
    std::vector<AnimationDesc> animations;
};

// Parses layout text. On failure returns false with error naming the file and, where it
// applies, the widget or animation ("<file>: widget \"Name\" (Class): reason").
bool parseLayout(const std::string& text, const std::string& fileName, LayoutDesc& out, std::string& error);

const char* widgetClassName(WidgetClass cls);

}  // namespace eng::ui
