// The widgets the battle HUD looks up in its layout.
#include "gui/BattleUILayer.h"
#include "gui/WidgetTable.h"

namespace zel {
namespace {

const WidgetTableEntry kBattleWidgetNames{
    {BattleUILayer::LAYOUT,
     {"GrpHero", "TxtLevel", "BarHeroHp", "BarHeroSp", "ImgHeroZS", "ImgHeroYX", "GrpBoss", "BarBoss", "BarBossBack",
      "ImgX", "TxtBossName", "TxtBarNum", "GrpGet", "TxtCoinNum", "TxtEquipNum", "ImgCoin", "ImgEquip", "ImgCoinBack",
      "ImgEquipBack", "TxtTitle", "GrpCenterTop", "GrpCenterTxt"}},
};

}  // namespace
}  // namespace zel
