// The widgets the mode and daily panels look up in their layouts: the arena and endless
// lobbies, the achievement and quest lists and their row, the sign-in calendar, the settings
// and credits, the Zava'r Irar road, the refine picker, the community test panel and the level
// entry dialog.
#include "gui/WidgetTable.h"

namespace zel {
namespace {

// Nothing refers to this object by name; its constructor takes the table during static
// initialisation. A row pairs a layout with the widgets looked up under that layout's name, so a
// name belongs in the row of the file passed to the lookup, not always the file that holds the
// widget. The road shows this: ImgNormal, ImgPassed and ImgOpened stand in the KingRoadPanel1 row
// alone, because KingRoadPanel::initProgess passes page 1's name for stages and chests of all
// seven pages. The stage and chest names, by contrast, are looked up page by page. SectionLayer
// names two widgets by number through WidgetRef.
const WidgetTableEntry kModeWidgetNames{
    {"ArenaUIPanel.ExportJson",
     {"GrpSprite", "RGrpView", "GrpCenter", "GrpRankList", "RGrpRankView", "GrpPower", "GrpChall", "ImgLight",
      "BtnTopTen", "BtnPurchase", "BtnChallenge", "Txttiao", "TxtLevel", "TxtName", "TxtDi", "TxtRanking", "TxtChan1",
      "TxtAttempts", "TxtChan2", "Txtpai"}},
    {"RankPanel.ExportJson", {"ImgBack", "GrpEnemyRanking", "GrpEnemyPower", "TxtLevel", "TxtName"}},
    {"EndlessPanel.ExportJson",
     {"GrpRankList", "RGrpRankList", "GrpCenter", "BtnStart", "BtnRank", "GrpLeft", "GrpHero", "GrpRightTop",
      "GrpPower", "TxtLevel", "TxtName", "TxtRank", "Txtti", "TxtRa", "GrpBuff1", "GrpBuff2", "GrpBuff3", "GrpBuff4",
      "BtnBuy", "BtnUse", "TxtNum", "TxtEffect"}},
    {"Achievement.ExportJson", {"RGrp_Middle"}},
    {"AchQuestUILayer.ExportJson",
     {"GrpIcon", "Txt_Name", "Txt_Desc", "Txt_Diamond1", "Txt_Diamond2", "GrpQuestBtn", "GrpAchBtn", "Btn_go",
      "Btn_get", "Btn_up", "BtnComp", "Img_Diamond1", "Img_Money1", "Img_Exp1", "Img_Diamond2", "Img_Money2",
      "Img_Exp2", "ImgDia", "ImgExp", "ImgGold"}},
    {"DailyGift.ExportJson",
     {"GrpCenter", "BtnGet", "BtnVipGet", "BtnClose", "GrpRow1", "GrpRow2", "GrpRow3", "GrpCol1", "GrpCol6", "ImgGet",
      "ImgGold", "ImgDiamond", "txtGet", "txtDay"}},
    {"SetPanel.ExportJson",
     {"GrpCenter", "TxtTitle", "GrpAudio", "GrpMusic", "BtnOn", "TxtAudio", "TxtMusic", "BtnAbout", "BtnExit",
      "BtnClose"}},
    {"Credits.ExportJson", {"GrpCenter", "TxtTitle", "RGrpList", "BtnClose"}},
    {"KingRoadPanel1.ExportJson",
     {"ImgBack", "GrpAries1", "GrpAries2", "GrpTau1", "GrpTau2", "GrpBox", "ImgNormal", "ImgPassed", "ImgOpened",
      "TxtName"}},
    {"KingRoadPanel2.ExportJson", {"ImgBack", "GrpGem1", "GrpGem2", "GrpCan1", "GrpBox1", "GrpBox2"}},
    {"KingRoadPanel3.ExportJson", {"ImgBack", "GrpCan2", "GrpLeo1", "GrpLeo2", "GrpBox1", "GrpBox2"}},
    {"KingRoadPanel4.ExportJson", {"ImgBack", "GrpVir1", "GrpVir2", "GrpLib1", "GrpLib2", "GrpBox1"}},
    {"KingRoadPanel5.ExportJson", {"ImgBack", "GrpSco1", "GrpSco2", "GrpSag1", "GrpBox1", "GrpBox2"}},
    {"KingRoadPanel6.ExportJson", {"ImgBack", "GrpSag2", "GrpCap1", "GrpCap2", "GrpBox1", "GrpBox2"}},
    {"KingRoadPanel7.ExportJson", {"ImgBack", "GrpAqu1", "GrpAqu2", "GrpPis1", "GrpPis2", "GrpBox1", "GrpBox2"}},
    {"EquipRefineUILayer.ExportJson",
     {"GrpSelectPanel", "RGrpEquipView", "GrpEquipSlot", "RGrpEquipList", "GrpRefinePanel", "TxtRefineGold",
      "TxtRefineDiamond", "GrpBarRefineExp", "BarRefineExp", "TxtRefineExp", "TxtRefineProp0", "TxtRefineProp1",
      "BtnReturn", "BtnSelect", "BtnRefine", "BtnRefine1"}},
    {"KTPanel.ExportJson",
     {"BtnUpLoad", "BtnGetRank0", "BtnGetRank1", "BtnAutoLogin", "BtnLogin", "BtnIsLogin", "BtnGetInfo"}},
    {"SectionLayer.ExportJson",
     {"BtnStart", "BtnReturn", "GrpStar", "ImgStar1", "ImgStar2", "ImgStar3", WidgetRef(2400), WidgetRef(2500),
      "TxtEnergy", "GrpCenter"}},
};

}  // namespace
}  // namespace zel
