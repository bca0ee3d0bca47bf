/*
 * Finds widgets by name under one layout root and applies small changes to them. Every lookup goes
 * through get(), so a missing root, a missing widget or one of the wrong type turns the change
 * into nothing.
 */
#include "gui/panels/ScreenWidgets.h"

#include "gui/WidgetTable.h"

namespace zel::growth {

eng::ui::Widget* ScreenWidgets::get(const char* name) const {
    return root_ ? screenWidget(root_, file_, name) : nullptr;
}

// Null also when the widget exists but is not a Text.
eng::ui::Text* ScreenWidgets::text(const char* name) const { return dynamic_cast<eng::ui::Text*>(get(name)); }

void ScreenWidgets::set(const char* name, const std::string& value) const {
    if (eng::ui::Text* t = text(name)) t->setString(value);
}

void ScreenWidgets::show(const char* name, bool visible) const {
    if (eng::ui::Widget* w = get(name)) w->setVisible(visible);
}

void ScreenWidgets::outline(std::initializer_list<const char*> names) const {
    for (const char* n : names)
        if (eng::ui::Text* t = text(n)) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
}

void ScreenWidgets::outline(const std::string& name) const { outline({name.c_str()}); }

}  // namespace zel::growth
