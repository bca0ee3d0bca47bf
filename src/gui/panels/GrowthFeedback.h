#pragma once
// How the growth panels (refine, strengthen, skills, pets) answer the player: texts from the
// language table, toasts, the success burst and the slide-in (their widget lookups:
// ScreenWidgets.h).
#include <string>

#include "engine/scene/Node.h"
#include "gui/PayCheckPanel.h"

namespace zel::growth {

constexpr float SUCCESS_TIME = 1.1f;  // the success burst is removed after this
constexpr int Z_EFFECT = 100;

std::string lang(int id);
// The toast of a text, on the running scene.
void toast(const std::string& text);

// The skeleton "sucess" playing "up" once (anchor (0, 0), scale 0.5) inside an empty sprite at
// the centre of the visible area, added to parent at z 100 and removed after 1.1 s.
void playSuccessEffect(eng::Node* parent);

// The diamond dialog of a growth step into slot: the pay title, the price and the line desText,
// on parent at z 100. Null while the one in slot is still shown, or without a parent.
PayCheckPanel* openPayDialog(eng::RefPtr<PayCheckPanel>& slot, eng::Node* parent, int price, int desText,
                             PayCheckPanel::Callback confirm, PayCheckPanel::Callback cancel);

// Slides node from offset above its position back to it in the time given.
void slideDownFrom(eng::Node* node, float offset, float time);

}  // namespace zel::growth
