/*
 * Gives each named event one constant and gathers them in the array ALL, so a misspelt identifier
 * fails to compile where a misspelt literal would go unheard. A new event needs its constant, an
 * entry in ALL and a larger array size: with the size left at 48 a 49th entry does not compile,
 * while removing an entry without lowering the size leaves a null pointer at the end.
 */
#pragma once
// Every named custom event of the game. They carry no payload: each tells open screens that
// progress, a purchase or the battle changed what they show. Posters and listeners use these
// constants, never the literal texts; listeners are held by ListenerHandle.
#include <array>

namespace zel::event {

// inline constexpr gives this pointer a single definition across the files that include the header
// and lets ALL be built at compile time. The text is what reaches the dispatcher, so two constants
// with equal text would name the same event.
inline constexpr const char* UPDATE_MONEY = "Update_Money";
inline constexpr const char* UPDATE_GIFT = "Update_Gift";
inline constexpr const char* OPEN_VIP = "Open_Vip";
// The text cannot be derived mechanically from the identifier: VIP_BTN becomes VipBtn here,
// without the underscore.
inline constexpr const char* UPDATE_VIP_BTN = "Update_VipBtn";
inline constexpr const char* UPDATE_MARS = "Update_Mars";
inline constexpr const char* UPDATE_PET = "Update_Pet";
inline constexpr const char* UPDATE_STORE = "Update_Store";
// The three purchase results are written without underscores, unlike the Update and Shop texts
// around them.
inline constexpr const char* BUY_GIFT_SUCCESS = "BuyGiftSuccess";
inline constexpr const char* BUY_PET_SUCCESS = "BuyPetSuccess";
inline constexpr const char* BUY_MARS_SUCCESS = "BuyMarsSuccess";
// The capital K belongs to the text; "Cast_Skill4" would be a different event.
inline constexpr const char* CAST_SKILL4 = "Cast_SKill4";
inline constexpr const char* SHOP_BAG = "Shop_Bag";
inline constexpr const char* SHOP_BUY_BUFF = "Shop_BuyBuff";
inline constexpr const char* SHOP_PKCOUNT = "Shop_PKCount";
inline constexpr const char* SHOP_QUEST = "Shop_Quest";
inline constexpr const char* SHOP_REFINE = "Shop_Refine";
inline constexpr const char* SHOP_STRENGTH = "Shop_Strength";
inline constexpr const char* SHOP_REVIVE = "Shop_Revive";
inline constexpr const char* SHOP_TIPS_GIFT = "Shop_TipsGift";
inline constexpr const char* SHOP_UNLOCK_PET = "Shop_UnlockPet";
inline constexpr const char* SHOP_UPGRADE_PET = "Shop_UpgradePet";
inline constexpr const char* SHOP_UPDATE_SKILL = "Shop_UpdateSkill";
inline constexpr const char* SHOP_UPDATE_TO_MAX = "Shop_UpdateToMax";
inline constexpr const char* ADD_SLOT_INITIATIVE = "Add_Slot_Initiative";
inline constexpr const char* ADD_SLOT_PASSIVE = "Add_Slot_Passive";
inline constexpr const char* UPDATE_HERO_PROP = "Update_Hero_Prop";
inline constexpr const char* REFINE_USE_EQUIP = "Refine_Use_Equip";
inline constexpr const char* EQUIP_UP_CLOSE = "Equip_Up_Close";
inline constexpr const char* SWAP_WEAPON = "Swap_Weapon";
inline constexpr const char* GET_HP_SUPPLY = "Get_Hp_Supply";
inline constexpr const char* HERO_CHANGED = "Hero_Changed";
inline constexpr const char* RESET_MATERIAL_LIST = "Reset_MaterialList";
inline constexpr const char* CAST_DAILY_PANEL = "CastDailyPanel";
inline constexpr const char* UPDATE_SIGN = "Update_Sign";
inline constexpr const char* UPDATE_QUEST_VIEW = "Update_Quest_View";
inline constexpr const char* UPDATE_ACH_VIEW = "Update_Ach_View";
inline constexpr const char* UPDATE_ACH_PRE = "Update_Ach_Pre";
inline constexpr const char* LEVEL_UP_IN_ACH_PANEL = "LevelUp_IN_AchPanel";
inline constexpr const char* ADD_POWER_IN_ACH_PANEL = "AddPower_IN_AchPanel";
inline constexpr const char* USE_DIA_IN_QUEST_PANEL = "UseDia_IN_QuestPanel";
inline constexpr const char* ARENA_CHALLENGE_WIN = "Arena_Challenge_Win";
inline constexpr const char* ARENA_CHALLENGE_FAILED = "Arena_Challenge_Failed";
inline constexpr const char* LOADING_EVENT = "LoadingEvent";
inline constexpr const char* UPDATE_BOSS_HP = "Update_Boss_Hp";
// This text and the next are all capitals, identical to their identifiers, where the others use
// mixed case.
inline constexpr const char* SECTION_NEXT = "SECTION_NEXT";
inline constexpr const char* PLOT_END = "PLOT_END";
inline constexpr const char* ADD_CHAPTER = "Add_Chapter";
// Posted when a battle is entered, right after the fade to its scene is requested; a battle that
// could not be built does not post it.
inline constexpr const char* REMOVE_CHAPTER = "Remove_Chapter";

// All of them, for tests and tools.
inline constexpr std::array<const char*, 48> ALL = {
    UPDATE_MONEY, UPDATE_GIFT, OPEN_VIP, UPDATE_VIP_BTN,
    UPDATE_MARS, UPDATE_PET, UPDATE_STORE, BUY_GIFT_SUCCESS,
    BUY_PET_SUCCESS, BUY_MARS_SUCCESS, CAST_SKILL4, SHOP_BAG,
    SHOP_BUY_BUFF, SHOP_PKCOUNT, SHOP_QUEST, SHOP_REFINE,
    SHOP_STRENGTH, SHOP_REVIVE, SHOP_TIPS_GIFT, SHOP_UNLOCK_PET,
    SHOP_UPGRADE_PET, SHOP_UPDATE_SKILL, SHOP_UPDATE_TO_MAX, ADD_SLOT_INITIATIVE,
    ADD_SLOT_PASSIVE, UPDATE_HERO_PROP, REFINE_USE_EQUIP, EQUIP_UP_CLOSE,
    SWAP_WEAPON, GET_HP_SUPPLY, HERO_CHANGED, RESET_MATERIAL_LIST,
    CAST_DAILY_PANEL, UPDATE_SIGN, UPDATE_QUEST_VIEW, UPDATE_ACH_VIEW,
    UPDATE_ACH_PRE, LEVEL_UP_IN_ACH_PANEL, ADD_POWER_IN_ACH_PANEL, USE_DIA_IN_QUEST_PANEL,
    ARENA_CHALLENGE_WIN, ARENA_CHALLENGE_FAILED, LOADING_EVENT, UPDATE_BOSS_HP,
    SECTION_NEXT, PLOT_END, ADD_CHAPTER, REMOVE_CHAPTER,
};

// Posts the named event synchronously through the director's dispatcher.
void post(const char* name);

}  // namespace zel::event
