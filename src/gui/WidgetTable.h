#pragma once
// The widgets every screen looks up in its layout files, listed once. Each family of screens
// registers its layouts in its own source with a static WidgetTableEntry; --check-assets loads
// every registered layout and reports each listed widget it lacks. At run time screens look
// their widgets up through screenWidget*, which write the error line naming the file and the
// widget when one is missing, so the screen goes on without it.
#include <initializer_list>
#include <iosfwd>
#include <vector>

#include "engine/ui/Widget.h"

namespace zel {

struct AssetProblem;

// A widget found by name, or by tag when name is null.
struct WidgetRef {
    const char* name = nullptr;
    int tag = -1;
    WidgetRef(const char* n) : name(n) {}  // NOLINT: table rows read as plain names
    explicit WidgetRef(int t) : tag(t) {}
};

struct LayoutWidgets {
    const char* file;
    std::vector<WidgetRef> widgets;
};

struct WidgetTableEntry {
    WidgetTableEntry(std::initializer_list<LayoutWidgets> layouts);
};

// A skeleton a screen shows (skin -1: none), with the animations it plays.
struct ScreenSkeleton {
    const char* name;
    int skin;
    std::vector<const char*> animations;
};

struct ScreenSkeletonEntry {
    ScreenSkeletonEntry(std::initializer_list<ScreenSkeleton> skeletons);
};

// Every registered layout, in registration order.
const std::vector<LayoutWidgets>& widgetTable();
// The registered widgets of one layout file, or null.
const LayoutWidgets* findLayoutWidgets(const char* file);

eng::ui::Widget* screenWidget(eng::Node* root, const char* file, const char* name);
eng::ui::Widget* screenWidgetByTag(eng::Node* root, const char* file, int tag);

template <class T>
T* screenWidgetAs(eng::Node* root, const char* file, const char* name) {
    return dynamic_cast<T*>(screenWidget(root, file, name));
}

// --check-assets: every registered file loads and holds every listed widget, and every
// registered skeleton loads with the animations listed.
void checkWidgetTable(std::ostream& out, std::vector<AssetProblem>& problems);

}  // namespace zel
