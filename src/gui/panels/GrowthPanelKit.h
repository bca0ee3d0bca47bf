#pragma once
// What the growth panels (refine, strengthen, skills, pets) share: typed widget lookups in
// one layout file, texts from the language table, outlines, toasts and the success burst.
#include <initializer_list>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace zel::growth {

constexpr float SUCCESS_TIME = 1.1f;  // the success burst is removed after this
constexpr int Z_EFFECT = 100;

std::string lang(int id);
// The toast of a text, on the running scene.
void toast(const std::string& text);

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

// The skeleton "sucess" playing "up" once (anchor (0, 0), scale 0.5) inside an empty sprite at
// the centre of the visible area, added to parent at z 100 and removed after 1.1 s.
void playSuccessEffect(eng::Node* parent);

// Slides node from offset above its position back to it in the time given.
void slideDownFrom(eng::Node* node, float offset, float time);

}  // namespace zel::growth
