/*
 * Turns a skeleton event's name into a sprite event type through a chain of comparisons in which
 * the first match wins. Camera shakes take one more step, where the rest of the name selects
 * strength and axis. The names come from BaseSprite's constants, so changing one there changes
 * what is recognised here.
 */
#include "sprites/SpriteEventTypes.h"

#include "sprites/BaseSprite.h"

namespace zel {
namespace {

// substr stops at the end of the string, so a name shorter than the prefix is unequal and nothing
// is thrown.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "camera_shake" + strength part + axis part: 9 light, 12 medium, 15 heavy or none; +1 x, +2 y.
int cameraShakeType(std::string_view rest) {
    // "_medium_y" sets 12, leaves "_y" and gives 14; "_x" alone keeps 15 and gives 16. Any other
    // ending is ignored.
    int base = 15;
    if (startsWith(rest, "_light")) {
        base = 9;
        rest.remove_prefix(6);
    } else if (startsWith(rest, "_medium")) {
        base = 12;
        rest.remove_prefix(7);
    } else if (startsWith(rest, "_heavy")) {
        rest.remove_prefix(6);
    }
    if (startsWith(rest, "_x")) return base + 1;
    if (startsWith(rest, "_y")) return base + 2;
    return base;
}

}  // namespace

int spriteEventType(std::string_view name) {
    using B = BaseSprite;
    namespace T = SpriteEventType;
    if (name == B::EVENT_NAME_SOUND) return T::SOUND;
    if (name == B::EVENT_NAME_ATTACK_BEGIN) return T::ATTACK_BEGIN;
    if (name == B::EVENT_NAME_ATTACK_END) return T::ATTACK_END;
    if (name == B::EVENT_NAME_STUN_END) return T::STUN_END;
    if (startsWith(name, B::EVENT_NAME_PROJECTILE)) return T::PROJECTILE;
    if (name == B::EVENT_NAME_RELOCATE) return T::RELOCATE;
    if (startsWith(name, B::EVENT_NAME_CAMERA_SHAKE)) {
        // The prefix has just matched, so the offset cannot lie beyond the end:
        // "camera_shake_light_x" passes on "_light_x" and yields 10.
        return cameraShakeType(name.substr(std::string_view(B::EVENT_NAME_CAMERA_SHAKE).size()));
    }
    if (startsWith(name, B::EVENT_NAME_ADD_BUFF)) return T::ADD_BUFF;
    if (startsWith(name, B::EVENT_NAME_REMOVE_BUFF)) return T::REMOVE_BUFF;
    if (name == B::EVENT_NAME_ADD_HP) return T::ADD_HP;
    if (name == B::EVENT_NAME_COOLDOWN) return T::COOLDOWN_CD;
    if (name == B::EVENT_NAME_GATHER_MOB_START) return T::GATHER_MOB_START;
    if (name == B::EVENT_NAME_SKILL_PAUSE) return T::SKILL_PAUSE;
    if (name == B::EVENT_NAME_MAP_DARK_END) return T::MAP_DARK_END;
    if (name == B::EVENT_NAME_MAP_DARK_START) return T::MAP_DARK_START;
    if (name == B::EVENT_NAME_ATTACK_MOVE) return T::ATTACK_MOVE;
    if (name == B::EVENT_NAME_BLINK_CENTER) return T::BLINK_CENTER;
    // UnitSprite's custom event listener drops events with this result.
    return -1;
}

}  // namespace zel
