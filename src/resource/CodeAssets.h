/*
 * Holds the names as compile-time constants and gathers them in two arrays, PLAYS for skeletons
 * with their animations and FRAMES for sprite frames. The content check walks these arrays, not
 * the single constants, so a name that is declared but not entered in its array goes unchecked.
 * Changing a text here changes both what the code asks for and what the check looks for, and the
 * pack has to hold the same name.
 */
#pragma once
// Every skeleton, played animation and sprite frame the code names itself (rather than reading
// it from a table), listed once. The code uses these constants, never the literal texts;
// zelzorv --check-assets checks each against the content pack. Sounds have their own list
// (app/SoundNames.h).
#include <array>

namespace zel::asset {

// Skeletons.
inline constexpr const char* SKEL_TITLE_LOGO = "gameLogin";
// The spelling is part of the file name: the check looks for "sucess.json" and "sucess.atlas", so
// correcting it here alone would break the lookup.
inline constexpr const char* SKEL_GROWTH_BURST = "sucess";
// Has two rows in PLAYS, one for each animation the code plays on it.
inline constexpr const char* SKEL_PROP_GLOW = "daoju_icon_fx";
inline constexpr const char* SKEL_LOADING_EFFECT = "loadingEffect";
// Listed in PLAYS without an animation, so the check covers only that the skeleton can be read.
inline constexpr const char* SKEL_LOADING_FIGURE = "nvyao";
inline constexpr const char* SKEL_SMOKE = "afi_smoke";
// The skeleton and its animation carry the same text, but they are separate names: PLAYS repeats
// "yujing_2" as the animation, and renaming one does not rename the other.
inline constexpr const char* SKEL_PET_CUT_IN = "yujing_2";
inline constexpr const char* SKEL_PET_CUT_IN_BIRD = "yujing_bird";
inline constexpr const char* SKEL_POWER_ROLL = "zhanligundong";
inline constexpr const char* SKEL_GUIDE_HAND = "hand";
// Not the same thing as FRAME_RING: this names a skeleton with its own files, the other a picture
// inside a sheet.
inline constexpr const char* SKEL_RING = "ring";
// One skeleton serves both HEAL_HP and HEAL_SP, which differ only in the animation.
inline constexpr const char* SKEL_HEAL = "heal";
inline constexpr const char* SKEL_LEVEL_UP = "upgrade";
inline constexpr const char* SKEL_BLOOD = "blood";  // its animations: Hit::BLOOD_NAMES

// A skeleton and the animation the code plays on it (null: whatever the caller picks).
struct Play {
    // Base name without folder or extension. It has to be non-null, since the check turns it into
    // a string.
    const char* skeleton;
    // Null also limits the check: the skeleton is read, but no animation is looked up on it.
    const char* animation;
};

// These ready-made pairs are also entered in PLAYS, so skeleton and animation stay together in use
// and in the check.
inline constexpr Play HEAL_HP{SKEL_HEAL, "hp"};
inline constexpr Play HEAL_SP{SKEL_HEAL, "sp"};
inline constexpr Play LEVEL_UP{SKEL_LEVEL_UP, "animation"};

// The size has to match the rows. One row too many does not compile; one too few does, and leaves
// a last entry with a null skeleton that the check cannot turn into a string. Add a row and raise
// the number together. A skeleton with several fixed animations gets one row for each of them.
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
// A frame name is the complete text stored in the sheet, with any folder part and the extension.
// The check compares it exactly, so "Battle/arrow.png" and "arrow.png" are two different frames.
inline constexpr const char* FRAME_ARENA_POWER = "ArenaPowerIcon.png";
inline constexpr const char* FRAME_ARROW = "Battle/arrow.png";
inline constexpr const char* FRAME_BOSS_BAR = "Battle/bossBarAct1.png";
inline constexpr const char* FRAME_BOSS_WARNING = "Battle/bossWarning.png";
inline constexpr const char* FRAME_BOSS_WARNING_BACK = "Battle/bossWarningBack.png";
inline constexpr const char* FRAME_FORWARD = "Battle/forward.png";
inline constexpr const char* FRAME_GO = "Battle/go.png";
// Easily confused with FRAME_MENU_LEVEL_BTN_LEVEL_UP, a different frame, and with LEVEL_UP, which
// is a skeleton animation.
inline constexpr const char* FRAME_BATTLE_LEVEL_UP = "Battle/levelUp.png";
inline constexpr const char* FRAME_RING = "Battle/ring.png";
inline constexpr const char* FRAME_SHADOW = "Battle/shadow.png";
inline constexpr const char* FRAME_SHIELD = "Battle/shield.png";
inline constexpr const char* FRAME_UNSTOPPED = "Battle/unstopped.png";
// The number belongs to the frame name; FRAME_BATTLE_WIN5 is a separate frame with its own entry.
inline constexpr const char* FRAME_WIN_BANNER = "BattleWin4.png";
inline constexpr const char* FRAME_GIFT_TODAY = "Gift/effect.png";
inline constexpr const char* FRAME_PAD_BACK = "Input/padBack.png";
inline constexpr const char* FRAME_PAD_STICK = "Input/padStick.png";
inline constexpr const char* FRAME_SLOT_BACK = "ItemBack/back.png";
inline constexpr const char* FRAME_SLOT_LOCK = "ItemBack/bagLock.png";
inline constexpr const char* FRAME_SLOT_SELECT = "ItemBack/select.png";
inline constexpr const char* FRAME_TIP_BACK = "Lotto/labelBack.png";
// There are several star frames: "NewStar.png" here, "NewStar2.png" next, and "star.png" and
// "star1.png" further down. They are not interchangeable, since each is looked up by its own text.
inline constexpr const char* FRAME_STAR = "NewStar.png";
inline constexpr const char* FRAME_STAR_2 = "NewStar2.png";
inline constexpr const char* FRAME_RANK_BACK = "RankBack.png";
inline constexpr const char* FRAME_REFINE_UP = "RefineUpdateP.png";
inline constexpr const char* FRAME_WIN_STAR = "WinStarFront.png";
inline constexpr const char* FRAME_ACHIEVEMENT_TIP = "achAqutip.png";
inline constexpr const char* FRAME_ACHIEVEMENT_ICON = "achAqutipIcon.png";
inline constexpr const char* FRAME_CHOOSE = "choose.png";
inline constexpr const char* FRAME_LEVEL_BUTTON_BACK = "Menu/Level/btnBack.png";
inline constexpr const char* FRAME_SKILL_DIAMOND = "Skill/diamond.png";
inline constexpr const char* FRAME_SKILL_JINBI = "Skill/jinbi.png";
inline constexpr const char* FRAME_RED1 = "Red1.png";
inline constexpr const char* FRAME_PET_GREEN = "Pet/green.png";
inline constexpr const char* FRAME_PET_BLUE = "Pet/blue.png";
// The spelling "purpel" is the name the lookup uses, so it can only change together with the frame
// in the sheet.
inline constexpr const char* FRAME_PET_PURPEL = "Pet/purpel.png";
inline constexpr const char* FRAME_PET_ORANGE = "Pet/orange.png";
// One fixed item icon that the code names itself. The number is part of the text and is not taken
// from a table.
inline constexpr const char* FRAME_ITEM_ICON_21002 = "ItemIcon/21002.png";
inline constexpr const char* FRAME_PET_ICON = "Pet/icon.png";
inline constexpr const char* FRAME_PET_LV = "Pet/lv.png";
inline constexpr const char* FRAME_MENU_LEVEL_BTN_LEVEL_UP = "Menu/Level/btnLevelUp.png";
inline constexpr const char* FRAME_BATTLE_CONTINUE = "Battle/continue.png";
inline constexpr const char* FRAME_MAIN_TXT_EQUIP = "Main/txtEquip.png";
inline constexpr const char* FRAME_MAIN_TXT_PET = "Main/txtPet.png";
inline constexpr const char* FRAME_MAIN_TXT_SKILL = "Main/txtSkill.png";
inline constexpr const char* FRAME_MAIN_TXT_DUG = "Main/txtDug.png";
inline constexpr const char* FRAME_MAIN_TXT_KR = "Main/txtKR.png";
inline constexpr const char* FRAME_MAIN_TXT_ACHIEVE = "Main/txtAchieve.png";
inline constexpr const char* FRAME_MAIN_TXT_QUEST = "Main/txtQuest.png";
inline constexpr const char* FRAME_MAIN_TXT_FIGHTER = "Main/txtFighter.png";
inline constexpr const char* FRAME_MAIN_TXT_PK = "Main/txtPK.png";
inline constexpr const char* FRAME_INPUT_BTN_ATTACK = "Input/btnAttack.png";
inline constexpr const char* FRAME_INPUT_BTN_SKILL = "Input/btnSkill.png";
inline constexpr const char* FRAME_INPUT_HP = "Input/hp.png";
inline constexpr const char* FRAME_INPUT_PAUSE = "Input/pause.png";
inline constexpr const char* FRAME_INPUT_SQUARE_BACK = "Input/squareBack.png";
// The flag frames have no folder part and differ in how their colour is written, "Bflag" but
// "Redflag", so the names cannot be put together from a pattern.
inline constexpr const char* FRAME_BFLAG = "Bflag.png";
inline constexpr const char* FRAME_GFLAG = "Gflag.png";
inline constexpr const char* FRAME_REDFLAG = "Redflag.png";
inline constexpr const char* FRAME_YFLAG = "Yflag.png";
inline constexpr const char* FRAME_PFLAG = "Pflag.png";
inline constexpr const char* FRAME_RIGHT = "right.png";
inline constexpr const char* FRAME_LEFT = "left.png";
inline constexpr const char* FRAME_EXTRAFLAG = "Extraflag.png";
// The background is the frame with the digit, "star1.png", and the star itself is plain
// "star.png"; swapping the two would still pass the check, as both names exist in the list.
inline constexpr const char* FRAME_LEVEL_STAR_BACK = "star1.png";
inline constexpr const char* FRAME_LEVEL_STAR = "star.png";
inline constexpr const char* FRAME_POINT = "point.png";
inline constexpr const char* FRAME_CIRCLE = "circle.png";
inline constexpr const char* FRAME_CLOUD3 = "cloud3.png";
inline constexpr const char* FRAME_CLOUD1 = "cloud1.png";
inline constexpr const char* FRAME_CLOUD2 = "cloud2.png";
inline constexpr const char* FRAME_BATTLE_WIN5 = "BattleWin5.png";
inline constexpr const char* FRAME_TALK_CONFIRM = "Talk/confirm.png";
inline constexpr const char* FRAME_BATTLE_MOB_HP_BAR = "Battle/mobHpBar.png";
inline constexpr const char* FRAME_BATTLE_MOB_BAR_BACK = "Battle/mobBarBack.png";

// Each frame constant above has one entry here, in the same order, which makes a forgotten one
// easy to spot. The size has to grow with the list: a missing entry would leave a null pointer at
// the end, and the check builds a string from each element. The check accepts a frame from any
// sheet outside the particles folder, so it does not prove that a given screen has loaded the
// right sheet.
inline constexpr std::array<const char*, 75> FRAMES = {
    FRAME_ARENA_HEAD,
    FRAME_ARENA_POWER,
    FRAME_ARROW,
    FRAME_BOSS_BAR,
    FRAME_BOSS_WARNING,
    FRAME_BOSS_WARNING_BACK,
    FRAME_FORWARD,
    FRAME_GO,
    FRAME_BATTLE_LEVEL_UP,
    FRAME_RING,
    FRAME_SHADOW,
    FRAME_SHIELD,
    FRAME_UNSTOPPED,
    FRAME_WIN_BANNER,
    FRAME_GIFT_TODAY,
    FRAME_PAD_BACK,
    FRAME_PAD_STICK,
    FRAME_SLOT_BACK,
    FRAME_SLOT_LOCK,
    FRAME_SLOT_SELECT,
    FRAME_TIP_BACK,
    FRAME_STAR,
    FRAME_STAR_2,
    FRAME_RANK_BACK,
    FRAME_REFINE_UP,
    FRAME_WIN_STAR,
    FRAME_ACHIEVEMENT_TIP,
    FRAME_ACHIEVEMENT_ICON,
    FRAME_CHOOSE,
    FRAME_LEVEL_BUTTON_BACK,
    FRAME_SKILL_DIAMOND,
    FRAME_SKILL_JINBI,
    FRAME_RED1,
    FRAME_PET_GREEN,
    FRAME_PET_BLUE,
    FRAME_PET_PURPEL,
    FRAME_PET_ORANGE,
    FRAME_ITEM_ICON_21002,
    FRAME_PET_ICON,
    FRAME_PET_LV,
    FRAME_MENU_LEVEL_BTN_LEVEL_UP,
    FRAME_BATTLE_CONTINUE,
    FRAME_MAIN_TXT_EQUIP,
    FRAME_MAIN_TXT_PET,
    FRAME_MAIN_TXT_SKILL,
    FRAME_MAIN_TXT_DUG,
    FRAME_MAIN_TXT_KR,
    FRAME_MAIN_TXT_ACHIEVE,
    FRAME_MAIN_TXT_QUEST,
    FRAME_MAIN_TXT_FIGHTER,
    FRAME_MAIN_TXT_PK,
    FRAME_INPUT_BTN_ATTACK,
    FRAME_INPUT_BTN_SKILL,
    FRAME_INPUT_HP,
    FRAME_INPUT_PAUSE,
    FRAME_INPUT_SQUARE_BACK,
    FRAME_BFLAG,
    FRAME_GFLAG,
    FRAME_REDFLAG,
    FRAME_YFLAG,
    FRAME_PFLAG,
    FRAME_RIGHT,
    FRAME_LEFT,
    FRAME_EXTRAFLAG,
    FRAME_LEVEL_STAR_BACK,
    FRAME_LEVEL_STAR,
    FRAME_POINT,
    FRAME_CIRCLE,
    FRAME_CLOUD3,
    FRAME_CLOUD1,
    FRAME_CLOUD2,
    FRAME_BATTLE_WIN5,
    FRAME_TALK_CONFIRM,
    FRAME_BATTLE_MOB_HP_BAR,
    FRAME_BATTLE_MOB_BAR_BACK,
};

}  // namespace zel::asset
