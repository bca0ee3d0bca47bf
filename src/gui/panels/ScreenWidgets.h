#pragma once
// Typed lookups of the widgets of one layout file, as the growth panels make them.
#include <initializer_list>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace zel::growth {

// The widgets of one layout file, looked up through the widget table (error line when missing).
class ScreenWidgets {
public:
    ScreenWidgets() = default;
    ScreenWidgets(eng::Node* root, const char* file) : root_(root), file_(file) {}
    eng::ui::Widget* get(const char* name) const;
    eng::ui::Text* text(const char* name) const;
    // Sets a text's string; nothing when the text is missing.
    void set(const char* name, const std::string& value) const;
    void show(const char* name, bool visible) const;
    // A black outline of width 1 on each text.
    void outline(std::initializer_list<const char*> names) const;
    void outline(const std::string& name) const;
    eng::Node* root() const { return root_; }
    const char* file() const { return file_; }

private:
    eng::Node* root_ = nullptr;
    const char* file_ = "";
};

}  // namespace zel::growth
