/*
 * Turns key presses into held direction flags and a queue of button events. Presses set flags and
 * append events, releases only clear flags, and reset empties both.
 */
#include "input/Joystick.h"

#include "app/GameContext.h"

namespace zel {

Joystick& Joystick::instance() {
    static Joystick joystick;
    return joystick;
}

// Presses are ignored while isPloting is set, but releases still work, so a held direction can end
// meanwhile.
void Joystick::pressButton(int key) {
    if (GameContext::isPloting) return;
    switch (key) {
        case KEY_UP: up = true; break;
        case KEY_DOWN: down = true; break;
        case KEY_LEFT: left = true; break;
        case KEY_RIGHT: right = true; break;
        default: break;
    }
    const bool button = key >= KEY_ATTACK && key <= KEY_PET3;
    // Keys outside the button range also queue an entry, with key -1 and false.
    events.push_back({button ? key : -1, button});
}

void Joystick::releaseButton(int key) {
    switch (key) {
        case KEY_UP: up = false; break;
        case KEY_DOWN: down = false; break;
        case KEY_LEFT: left = false; break;
        case KEY_RIGHT: right = false; break;
        default: break;
    }
}

void Joystick::reset() {
    events.clear();
    left = right = up = down = false;
}

// The range check keeps the index inside the name table.
const char* Joystick::keyName(int key) {
    static const char* const names[] = {"Up",      "Down",    "Left",    "Right",   "Button1",
                                        "Button2", "Button3", "Button4", "Button5", "Button6"};
    return key >= 0 && key <= KEY_AID ? names[key] : "Unknown";
}

}  // namespace zel
