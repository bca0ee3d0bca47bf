// The widgets the story map and the pre-battle panel look up in their layouts.
#include "gui/WidgetTable.h"

namespace zel {
namespace {

// One list serves the five chapter layouts, so a name added here counts for each of them. The
// names are string keys, where spelling and case matter. The outer braces belong to the macro,
// which lets it stand as the second half of a table entry.
#define CHAPTER_WIDGETS                                                                                              \
    {"Img_Back", "Grp_Misson1", "Grp_Misson2", "Grp_Misson3", "Grp_Misson4", "Grp_Misson5", "Grp_Misson6",          \
     "Grp_Misson7", "Grp_Misson8", "Grp_Misson9", "Grp_Misson10", "Grp_Misson11", "Grp_Misson12", "Grp_Misson13",   \
     "Img_arrow1", "Img_arrow2", "Img_arrow3", "GrpCenter", "Grip_Special", "Img_Spacial1", "GrpStar", "txtStar"}

// Each entry pairs a layout's file name with the widget names for it. The chapter entries differ
// only in the file name, and the macro is dropped after the table so that it reaches no later
// code.
const WidgetTableEntry kLevelWidgetNames{
    {"Charpter1.ExportJson", CHAPTER_WIDGETS},
    {"Charpter2.ExportJson", CHAPTER_WIDGETS},
    {"Charpter3.ExportJson", CHAPTER_WIDGETS},
    {"Charpter4.ExportJson", CHAPTER_WIDGETS},
    {"Charpter5.ExportJson", CHAPTER_WIDGETS},
    {"BattlePrepared.ExportJson",
     {"Grp_Left", "Grp_Right", "Txt_Decri1", "Txt_Decri2", "Txt_Decri3", "Txt_Decri4", "TxtL1", "TxtR1",
      "Txt_Tiltle1", "Txt_Tiltle2", "Txt_Quest", "RGrpDropItem", "Grp_Icon1", "Grp_Icon2", "Grp_Icon3", "Grp_Icon4",
      "Grp_Icon5", "Btn_Go", "BtnTips", "Btn_Buy1", "Btn_Buy2", "Btn_Buy3", "Btn_Buy4", "Btn_Use1", "Btn_Use2",
      "Btn_Use3", "Btn_Use4", "Txt_ItemNum1", "Txt_ItemNum2", "Txt_ItemNum3", "Txt_ItemNum4", "GrpEnterNeed",
      "TxtNeed", "TxtNeedNum", "GrpTip", "Grp_Drop", "TxtLottoDes"}},
    {"PassTips.ExportJson", {"GrpCenter", "Grp1", "Grp2", "Grp3", "TxtName"}},
};

#undef CHAPTER_WIDGETS

}  // namespace
}  // namespace zel
