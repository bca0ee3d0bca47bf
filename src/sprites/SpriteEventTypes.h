#pragma once
// The sprite-event type a skeleton event's name makes (0 to 27), or -1 when it makes none.
#include <string_view>

namespace zel {

namespace SpriteEventType {
enum : int {
    START = 0,
    COMPLETE = 1,
    ATTACK_BEGIN = 2,
    ATTACK_END = 3,
    STUN_END = 4,
    SOUND = 5,
    NEXT_ACTION = 6,
    PROJECTILE = 7,
    RELOCATE = 8,
    CAMERA_SHAKE_FIRST = 9,   // light; +1 x only, +2 y only
    CAMERA_SHAKE_LAST = 17,   // heavy, y only
    ADD_BUFF = 18,
    REMOVE_BUFF = 19,
    ADD_HP = 20,
    COOLDOWN_CD = 21,
    GATHER_MOB_START = 22,
    SKILL_PAUSE = 23,
    MAP_DARK_START = 24,
    MAP_DARK_END = 25,
    ATTACK_MOVE = 26,
    BLINK_CENTER = 27,
};
}  // namespace SpriteEventType

// Names are tested in a fixed order; "projectile", "camera_shake", "add_buff" and "remove_buff"
// match as prefixes, the others exactly.
int spriteEventType(std::string_view name);

}  // namespace zel
