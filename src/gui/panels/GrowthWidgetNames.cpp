// The widgets the refine, strengthen, skill and pet panels look up in their layouts, and the
// success burst they show.
#include "gui/WidgetTable.h"

namespace zel {
namespace {

// Pairs each layout file with the widgets its panel asks for; ScreenWidgets lookups go through
// this table and log an error line when a widget is missing. Names must match the panel's strings
// letter for letter: "EuipmentUp.ExportJson" is the LAYOUT of EquipStrengthenPanel, and Txt_0 to
// TxtNext2 are the texts of its ROWS. WidgetRef entries carry a number in place of a name. The
// same name may stand under several files, as BtnLevelOne does, because each list belongs to its
// own layout.
const WidgetTableEntry kGrowthWidgetNames{
    {"EquipRefineLayer.ExportJson",
     {"GrpCenter", "GrpUpRight", "GrpEquipSlot", "GrpMaterial", "GrpSlot1", "GrpSlot2", "GrpSlot3", "GrpSlot4",
      "GrpSlot5", "GrpSlot6", WidgetRef(201), WidgetRef(206), WidgetRef(53010), "TxtEquipName", "TxtLeft1_1",
      "TxtLeft1_2", "TxtLeft2_1", "TxtLeft2_2", "GrpExp", "BarExp", "BarUpdate", "TxtExp", "TxtEqu", "TxtGoldNeed_0",
      "TxtGoldNeed", "TxtExpAcquire_0", "TxtExpAcquire", "GrpMaterialSelect", "RGrpEquipList", "TxtNum", "BtnSureAdd",
      "GrpButton", "BtnRefine", "BtnRefine1", "BtnAutoAdd", "BtnClose", "ImgStar1", "ImgStar10", "TxtRight1_1",
      "TxtRight1_4", "TxtRight5_1", "TxtRight5_2", "TxtRight5_4"}},
    {"EuipmentUp.ExportJson",
     {"GrpCenter", "GrpEquipShow", "Txt_name", "Txt_0", "TxtCur0", "Txt_2", "TxtNext0", "Txt_1", "TxtCur1", "Txt_3",
      "TxtNext1", "Txt_4", "TxtCur2", "Txt_5", "TxtNext2", "TxtGold", "TxtStr", "TxtGold_0", "TxtMaxLevel",
      "BtnLevelOne", "BtnManJi", "BtnClose"}},
    {"HeroSkillUILayer.ExportJson",
     {"GrpCenter", "GrpTabSkill", "GrpLevel", "GrpLocked", "GrpSkillProp", WidgetRef(600), WidgetRef(610),
      WidgetRef(620), WidgetRef(630), WidgetRef(700), WidgetRef(710), WidgetRef(720), WidgetRef(730), WidgetRef(121),
      WidgetRef(122), WidgetRef(123), "GrpSkill_1", "GrpSkill_4", "GrpIcon", "TxtSkillLv", "ImgReleaseState",
      "ImgPressState", "BtnLevelOne", "BtnLevelAll", "BtnUnlock", "TxtSkillName", "GrpNextDes", "TxtMaxLevel",
      "GrpGray", "TxtConsume", "TxtGoldNeed", "ImgGold", "ImgDiamond", "TxtCurrentDes0", "TxtCurrentDes1",
      "TxtCurrentDes2", "TxtCurrentDes3", "TxtCurrentDes4", "TxtCurrentAtkAdd", "TxtNextDes0", "TxtNextDes1",
      "TxtNextDes2", "TxtNextDes3", "TxtNextDes4", "TxtNextAtkAdd"}},
    {"NewPet.ExportJson",
     {"Img_Back", "Grp_Pet", "Grp_Go", "GrpRight", "Grp_icon1", "Grp_icon9", "Txt_Lv", "Img_set", "Img_lock",
      "Img_chosen", "Grp_Lv", "ImgColor", "Grp_PetGo1", "Grp_PetGo2", "Grp_PetGo3", "Txt_Shangzheng", "Txt_PetName",
      "Img_Material", "ImgPetSkill", "Grp_Upgrade", "GrpUnlock", "txtDia", "ImgDia", "txtCost", "GrpUnlockCost",
      "GrpGift", "BtnUnlock", "Btn_UpGrade", "Btn_ToMax", "Grp_SkillIcon", "Grp_Des", "Txt_SkillName", "Txt_LvDes",
      "Txt_CoolTime", "Txt_SkillTime", "Txt_Des", "Txt_Feature", "Txt_Effect", "Txt_ActiveLv", "Grp_Prop",
      "Txt_AddProp", "Txt_CurLv", "Txt_CurHp", "Txt_CurDef", "Txt_CurAtk", "Txt_Tips", "Txt_NextLv", "Txt_NextDef",
      "Txt_NextHp", "Txt_NextAtk", "TxtMaxLv", "GrpNextLev", "Grp_Cost", "Txt_Gold", "Txt_Material", "Txt_Get"}},
};

// Lists the burst that playSuccessEffect shows, with "up", the animation it starts. The spelling
// "sucess" is the skeleton's key, so correcting it here alone would part this entry from the
// resource.
const ScreenSkeletonEntry kGrowthSkeletons{
    {"sucess", -1, {"up"}},
};

}  // namespace
}  // namespace zel
