// The battle scene's relays from the battle model to the HUD, the controls and the offers.
#include "battle/BattleScene.h"

#include "engine/scene/Director.h"
#include "gui/BattleUILayer.h"
#include "gui/GiftPanel.h"
#include "gui/InputLayer.h"

namespace zel {

namespace {
// Z order of the offers within the running scene, above that scene's children with a lower order.
constexpr int OFFER_Z = 100;
}  // namespace

// From here to setTitleNum the calls go to the HUD. Without one they do nothing, so the battle
// model can call them with no HUD built.
void BattleScene::setHeroHp(int oldPercent, int newPercent) {
    if (hud) hud->setHeroHp(oldPercent, newPercent);
}
void BattleScene::updateHeroHp() {
    if (hud) hud->updateHeroHp();
}
void BattleScene::setHeroSp(int oldPercent, int newPercent) {
    if (hud) hud->setHeroSp(oldPercent, newPercent);
}
void BattleScene::setHeroLv() {
    if (hud) hud->setHeroLv();
}
void BattleScene::updateHeroLv() {
    if (hud) hud->updateHeroLv();
}
void BattleScene::updateBonus(int coins, int equipments) {
    if (hud) hud->updateBonus(coins, equipments);
}
void BattleScene::setBossHp(int oldHp, int hp, int hpPerBar, const std::string& name) {
    if (hud) hud->setBossHp(oldHp, hp, hpPerBar, name);
}
void BattleScene::setMobHp(int oldPercent, int newPercent) {
    if (hud) hud->setMobHp(oldPercent, newPercent);
}
void BattleScene::setMobHpVisible(bool visible) {
    if (hud) hud->setMobHpVisible(visible);
}
// GameScene::updateBattleClock sends this on each counted frame of a timed level; remaining is
// below 0 on the frame the limit is passed.
void BattleScene::updateTimeMeter(float remaining) {
    if (hud) hud->updateTimeMeter(remaining);
}
void BattleScene::setTimeMeterVisible(bool visible) {
    if (hud) hud->setTimeMeterVisible(visible);
}
void BattleScene::setEquipGetString(const std::string& itemName, const eng::Color4B& colour) {
    if (hud) hud->setEquipGetString(itemName, colour);
}
void BattleScene::setBuffString(const std::string& text) {
    if (hud) hud->setBuffString(text);
}
void BattleScene::updateLevelMSG(int progress) {
    if (hud) hud->updateLevelMSG(progress);
}
void BattleScene::setTitleNum(int wave) {
    if (hud) hud->setTitleNum(wave);
}

// The hero can be null here: GameScene passes its own pointer, which it clears when the hero is
// deleted.
void BattleScene::updateCooldown(Player* hero, float dt) {
    if (inputLayer) inputLayer->updateCooldown(hero, dt);
}
void BattleScene::updateSpView(int sp) {
    if (inputLayer) inputLayer->updateSpView(sp);
}
void BattleScene::setHpBtn(bool enabled) {
    if (inputLayer) inputLayer->setHpBtn(enabled);
}
void BattleScene::setAidBtn(bool enabled) {
    if (inputLayer) inputLayer->setAidBtn(enabled);
}

// Null without a HUD. GameScene::getBattleUI falls back to this node when it has no UI node of its
// own.
eng::Node* BattleScene::hudNode() const { return hud; }

void BattleScene::showOffer(eng::Node* offer) {
    // The offer hangs on the running scene, not on the battle scene's layers, and carries a name
    // by which it can be looked up. With no running scene it is not attached.
    if (eng::Scene* s = eng::Director::instance().getRunningScene()) s->addChild(offer, OFFER_Z, GIFT_PANEL_NAME);
}

void BattleScene::openGiftOffer(GiftOffer offer) {
    // Any offer other than MARS opens the strengthen panel, so a new GiftOffer value needs its own
    // case here.
    showOffer(GiftPanel::create(offer == GiftOffer::MARS ? GiftPanel::GIFT_MARS : GiftPanel::GIFT_STRENGTHEN));
}

}  // namespace zel
