// The widgets the pause menu, the revive view, the arena result panels, the endless
// settlement, the victory panel and the card draw look up in their layouts.
#include "gui/WidgetTable.h"

namespace zel {
namespace {

// Each row pairs a layout with the widget names looked up in it, so a lookup added in a screen
// needs its name here, spelled exactly as in the layout ("TxtDiamon", "Txt_Des"). Helpers count
// too: showDropTip needs "GrpLottoTip", "TxtTip" and the group name its caller passes, which is
// why the endless and victory rows carry the first two.
const WidgetTableEntry kResultWidgetNames{
    {"GamePausePanel.ExportJson",
     {"BtnContinue", "BtnReturn", "BtnEffectMusic", "BtnBackMusic", "TxtTitle", "TxtEffectMic", "TxtBackMic"}},
    {"PayCheck.ExportJson", {"BtnCheck", "BtnCancel", "TxtDiamon", "ImgDiamon", "TxtDes1", "Txt_Des", "Back_0", "Back"}},
    {"ReviveUILayer.ExportJson",
     {"BtnClose", "BtnRevive", "Cb1", "Cb2", "Cb3", WidgetRef(1), WidgetRef(2), WidgetRef(3), "TxtConsumeNum",
      "TxtConsume", "TxtTail", "TxtAtk", "TxtDef", "TxtHp"}},
    {"ArenaWinPanel.ExportJson", {"TxtExit", "TxtMon", "TxtAcq"}},
    {"ArenaFailPanel.ExportJson", {"Txt1", "Txt2", "Txt2_0"}},
    {"AccountPanel.ExportJson",
     {"ImgNew1", "ImgNew2", "TxtThisWave", "TxtThisScore", "TxtHighWave", "TxtHighScore", "GrpMidTop", "GrpMidBottom",
      "ImgLeft", "ImgRight", "BtnStart", "BtnBack", "RGrpReward", "TxtGold", "GrpLottoTip", "TxtTip"}},
    {"WinPanel.ExportJson",
     {"GrpProps", "RGrpList", "GrpLottoTip", "GrpCenter", "GrpStars", "ImgStar1", "ImgStar2", "ImgStar3",
      "ImgTopStar1", "ImgTopStar2", "ImgTopStar3", "TxtTimeNum", "TxtGoldNum", "TxtExpNum", "TxtTip", "Txt1", "Txt2",
      "Txt4", "TxtGold"}},
    {"LottoPanel.ExportJson",
     {"BtnExit", "TxtWarning", "GrpFree", "GrpDia", "GrpCard1", "GrpCard2", "GrpCard3", "GrpCard4", "GrpCard5",
      "ImgSelected", "ImgBack", "GrpFront", "GrpFreeTitle", "GrpDiaTitle", "GrpNum", "TxtNum", "ImgFreeTitle",
      "ImgDiaTitle"}},
};

// The two animation names are the ones makeRarityEffect plays, "zise" for rarity 3 and "chengse"
// for 4; rename them in both places or not at all.
const ScreenSkeletonEntry kResultSkeletons{
    {"daoju_icon_fx", -1, {"zise", "chengse"}},
};

}  // namespace
}  // namespace zel
