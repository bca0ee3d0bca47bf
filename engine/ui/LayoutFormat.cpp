/*
 * Turns layout text into a LayoutDesc and rejects what the engine does not support, so that later
 * steps can trust the values they cast to enums. parseLayout reads the sheet names, then the
 * widget tree, then the animations, which come last because their tracks are matched against the
 * tags found in the tree. A widget is read in three steps (common options, class options,
 * children) and the children recurse through the same path. Parsing stops at the first fault: the
 * method that finds it writes one message through Parser::fail, and false travels back up through
 * the callers.
 */
#include "engine/ui/LayoutFormat.h"

#include <algorithm>
#include <set>

#include "engine/core/Json.h"

namespace eng::ui {

namespace {

using json::JValue;

// Pairs a class name in the file with its WidgetClass. Several names may map to one class, and the
// order of the table matters: widgetClassName returns the first match, so Layout reports "Panel"
// and Text reports "Label".
struct ClassEntry {
    const char* name;
    WidgetClass cls;
};
// Class names as the export tool writes them, plus our short aliases.
constexpr ClassEntry kClasses[] = {
    {"Panel", WidgetClass::Layout},         {"Layout", WidgetClass::Layout},
    {"Label", WidgetClass::Text},           {"Text", WidgetClass::Text},
    {"Button", WidgetClass::Button},        {"CheckBox", WidgetClass::CheckBox},
    {"ImageView", WidgetClass::ImageView},  {"LoadingBar", WidgetClass::LoadingBar},
    {"ScrollView", WidgetClass::ScrollView}, {"TextField", WidgetClass::TextField},
};

// Holds the state shared by one parse: the file name that starts each message and the caller's
// error string. Both are kept as references, so they must outlive the parser.
class Parser {
public:
    Parser(const std::string& file, std::string& error) : file_(file), error_(error) {}

    bool widget(const JValue& v, WidgetDesc& out, const std::string& where);
    bool animations(const JValue& v, const WidgetDesc& root, std::vector<AnimationDesc>& out);

    // Always returns false, so a caller can report and leave in one statement: return fail(...).
    // It replaces the error text, so a caller that gets false must pass it on without calling fail
    // again, or the precise message is lost.
    bool fail(const std::string& what) {
        error_ = file_ + ": " + what;
        return false;
    }

private:
    // The options every class has (place, size, look, touch).
    bool commonOptions(const JValue& o, WidgetDesc& out, const std::string& who);
    // The options of the widget's own class.
    bool classOptions(const JValue& o, WidgetDesc& out, const std::string& who);
    bool children(const JValue& v, WidgetDesc& out, const std::string& path, const std::string& who);
    bool image(const JValue& opts, const char* key, ImageRef& out, const std::string& who);
    bool key(const JValue& v, KeyDesc& out, const std::string& who);

