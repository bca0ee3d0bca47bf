// Skeleton event names to sprite-event types: the exact and prefix matches and the camera-shake
// strengths and axes.
#include <gtest/gtest.h>

#include "sprites/SpriteEventTypes.h"

namespace zel::test {
namespace {

// Runs two tables of names through spriteEventType and compares the numbers. A shake is a strength
// base plus an axis: light 9, medium 12, heavy 15, then 0 for no axis, 1 for x and 2 for y, so
// "camera_shake_medium_y" is 12 + 2 = 14. A shake without a known strength counts as heavy.
TEST(SpriteEventTypes, CameraShakeNames) {
    // An axis needs its underscore: "mediumy" stays at 12, while "heavy_xy" begins with "_x" and
    // gives 16.
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"camera_shake", 15},          {"camera_shake_x", 16},        {"camera_shake_y", 17},
        {"camera_shake_light", 9},     {"camera_shake_light_x", 10},  {"camera_shake_light_y", 11},
        {"camera_shake_medium", 12},   {"camera_shake_medium_x", 13}, {"camera_shake_medium_y", 14},
        {"camera_shake_heavy", 15},    {"camera_shake_heavy_x", 16},  {"camera_shake_heavy_y", 17},
        {"camera_shake_light_z", 9},   {"camera_shake_other", 15},    {"camera_shake_lightly", 9},
        {"camera_shake_mediumy", 12},  {"camera_shake_heavy_xy", 16},
    };
    for (const auto& c : cases) EXPECT_EQ(spriteEventType(c.name), c.type) << c.name;
}

TEST(SpriteEventTypes, ExactAndPrefixNames) {
    // -1 means no match. "sound" must match whole, so "sound_2" fails, but "add_buff" is a prefix
    // and "add_buff_1" gives 18.
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"sound", 5},          {"sound_2", -1},        {"attack_begin", 2},      {"attack_begin2", -1},
        {"attack_end", 3},     {"stun_end", 4},        {"projectile", 7},        {"projectile_anything", 7},
        {"relocate", 8},       {"add_buff", 18},       {"add_buff_1", 18},       {"remove_buff", 19},
        {"remove_buffs", 19},  {"add_hp", 20},         {"add_hp_more", -1},      {"cooldown_cd", 21},
        {"gather_mob_start", 22}, {"pause", 23},       {"pause2", -1},           {"map_dark_start", 24},
        {"map_dark_end", 25},  {"attack_move", 26},    {"blink_center", 27},     {"", -1},
        {"Sound", -1},         {"unknown", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(spriteEventType(c.name), c.type) << c.name;
}

}  // namespace
}  // namespace zel::test
