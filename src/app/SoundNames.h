#pragma once
// Every music and sound effect name the game plays, listed once. Callers of the audio facade
// use these constants, never the literal texts; zelzorv --check-assets walks the lists below
// (with the battle families of BattleSounds.h and the sounds the pack's skeletons name) and
// reports each name the content pack lacks. Names are given without the ".mp3" the facade
// appends.
#include <array>

namespace zel::sound {

// Music (looped).
inline constexpr const char* MUSIC_TITLE_LOOP = "music/title_loop";
inline constexpr const char* MUSIC_MAIN = "music/main";
inline constexpr const char* MUSIC_IN_BATTLE = "music/in_battle";

// Screens.
inline constexpr const char* BTN_CLICK = "BtnClick";
inline constexpr const char* BTN_CLOSE = "BtnClose";
inline constexpr const char* BTN_ENTER_GAME = "BtnEnterGame";
inline constexpr const char* BTN_ENTER_BATTLE = "BtnEnterBattle";
inline constexpr const char* OPEN_PANEL_WITH_SLIDE = "OpenPanelWithSlide";
inline constexpr const char* EQUIP_UP_STAR = "EquipUpStar";
inline constexpr const char* SELL = "chushouchenggong";
inline constexpr const char* PURCHASE_SUCCESS = "perchaseSuccess";
inline constexpr const char* BATTLE_WON = "zhandoushengli";
inline constexpr const char* ACH_QUEST_AWARD = "achQueAcq";
inline constexpr const char* TURN_CARD = "TurnCard";
inline constexpr const char* LEVEL_UP = "levelup";
inline constexpr const char* ROLE_LEVEL_UP = "role_levelup";

// Battle.
inline constexpr const char* COUNT_DOWN = "countDown";
inline constexpr const char* DEFEND = "defend";
inline constexpr const char* PICKUP = "pickup";
inline constexpr const char* HERO_HIT_BY_TRAP = "warior_hit1";

inline constexpr std::array<const char*, 3> MUSIC = {MUSIC_TITLE_LOOP, MUSIC_MAIN, MUSIC_IN_BATTLE};

// The effects the resource loader preloads once for every battle.
inline constexpr std::array<const char*, 23> COMMON_PRELOAD = {
    "slash",    "spin",     "stab",     "swing1",   "swing2",       "defend",       "swing3",       "swing4",
    "swing5",   "swing6",   "swing7",   "swing8",   "swingVH5",     "swingVH6",     "swingVH7",     "swingVL1",
    "swingVL2", "swingVL3", "swingVL4", "jiangshi_atk", "jiangshi_die", "jiangshi_hit", "role_levelup"};

// The effects played by name (the preload list and the battle families come on top).
inline constexpr std::array<const char*, 17> EFFECTS = {
    BTN_CLICK,      BTN_CLOSE, BTN_ENTER_GAME, BTN_ENTER_BATTLE, OPEN_PANEL_WITH_SLIDE, EQUIP_UP_STAR,
    SELL,           PURCHASE_SUCCESS, BATTLE_WON, ACH_QUEST_AWARD, TURN_CARD, LEVEL_UP, ROLE_LEVEL_UP,
    COUNT_DOWN,     DEFEND,    PICKUP,         HERO_HIT_BY_TRAP,
};

// The groups a skeleton's sound event may name instead of a sound: a member of the battle
// family of that name is played (BattleSounds.h, in this order).
inline constexpr std::array<const char*, 8> EVENT_GROUPS = {"sword", "swordthrow", "warior",    "warior_special",
                                                             "arrow", "shoot",      "nvyao_atk", "nvyao_satk"};

}  // namespace zel::sound
