#pragma once
// The labels, outlines and blinks of the screens that end a battle.
#include <string>

#include "engine/core/Geometry.h"

namespace eng {
class Action;
class Label;
class Node;
}  // namespace eng

namespace zel {

// A "Zorv.ttf" label of the given size with a black outline (0: none).
eng::Label* makeScreenLabel(const std::string& text, float size, int outline,
                            const eng::Color4B& colour = eng::Color4B(255, 255, 255, 255));
// A black outline of 1 on a text widget; anything else is left alone.
void outlineBlack(eng::Node* textWidget);
// Two blinks every 2 s, forever.
eng::Action* blinkForever(float period = 2.f, int times = 2);

}  // namespace zel
