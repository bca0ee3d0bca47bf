#pragma once
// Every skeleton, played animation and sprite frame the code names itself (rather than reading
// it from a table), listed once. The code uses these constants, never the literal texts;
// zelzorv --check-assets checks each against the content pack. Sounds have their own list
// (app/SoundNames.h).
#include <array>

namespace zel::asset {

// Skeletons.
inline constexpr const char* SKEL_TITLE_LOGO = "gameLogin";
inline constexpr const char* SKEL_GROWTH_BURST = "sucess";
inline constexpr const char* SKEL_PROP_GLOW = "daoju_icon_fx";
inline constexpr const char* SKEL_LOADING_EFFECT = "loadingEffect";
inline constexpr const char* SKEL_LOADING_FIGURE = "nvyao";
inline constexpr const char* SKEL_SMOKE = "afi_smoke";
inline constexpr const char* SKEL_PET_CUT_IN = "yujing_2";
inline constexpr const char* SKEL_PET_CUT_IN_BIRD = "yujing_bird";
inline constexpr const char* SKEL_POWER_ROLL = "zhanligundong";
inline constexpr const char* SKEL_GUIDE_HAND = "hand";
inline constexpr const char* SKEL_RING = "ring";
inline constexpr const char* SKEL_HEAL = "heal";
inline constexpr const char* SKEL_LEVEL_UP = "upgrade";
inline constexpr const char* SKEL_BLOOD = "blood";  // its animations: Hit::BLOOD_NAMES

// A skeleton and the animation the code plays on it (null: whatever the caller picks).
struct Play {
    const char* skeleton;
    const char* animation;
};

inline constexpr Play HEAL_HP{SKEL_HEAL, "hp"};
inline constexpr Play HEAL_SP{SKEL_HEAL, "sp"};
inline constexpr Play LEVEL_UP{SKEL_LEVEL_UP, "animation"};

inline constexpr std::array<Play, 16> PLAYS = {{
    {SKEL_TITLE_LOGO, "flyin"},
    {SKEL_GROWTH_BURST, nullptr},
    {SKEL_PROP_GLOW, "zise"},
    {SKEL_PROP_GLOW, "chengse"},
    {SKEL_LOADING_EFFECT, "play"},
    {SKEL_LOADING_FIGURE, nullptr},
    {SKEL_SMOKE, nullptr},
    {SKEL_PET_CUT_IN, "yujing_2"},
    {SKEL_PET_CUT_IN_BIRD, "yujing_bird"},
    {SKEL_POWER_ROLL, "number"},
    {SKEL_GUIDE_HAND, nullptr},
    {SKEL_RING, "ring"},
    {SKEL_BLOOD, nullptr},
    HEAL_HP,
    HEAL_SP,
    LEVEL_UP,
}};

// Sprite frames, found in whichever sheet the screen has loaded.
inline constexpr const char* FRAME_ARENA_HEAD = "ArenaHead.png";
inline constexpr const char* FRAME_ARENA_POWER = "ArenaPowerIcon.png";
inline constexpr const char* FRAME_ARROW = "Battle/arrow.png";
inline constexpr const char* FRAME_BOSS_BAR = "Battle/bossBarAct1.png";
inline constexpr const char* FRAME_BOSS_WARNING = "Battle/bossWarning.png";
inline constexpr const char* FRAME_BOSS_WARNING_BACK = "Battle/bossWarningBack.png";
inline constexpr const char* FRAME_FORWARD = "Battle/forward.png";
inline constexpr const char* FRAME_GO = "Battle/go.png";
inline constexpr const char* FRAME_BATTLE_LEVEL_UP = "Battle/levelUp.png";
inline constexpr const char* FRAME_RING = "Battle/ring.png";
inline constexpr const char* FRAME_SHADOW = "Battle/shadow.png";
inline constexpr const char* FRAME_SHIELD = "Battle/shield.png";
inline constexpr const char* FRAME_UNSTOPPED = "Battle/unstopped.png";
inline constexpr const char* FRAME_WIN_BANNER = "BattleWin4.png";
inline constexpr const char* FRAME_GIFT_TODAY = "Gift/effect.png";
inline constexpr const char* FRAME_PAD_BACK = "Input/padBack.png";
inline constexpr const char* FRAME_PAD_STICK = "Input/padStick.png";
inline constexpr const char* FRAME_SLOT_BACK = "ItemBack/back.png";
inline constexpr const char* FRAME_SLOT_LOCK = "ItemBack/bagLock.png";
inline constexpr const char* FRAME_SLOT_SELECT = "ItemBack/select.png";
inline constexpr const char* FRAME_TIP_BACK = "Lotto/labelBack.png";
inline constexpr const char* FRAME_STAR = "NewStar.png";
inline constexpr const char* FRAME_STAR_2 = "NewStar2.png";
inline constexpr const char* FRAME_RANK_BACK = "RankBack.png";
inline constexpr const char* FRAME_REFINE_UP = "RefineUpdateP.png";
inline constexpr const char* FRAME_WIN_STAR = "WinStarFront.png";
inline constexpr const char* FRAME_ACHIEVEMENT_TIP = "achAqutip.png";
inline constexpr const char* FRAME_CHOOSE = "choose.png";

inline constexpr std::array<const char*, 28> FRAMES = {
    FRAME_ARENA_HEAD,   FRAME_ARENA_POWER,  FRAME_ARROW,       FRAME_BOSS_BAR,       FRAME_BOSS_WARNING,
    FRAME_BOSS_WARNING_BACK, FRAME_FORWARD, FRAME_GO,          FRAME_BATTLE_LEVEL_UP, FRAME_RING,
    FRAME_SHADOW,       FRAME_SHIELD,       FRAME_UNSTOPPED,   FRAME_WIN_BANNER,     FRAME_GIFT_TODAY,
    FRAME_PAD_BACK,     FRAME_PAD_STICK,    FRAME_SLOT_BACK,   FRAME_SLOT_LOCK,      FRAME_SLOT_SELECT,
    FRAME_TIP_BACK,     FRAME_STAR,         FRAME_STAR_2,      FRAME_RANK_BACK,      FRAME_REFINE_UP,
    FRAME_WIN_STAR,     FRAME_ACHIEVEMENT_TIP, FRAME_CHOOSE,
};

}  // namespace zel::asset
