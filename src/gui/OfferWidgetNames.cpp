// The widgets the gift packs, the VIP gold popup, the developer panel and the bare layers look
// up in their layouts.
#include "gui/WidgetTable.h"

namespace zel {
namespace {

const WidgetTableEntry kOfferWidgetNames{
    {"VipGift.ExportJson",
     {"BtnBuy", "BtnClose", "GrpItems", "GrpItem1", "GrpItem2", "GrpItem3", "GrpGlow", "GrpPart", "GrpHero", "GrpSkin"}},
    {"MarsGift.ExportJson",
     {"BtnBuy", "BtnClose", "GrpTime", "GrpItems", "GrpItem1", "GrpItem2", "GrpItem3", "ImgIcon", "GrpGlow", "GrpPart"}},
    {"PetGift.ExportJson", {"BtnBuy", "BtnClose", "GrpItem1", "GrpItem2", "GrpPart"}},
    {"StrGift.ExportJson",
     {"BtnBuy", "BtnClose", "GrpItems", "GrpItem1", "GrpItem2", "GrpItem3", "GrpGlow", "GrpPart"}},
    {"VipGold.ExportJson", {"BtnBuy"}},
    {"Debug.ExportJson", {"Input_2", "Input_Debug", "btn_1", "btn_1_0", "btn_1_1", "btn_1_2"}},
    {"ConsoleLayer.ExportJson", {}},
    {"ReviveLayer.ExportJson", {"BtnRevive", "BtnClose"}},
    {"FailLayer.ExportJson", {"BtnStrengthen", "BtnReturn", "BtnRestart"}},
    {"VitoryLayer.ExportJson", {"BtnRestart", "BtnContinue", "ImgItem"}},
    {"LottoLayer.ExportJson",
     {"BtnFree1", "BtnFree2", "BtnFree3", "BtnFree4", "BtnFree5", "BtnDiamond1", "BtnDiamond2", "BtnDiamond3",
      "BtnDiamond4", "BtnDiamond5", "BtnClose"}},
};

}  // namespace
}  // namespace zel
