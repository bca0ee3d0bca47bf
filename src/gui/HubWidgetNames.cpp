// The widgets the title, the loading view, the main menu hub, the panel base and the diamond
// dialog look up in their layouts, and the skeletons they show.
#include "gui/WidgetTable.h"

namespace zel {
namespace {

const WidgetTableEntry kHubWidgetNames{
    {"WelcomeLayer.ExportJson", {WidgetRef(6), "ImgStartBack", "GrpCenter", "GrpCover"}},
    {"LoadingPanel.ExportJson",
     {"Grp1", "Grp2", "Grp3", "Grp4", "Grp5", "Grp6", "Grp7", "Txt2", "ImgContinue", "GrpCenter", "BtnBuy", "ImgIcon",
      "TxtAck", "TxtDef", "TxtCri", "TxtTitle", "TxtBuy", "GrpEquip", "GrpIcon", "GrpProp1", "GrpProp2", "GrpProp3",
      "TxtName"}},
    {"MainUI.ExportJson",
     {"GrpMoney", "GrpGold", "GrpDiamond", "TxtNum", "GrpBottom", WidgetRef(100), WidgetRef(200), WidgetRef(300),
      WidgetRef(400), WidgetRef(500), WidgetRef(600), "GrpDug", "GrpPK", "GrpKingRoad", "GrpAchieve", "BtnTask",
      "GrpCopy", "GrpEndless", "BtnSet", "BtnReward", "GrpCharInfo", "GrpChar", "GrpPowerNum", "TxtLevel", "TxtPower",
      "ImgZS", "ImgYX", "ImgAchPo", "ImgQuePo", "GrpGift", "BtnVip", "ImgVip", "ImgPoint", "GrpCenter"}},
    {"BasePanel.ExportJson", {"BtnBack", "GrpName", "TxtMoney", "TxtDiamond"}},
    {"PayCheck.ExportJson",
     {"BtnCheck", "BtnCancel", "TxtDiamon", "ImgDiamon", "Txt_Des", "TxtDes1", "Grp_Des", "Back", "Back_0"}},
};

const ScreenSkeletonEntry kHubSkeletons{
    {"gameLogin", -1, {"flyin", "loopplay"}},
    {"loadingEffect", -1, {"play"}},
    {"nvyao", 2, {"walk"}},
    {"shitou", -1, {"idle"}},
    {"men", -1, {"idle"}},
    {"jian", -1, {"idle"}},
    {"dajian", -1, {"idle"}},
    {"warrior", -1, {"idle"}},
    {"warriornew", -1, {"idle"}},
    {"archer", -1, {"idle"}},
};

}  // namespace
}  // namespace zel
