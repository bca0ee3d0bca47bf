#pragma once
// The one logical input of the battle: the on-screen controls press and release its keys, the
// hero polls it once a frame. Walking keys are held flags; every press also queues an event.
#include <vector>

namespace zel {

class Joystick {
public:
    enum Key : int {
        KEY_UP = 0,
        KEY_DOWN = 1,
        KEY_LEFT = 2,
        KEY_RIGHT = 3,
        KEY_ATTACK = 4,
        KEY_SKILL1 = 5,
        KEY_SKILL2 = 6,
        KEY_SKILL3 = 7,
        KEY_SKILL4 = 8,
        KEY_AID = 9,
        KEY_HP = 10,
        KEY_PET1 = 11,
        KEY_PET2 = 12,
        KEY_PET3 = 13,
    };
    struct KeyEvent {
        int key = -1;  // -1 for a walking key
        bool isButton = false;
    };

    static Joystick& instance();
    virtual ~Joystick() = default;

    // Ignored while a story plays.
    void pressButton(int key);
    void releaseButton(int key);
    const std::vector<KeyEvent>& getEvents() const { return events; }
    bool pressed() const { return !events.empty(); }
    void clearEvents() { events.clear(); }
    // Nothing held, nothing queued (a new battle, tests).
    void reset();
    static const char* keyName(int key);

    std::vector<KeyEvent> events;
    bool left = false, right = false, up = false, down = false;
};

}  // namespace zel
