/*
 * Keeps two program-wide lists, layouts with their widgets and skeletons with their animations,
 * filled by the constructors of the entry objects. checkWidgetTable loads everything listed and
 * collects what is lacking, while screenWidget and screenWidgetByTag search a layout that is
 * already loaded and log a miss. The lists hold the given char pointers, not copies of the text,
 * so those strings must live as long as the lists are used.
 */
#include "gui/WidgetTable.h"

#include <cstring>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "resource/ItemMetaAssetCheck.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {

// A local static is built on first use, so it is ready even when a static entry in another source
// file is initialised first; a plain global might not be.
std::vector<LayoutWidgets>& table() {
    static std::vector<LayoutWidgets> t;
    return t;
}

std::vector<ScreenSkeleton>& skeletons() {
    static std::vector<ScreenSkeleton> s;
    return s;
}

std::string refText(const WidgetRef& w) { return w.name ? w.name : "tag " + std::to_string(w.tag); }

}  // namespace

WidgetTableEntry::WidgetTableEntry(std::initializer_list<LayoutWidgets> layouts) {
    for (const auto& l : layouts) table().push_back(l);
}

ScreenSkeletonEntry::ScreenSkeletonEntry(std::initializer_list<ScreenSkeleton> list) {
    for (const auto& s : list) skeletons().push_back(s);
}

const std::vector<LayoutWidgets>& widgetTable() { return table(); }

const LayoutWidgets* findLayoutWidgets(const char* file) {
    // The first match wins if a file is registered twice. The pointer leads into the vector, so a
    // later registration may invalidate it.
    for (const auto& l : table())
        if (std::strcmp(l.file, file) == 0) return &l;
    return nullptr;
}

eng::ui::Widget* screenWidget(eng::Node* root, const char* file, const char* name) {
    // A null root is logged and answered like a missing widget, so callers only have to test the
    // result.
    eng::ui::Widget* w = root ? eng::ui::findWidget(root, name) : nullptr;
    if (!w) ENG_ERROR("%s: widget %s missing", file, name);
    return w;
}

eng::ui::Widget* screenWidgetByTag(eng::Node* root, const char* file, int tag) {
    eng::ui::Widget* w = root ? eng::ui::findWidgetByTag(root, tag) : nullptr;
    if (!w) ENG_ERROR("%s: widget with tag %d missing", file, tag);
    return w;
}

void checkWidgetTable(std::ostream& out, std::vector<AssetProblem>& problems) {
    size_t widgets = 0;
    for (const auto& l : table()) {
        eng::RefPtr<eng::ui::Widget> root(eng::ui::loadLayout(l.file));
        if (!root) {
            problems.push_back({std::string("ui/") + l.file, "", "", "screen layout missing or unreadable"});
            // An unreadable layout counts as one problem; its widgets are neither reported nor
            // added to the total.
            continue;
        }
        for (const auto& w : l.widgets) {
            ++widgets;
            const bool found = w.name ? eng::ui::findWidget(root.get(), w.name) != nullptr
                                      : eng::ui::findWidgetByTag(root.get(), w.tag) != nullptr;
            if (!found) problems.push_back({std::string("ui/") + l.file, "", refText(w), "widget missing"});
        }
    }
    out << "screen layouts: " << table().size() << " files, " << widgets << " widgets\n";
    for (const auto& s : skeletons()) {
        const std::string file = std::string("spine/") + s.name + ".json";
        const auto data = ResourceManager::instance().getSkeletonData(s.name, s.skin);
        if (!data) {
            problems.push_back({file, "", "", "screen skeleton missing or unreadable"});
            continue;
        }
        for (const char* anim : s.animations)
            if (!data->findAnimation(anim)) problems.push_back({file, "", anim, "animation missing"});
    }
    out << "screen skeletons: " << skeletons().size() << " files\n";
}

}  // namespace zel
