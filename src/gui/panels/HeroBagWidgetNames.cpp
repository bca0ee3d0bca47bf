// The widgets the item tooltip and the hero and bag panel look up in their layouts, and the
// skeletons the item cells show.
#include "gui/WidgetTable.h"

namespace zel {
namespace {

// The last list serves HeroPropPanel. Its six WidgetRef numbers, 11 to 16, run without a gap
// because the panel finds the worn slots by counting up from a first tag. Cb1 to Cb4 are put
// together there from "Cb" and an index, so a text search for "Cb3" finds no use in the panel.
const WidgetTableEntry kHeroBagWidgetNames{
    {"ItemTipsLayer.ExportJson",
     {"TxtName", "TxtType", "TxtDesc", "TxtPrice1", "TxtPrice", "TxtNoPrice", "GrpSlot", "GrpPrice", "GrpBtnSell",
      "BtnSell", "ImgSellForbid"}},
    {"EquipTipsLayer.ExportJson",
     {"TxtName", "TxtProf1", "TxtProf", "TxtPlaced", "TxtLevel1", "TxtLevel", "TxtProp", "TxtProp_0", "TxtProp_1",
      "TxtProp_2", "TxtProp1", "TxtBaoJi", "TxtPrice1", "TxtPrice", "TxtNoPrice", "TxtExp", "GrpSlot", "GrpPrice",
      "ImgSellForbid", "ImgStar1", "ImgStar2", "ImgStar3", "ImgStar4", "ImgStar5", "ImgStar6", "ImgStar7", "ImgStar8",
      "ImgStar9", "ImgStar10", "GrpBtnPlace", "BtnPlace", "GrpBtnRemove", "BtnRemove", "GrpBtnStrengthen",
      "BtnStrengthen", "GrpBtnRefine", "BtnRefine", "GrpBtnSell", "BtnSell"}},
    {"HeroPropUILayer.ExportJson",
     {"GrpSprite", "GrpLeft", "GrpRight", "ImgGuang", "GrpEquipSlot", WidgetRef(11), WidgetRef(12), WidgetRef(13),
      WidgetRef(14), WidgetRef(15), WidgetRef(16), "GrpPropInfo", "TxtHp", "TxtSp", "TxtAtk", "TxtDef", "TxtPower",
      "TxtPowerTitle", "GrpPower", "Btn_Sell", "GrpQuickSell", "Cb1", "Cb2", "Cb3", "Cb4", "BtnSure", "BtnCancel",
      "RGrpEquip", "GrpCenter", "GrpGift", "BtnVip", "TxtEqu", "TxtQ1"}},
};

// The strings in braces are animation names inside the skeleton and have to match it exactly.
const ScreenSkeletonEntry kPanelSkeletons{
    {"daoju_icon_fx", -1, {"zise", "chengse"}},
};

}  // namespace
}  // namespace zel
