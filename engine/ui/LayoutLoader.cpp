/*
 * Builds live widgets from a parsed layout, and checks layout files without building anything.
 * loadLayout reads and parses a file and hands the result to buildLayout, which loads the sheets,
 * builds the tree from the root down and then attaches the animations to the root. checkLayoutFile
 * shares the parser but then only looks up the sheets and image files the layout names. The enum
 * casts here depend on the ranges enforced by parseLayout, so a LayoutDesc filled by hand must
 * keep to the same values.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace eng::ui {

namespace {

Color3B rgb(const Rgb& c) { return Color3B(c[0], c[1], c[2]); }

// Shared by Layout and ScrollView, which derives from it. colorType must be 0 or 1, as the parser
// ensures.
void setupLayout(Layout* l, const WidgetDesc& d) {
    l->setBackGroundColorType(static_cast<Layout::BackGroundColorType>(d.colorType));
    l->setBackGroundColor(rgb(d.bgColor));
    l->setBackGroundColorOpacity(d.bgOpacity);
    // A scroll view is a window onto larger content, so it clips even if the file leaves
    // "clipAble" off.
    l->setClippingEnabled(d.clip || d.cls == WidgetClass::ScrollView);
    if (!d.background.empty()) l->setBackGroundImage(d.background);
    l->setBackGroundImageScale9Enabled(d.scale9);
}

// Creates the widget and sets what belongs to its class alone; build then applies the properties
// common to all classes.
Widget* makeWidget(const WidgetDesc& d) {
    switch (d.cls) {
    case WidgetClass::Layout: {
        Layout* l = Layout::create();
        setupLayout(l, d);
        return l;
    }
    case WidgetClass::ScrollView: {
        ScrollView* s = ScrollView::create();
        setupLayout(s, d);
        s->setDirection(static_cast<ScrollView::Direction>(d.scrollDirection));
        s->setBounceEnabled(d.bounce);
        return s;
    }
    case WidgetClass::Text: {
        Text* t = Text::create(d.text, d.fontName, d.fontSize);
        t->setTextHorizontalAlignment(static_cast<Text::HAlign>(d.hAlign));
        t->setTextVerticalAlignment(static_cast<Text::VAlign>(d.vAlign));
        t->setTextAreaSize(Size(d.areaWidth, d.areaHeight));
        return t;
    }
    case WidgetClass::Button: {
        Button* b = Button::create(d.normal, d.pressed, d.disabled);
        b->setTitleText(d.text);
        b->setTitleFontName(d.fontName);
        b->setTitleFontSize(d.fontSize);
        b->setTitleColor(rgb(d.textColor));
        b->setScale9Enabled(d.scale9);
        return b;
    }
    case WidgetClass::CheckBox: {
        CheckBox* c = CheckBox::create();
        c->loadTextures(d.box, d.boxSelected, d.cross, d.boxDisabled, d.crossDisabled);
        c->setSelected(d.selected);
        return c;
    }
    case WidgetClass::ImageView: {
        ImageView* v = ImageView::create(d.image);
        v->setScale9Enabled(d.scale9);
        return v;
    }
    case WidgetClass::LoadingBar: {
        LoadingBar* b = LoadingBar::create(d.image, d.percent);
        b->setDirection(static_cast<LoadingBar::Direction>(d.barDirection));
        return b;
    }
    case WidgetClass::TextField: {
        TextField* f = TextField::create(d.placeholder, d.fontName, d.fontSize);
        f->setMaxLength(d.maxLength);
        f->setPasswordEnabled(d.password);
        f->setPasswordStyleText(d.passwordChar);
        f->setString(d.text);
        return f;
    }
    }
    // Each WidgetClass value returns from its own case above. A new class needs a case too, since
    // build uses the result straight away.
    return nullptr;
}

// Builds a widget and, by recursion, its subtree. A size of 0 by 0 leaves the widget the size it
// has from its creation, but one positive side is enough to apply both: 100 by 0 is set as given.
Widget* build(const WidgetDesc& d) {
    Widget* w = makeWidget(d);
    w->setName(d.name);
    w->setTag(d.tag);
    w->setActionTag(d.actionTag);
    w->setAnchorPoint({d.anchorX, d.anchorY});
    // A text measures itself unless the layout gives it a box.
    if (d.cls != WidgetClass::Text && (d.width > 0 || d.height > 0)) w->setContentSize(Size(d.width, d.height));
    w->setPosition(d.x, d.y);
    w->setScale(d.scaleX, d.scaleY);
    w->setRotation(d.rotation);
    w->setOpacity(d.opacity);
    w->setColor(rgb(d.color));
    w->setVisible(d.visible);
    w->setLocalZOrder(d.zOrder);
    w->setTouchEnabled(d.touchEnabled);
    // Comes after setContentSize because the inner container is kept at least as large as the
    // view, and before the children, which are added into that container.
    if (d.cls == WidgetClass::ScrollView)
        static_cast<ScrollView*>(w)->setInnerContainerSize(Size(d.innerWidth, d.innerHeight));
    for (const WidgetDesc& c : d.children) w->addChild(build(c), c.zOrder);
    return w;
}

}  // namespace

// The sheets come first so that images given by frame name can be found while the widgets are
// created. The animations come last because they are created against the finished tree.
Widget* buildLayout(const LayoutDesc& desc) {
    for (const std::string& sheet : desc.sheets) loadImageSheet(sheet);
    Widget* root = build(desc.root);
    for (const AnimationDesc& a : desc.animations) root->addLayoutAnimation(LayoutAnimation::create(a, root));
    return root;
}

Widget* loadLayout(const std::string& fileName) {
    const auto text = FileUtils::instance().readText(fileName);
    if (!text) {
        ENG_ERROR("layout %s: cannot read the file", fileName.c_str());
        return nullptr;
    }
    LayoutDesc desc;
    std::string error;
    if (!parseLayout(*text, fileName, desc, error)) {
        // The parser's message already starts with the file name, so it is not added again.
        ENG_ERROR("layout %s", error.c_str());
        return nullptr;
    }
    return buildLayout(desc);
}

namespace {

// Image files of the tree that the content pack lacks. Frame names depend on the sheets the
// game has loaded by then, so only files are checked here.
bool checkImageFiles(const WidgetDesc& d, const std::string& path, std::string& error) {
    // Lists the image fields of all classes. Those that do not belong to this widget's class are
    // empty and are skipped, so no switch on the class is needed. A new ImageRef in WidgetDesc
    // must be added here to be checked.
    for (const ImageRef* img : {&d.background, &d.normal, &d.pressed, &d.disabled, &d.box, &d.boxSelected, &d.cross,
                                &d.boxDisabled, &d.crossDisabled, &d.image}) {
        if (img->empty() || img->fromFrame || FileUtils::instance().exists(img->name)) continue;
        error = path + ": widget \"" + d.name + "\" (" + d.className + "): image file \"" + img->name + "\" not found";
        return false;
    }
    for (const WidgetDesc& c : d.children)
        if (!checkImageFiles(c, path, error)) return false;
    return true;
}

}  // namespace

// Stops at the first problem, in the order file, format, sheets, images. The layout is read from
// the path as given, while its sheets and images are searched for through FileUtils.
bool checkLayoutFile(const std::string& path, std::string& error) {
    const auto text = FileUtils::readTextAt(path);
    if (!text) {
        error = path + ": cannot read the file";
        return false;
    }
    LayoutDesc desc;
    if (!parseLayout(*text, path, desc, error)) return false;
    for (const std::string& sheet : desc.sheets) {
        const std::string full = FileUtils::instance().fullPathFor(sheet);
        std::string why;
        // When the sheet is not found, || skips checkSheetFile and why stays empty, so the message
        // below says "not found" instead. Otherwise why carries the reason from the sheet check.
        if (full.empty() || !checkSheetFile(full, why)) {
            error = path + ": sheet \"" + sheet + "\" " + (full.empty() ? std::string("not found") : why);
            return false;
        }
    }
    return checkImageFiles(desc.root, path, error);
}

}  // namespace eng::ui