    const std::string& file_;
    std::string& error_;
};

// Falls back to the node path when the widget has no name, so a message can still be traced: an
// unnamed Button at root/2 gives widget "root/2" (Button).
std::string widgetLabel(const std::string& name, const std::string& cls, const std::string& where) {
    std::string s = "widget \"" + (name.empty() ? where : name) + "\"";
    if (!cls.empty()) s += " (" + cls + ")";
    return s;
}

// Clamps before narrowing to a byte, because a plain cast would wrap: 300 becomes 255 here rather
// than 44, and -5 becomes 0 rather than 251.
uint8_t byteOf(const JValue& o, const char* k, uint8_t def) {
    return static_cast<uint8_t>(std::clamp(json::getInt(o, k, def), 0, 255));
}

// Each channel falls back on its own, so a file that sets only the red key keeps the default green
// and blue.
Rgb rgbOf(const JValue& o, const char* r, const char* g, const char* b, Rgb def) {
    return {byteOf(o, r, def[0]), byteOf(o, g, def[1]), byteOf(o, b, def[2])};
}

// A missing key is not an error: out stays as it was and the caller carries on. False means the
// key is there but malformed, with the error already set.
bool Parser::image(const JValue& opts, const char* key, ImageRef& out, const std::string& who) {
    const JValue* d = json::member(opts, key);
    if (!d) return true;
    if (!d->IsObject()) return fail(who + ": \"" + key + "\" is not an object");
    out.name = json::getString(*d, "path");
    const int type = json::getInt(*d, "resourceType", 0);
    if (type != 0 && type != 1) return fail(who + ": \"" + key + "\" has unsupported resourceType " + std::to_string(type));
    // Type 0 names an image file and type 1 a frame of a sheet. Other types were refused above, so
    // the flag covers both cases.
    out.fromFrame = type == 1;
    return true;
}

// Fills out from one widget object and, through children, its whole subtree. The label is built
// before the class is checked so that an unsupported class can be reported with the widget's name.
bool Parser::widget(const JValue& v, WidgetDesc& out, const std::string& where) {
    if (!v.IsObject()) return fail("widget at " + where + " is not an object");
    out.className = json::getString(v, "classname");
    const JValue* opts = json::member(v, "options");
    const std::string name = opts ? json::getString(*opts, "name") : std::string();
    const std::string who = widgetLabel(name, out.className, where);
    const ClassEntry* entry = nullptr;
    for (const ClassEntry& c : kClasses)
        if (out.className == c.name) entry = &c;
    if (!entry) return fail(who + ": unsupported class");
    // Must be set before the option readers run: commonOptions picks its defaults by class and
    // classOptions switches on it.
    out.cls = entry->cls;
    if (!opts || !opts->IsObject()) return fail(who + ": no \"options\" object");
    out.name = name;
    // The order counts, and && stops at the first failure. classOptions uses the width and height
    // that commonOptions has read, as the default inner size of a scroll view. A named widget
    // starts a new path for its children, so messages below it count from the nearest named
    // ancestor.
    return commonOptions(*opts, out, who) && classOptions(*opts, out, who) &&
           children(v, out, name.empty() ? where : name, who);
}

bool Parser::commonOptions(const JValue& o, WidgetDesc& out, const std::string& who) {
    out.tag = json::getInt(o, "tag", -1);
    out.actionTag = json::getInt(o, "actiontag", 0);
    out.x = json::getFloat(o, "x");
    out.y = json::getFloat(o, "y");
    out.width = json::getFloat(o, "width");
    out.height = json::getFloat(o, "height");
    // Containers are anchored at their lower corner by default and other widgets at their centre,
    // so a file that omits the anchor places a Layout and a Button differently for the same x and
    // y.
    out.anchorX = json::getFloat(o, "anchorPointX", out.cls == WidgetClass::Layout || out.cls == WidgetClass::ScrollView ? 0.f : 0.5f);
    out.anchorY = json::getFloat(o, "anchorPointY", out.cls == WidgetClass::Layout || out.cls == WidgetClass::ScrollView ? 0.f : 0.5f);
    out.scaleX = json::getFloat(o, "scaleX", 1);
    out.scaleY = json::getFloat(o, "scaleY", 1);
    out.rotation = json::getFloat(o, "rotation", 0);
    out.opacity = byteOf(o, "opacity", 255);
    out.color = rgbOf(o, "colorR", "colorG", "colorB", {255, 255, 255});
    out.visible = json::getBool(o, "visible", true);
    // Only the interactive classes take touches by default. An explicit "touchAble" wins either
    // way, so a Layout can be made to take them and a Button to ignore them.
    const bool takesTouches = out.cls == WidgetClass::Button || out.cls == WidgetClass::CheckBox ||
                              out.cls == WidgetClass::TextField || out.cls == WidgetClass::ScrollView;
    out.touchEnabled = json::getBool(o, "touchAble", takesTouches);
    out.zOrder = json::getInt(o, "ZOrder", 0);
    // Refused rather than ignored, since WidgetDesc has no field for flipping and the widget would
    // otherwise appear unflipped with no message.
    if (json::getBool(o, "flipX") || json::getBool(o, "flipY")) return fail(who + ": flipping is not supported");
    if (out.width < 0 || out.height < 0) return fail(who + ": negative size");
    return true;
}

// Reads only the keys of the widget's own class; the fields of the other classes keep their
// defaults from WidgetDesc. Numbers that the loader casts to enums are range-checked here.
bool Parser::classOptions(const JValue& o, WidgetDesc& out, const std::string& who) {
    switch (out.cls) {
    case WidgetClass::Layout:
    case WidgetClass::ScrollView:
        if (!image(o, "backGroundImageData", out.background, who)) return false;
        out.colorType = json::getInt(o, "colorType", 0);
        if (out.colorType != 0 && out.colorType != 1) return fail(who + ": unsupported colorType " + std::to_string(out.colorType));
        out.bgColor = rgbOf(o, "bgColorR", "bgColorG", "bgColorB", {0, 0, 0});
        out.bgOpacity = byteOf(o, "bgColorOpacity", 255);
        out.clip = json::getBool(o, "clipAble");
        out.scale9 = json::getBool(o, "backGroundScale9Enable");
        if (out.cls == WidgetClass::ScrollView) {
            // Without an inner size the content is as large as the view. With a width of 300 and
            // no "innerWidth", innerWidth is 300.
            out.innerWidth = json::getFloat(o, "innerWidth", out.width);
            out.innerHeight = json::getFloat(o, "innerHeight", out.height);
            // Starts at 1, unlike the loading bar's "direction", which uses the same key with the
            // values 0 and 1.
            out.scrollDirection = json::getInt(o, "direction", 1);
            if (out.scrollDirection < 1 || out.scrollDirection > 3)
                return fail(who + ": unsupported direction " + std::to_string(out.scrollDirection));
            out.bounce = json::getBool(o, "bounceEnable");
        }
        break;
    case WidgetClass::Text:
        out.text = json::getString(o, "text");
        out.fontName = json::getString(o, "fontName");
        out.fontSize = json::getFloat(o, "fontSize", 20);
        out.hAlign = json::getInt(o, "hAlignment", 0);
        out.vAlign = json::getInt(o, "vAlignment", 0);
        out.areaWidth = json::getFloat(o, "areaWidth", 0);
        out.areaHeight = json::getFloat(o, "areaHeight", 0);
        if (out.hAlign < 0 || out.hAlign > 2 || out.vAlign < 0 || out.vAlign > 2) return fail(who + ": unsupported alignment");
        break;
    case WidgetClass::Button:
        if (!image(o, "normalData", out.normal, who) || !image(o, "pressedData", out.pressed, who) ||
            !image(o, "disabledData", out.disabled, who))
            return false;
        out.text = json::getString(o, "text");
        out.fontName = json::getString(o, "fontName");
        out.fontSize = json::getFloat(o, "fontSize", 20);
        out.textColor = rgbOf(o, "textColorR", "textColorG", "textColorB", {255, 255, 255});
        out.scale9 = json::getBool(o, "scale9Enable");
        break;
    case WidgetClass::CheckBox:
        if (!image(o, "backGroundBoxData", out.box, who) || !image(o, "backGroundBoxSelectedData", out.boxSelected, who) ||
            !image(o, "frontCrossData", out.cross, who) || !image(o, "backGroundBoxDisabledData", out.boxDisabled, who) ||
            !image(o, "frontCrossDisabledData", out.crossDisabled, who))
            return false;
        out.selected = json::getBool(o, "selectedState");
        break;
    case WidgetClass::ImageView:
        if (!image(o, "fileNameData", out.image, who)) return false;
        out.scale9 = json::getBool(o, "scale9Enable");
        break;
    case WidgetClass::LoadingBar:
        if (!image(o, "textureData", out.image, who)) return false;
        // Out-of-range values are pulled in rather than refused: 130 becomes 100 and -20 becomes
        // 0.
        out.percent = std::clamp(json::getFloat(o, "percent", 100), 0.f, 100.f);
        out.barDirection = json::getInt(o, "direction", 0);
        if (out.barDirection != 0 && out.barDirection != 1)
            return fail(who + ": unsupported direction " + std::to_string(out.barDirection));
        break;
    case WidgetClass::TextField:
        out.text = json::getString(o, "text");
        out.placeholder = json::getString(o, "placeHolder");
        out.fontName = json::getString(o, "fontName");
        out.fontSize = json::getFloat(o, "fontSize", 20);
        // 0 stands for no limit, so the length counts only when "maxLengthEnable" is true. A
        // negative length becomes 0 and therefore also means no limit.
        out.maxLength = json::getBool(o, "maxLengthEnable") ? std::max(0, json::getInt(o, "maxLength", 0)) : 0;
        out.password = json::getBool(o, "passwordEnable");
        out.passwordChar = json::getString(o, "passwordStyleText", "*");
        break;
    }
    return true;
}

// A missing "children" member means a leaf. The vector gets its full size before the recursion, so
// the reference passed to each widget call stays valid while its subtree is filled. Paths grow by
// index: the third child of root is root/2, and its first child is root/2/0.
bool Parser::children(const JValue& v, WidgetDesc& out, const std::string& path, const std::string& who) {
    if (const JValue* kids = json::member(v, "children")) {
        if (!kids->IsArray()) return fail(who + ": \"children\" is not an array");
        out.children.resize(kids->Size());
        for (rapidjson::SizeType i = 0; i < kids->Size(); ++i)
            if (!widget((*kids)[i], out.children[i], path + "/" + std::to_string(i))) return false;
    }
    return true;
}

// Gathers the tags of the whole subtree. Tag 0 means unbound and is left out, so a track that
// names 0 is refused later. Widgets that share a tag leave one entry, and the duplicate is not
// reported.
void collectActionTags(const WidgetDesc& w, std::set<int>& tags) {
    if (w.actionTag != 0) tags.insert(w.actionTag);
    for (const WidgetDesc& c : w.children) collectActionTags(c, tags);
}

// Reads one key of a track. A property the frame does not set stays an empty optional, which keeps
// "not set" apart from a value such as opacity 0 or visible false.
bool Parser::key(const JValue& v, KeyDesc& out, const std::string& who) {
    if (!v.IsObject()) return fail(who + ": a frame is not an object");
    if (!json::read(v, "frameid", out.frame) || out.frame < 0) return fail(who + ": a frame without a valid \"frameid\"");
    // The presence of the key is enough to refuse the frame, even with a value of 0.
    for (const char* k : {"rotation", "skewx", "skewy", "colorr", "colorg", "colorb"})
        if (json::member(v, k)) return fail(who + ": frame " + std::to_string(out.frame) + " sets unsupported key \"" + k + "\"");
    if (json::getInt(v, "tweenType", 0) != 0)
        return fail(who + ": frame " + std::to_string(out.frame) + " uses an unsupported tweenType");
    float a, b;
    // Both coordinates are needed. A frame with "positionx" alone leaves the position unset, and
    // the scale below follows the same rule.
    if (json::read(v, "positionx", a) && json::read(v, "positiony", b)) out.position = std::array<float, 2>{a, b};
    if (json::read(v, "scalex", a) && json::read(v, "scaley", b)) out.scale = std::array<float, 2>{a, b};
    int op;
    if (json::read(v, "opacity", op)) out.opacity = static_cast<uint8_t>(std::clamp(op, 0, 255));
    bool vis;
    if (json::read(v, "visible", vis)) out.visible = vis;
    return true;
}

// Appends the animations to out. It needs the finished widget tree, since a track is accepted only
// if its tag belongs to a widget under root. A file without "actionlist" has no animations and is
// valid.
bool Parser::animations(const JValue& v, const WidgetDesc& root, std::vector<AnimationDesc>& out) {
    if (!v.IsObject()) return fail("\"animation\" is not an object");
    const JValue* list = json::member(v, "actionlist");
    if (!list) return true;
    if (!list->IsArray()) return fail("\"actionlist\" is not an array");
    std::set<int> tags;
    collectActionTags(root, tags);
    std::set<std::string> names;
    for (const JValue& a : list->GetArray()) {
        AnimationDesc anim;
        anim.name = json::getString(a, "name");
        const std::string who = "animation \"" + anim.name + "\"";
        if (anim.name.empty()) return fail("an animation without a name");
        // insert reports false in second when the name is already in the set, so names stay unique
        // within a file.
        if (!names.insert(anim.name).second) return fail(who + ": defined twice");
        anim.unitTime = json::getFloat(a, "unittime", 0.1f);
        // Written as a negated comparison so that NaN, for which every ordering test is false, is
        // refused together with 0 and negative values.
        if (!(anim.unitTime > 0)) return fail(who + ": \"unittime\" must be positive");
        anim.loop = json::getBool(a, "loop");
        const JValue* nodes = json::member(a, "actionnodelist");
        if (nodes && !nodes->IsArray()) return fail(who + ": \"actionnodelist\" is not an array");
        if (nodes) {
            for (const JValue& n : nodes->GetArray()) {
                TrackDesc track;
                // The || reads the tag first, so the lookup runs only on a value that was read.
                if (!json::read(n, "ActionTag", track.actionTag) || !tags.count(track.actionTag))
                    return fail(who + ": a track names no widget's actiontag");
                const JValue* frames = json::member(n, "actionframelist");
                if (!frames || !frames->IsArray()) return fail(who + ": a track without \"actionframelist\"");
                for (const JValue& f : frames->GetArray()) {
                    KeyDesc k;
                    if (!key(f, k, who)) return false;
                    track.keys.push_back(k);
                }
                // Gives the ascending order TrackDesc promises, whatever the order in the file:
                // frames 10, 0, 5 become 0, 5, 10. lastFrame relies on it. The sort is stable, so
                // keys on the same frame keep their file order.
                std::stable_sort(track.keys.begin(), track.keys.end(),
                                 [](const KeyDesc& l, const KeyDesc& r) { return l.frame < r.frame; });
                anim.tracks.push_back(std::move(track));
            }
        }
        out.push_back(std::move(anim));
    }
    return true;
}

}  // namespace

// Looks only at the last key of each track, which is its highest frame because parsing sorted
// them. Tracks ending at 30 and 45 give 45. Without keys the result is 0.
int AnimationDesc::lastFrame() const {
    int last = 0;
    for (const TrackDesc& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().frame);
    return last;
}

const char* widgetClassName(WidgetClass cls) {
    for (const ClassEntry& c : kClasses)
        if (c.cls == cls) return c.name;
    return "?";
}

bool parseLayout(const std::string& text, const std::string& fileName, LayoutDesc& out, std::string& error) {
    // Clears what an earlier parse left in out. After a failure out may hold a partly filled
    // layout, so use it only when the result is true.
    out = LayoutDesc{};
    Parser p(fileName, error);
    rapidjson::Document doc;
    if (!json::parse(text, doc) || !doc.IsObject()) return p.fail("not a JSON object");
    out.designWidth = json::getFloat(doc, "designWidth");
    out.designHeight = json::getFloat(doc, "designHeight");
    if (const JValue* tex = json::member(doc, "textures")) {
        if (!tex->IsArray()) return p.fail("\"textures\" is not an array");
        for (const JValue& t : tex->GetArray()) {
            if (!t.IsString()) return p.fail("\"textures\" holds a non-text entry");
            // Passes the length so that a name is taken whole, even if it contains a null
            // character.
            out.sheets.emplace_back(t.GetString(), t.GetStringLength());
        }
    }
    const JValue* tree = json::member(doc, "widgetTree");
    if (!tree) return p.fail("no \"widgetTree\"");
    // Must come before the animations, which check their tags against out.root.
    if (!p.widget(*tree, out.root, "root")) return false;
    if (const JValue* anim = json::member(doc, "animation"))
        if (!p.animations(*anim, out.root, out.animations)) return false;
    return true;
}

}  // namespace eng::ui
