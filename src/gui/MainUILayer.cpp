/*
 * Builds the hub screen from its layout, shows the hero's level, power, health, gold and diamonds,
 * and turns taps on tabs and mode entrances into panels. A tap handler reacts to the end of a
 * touch; most then check isFlashing and some the level progress, before flashOpen fades to black,
 * adds the panel behind the black and fades back. The figures come from GameContext, which may
 * hold no hero or player record yet, so the display methods return early or show a zero. The
 * layout root and the gift bar exist only after init() succeeds, hence the null checks on both
 * elsewhere.
 */
#include "gui/MainUILayer.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "app/ZelTimer.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "gui/GiftPackBar.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"
#include "gui/panels/HeroPropPanel.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "progress/AchievementManager.h"
#include "progress/GuideManager.h"
#include "progress/QuestManager.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"
#include "sprites/BaseSprite.h"

namespace zel {

namespace {

// Not owned: setCurrent() stores the pointer and the destructor clears it, so current() can return
// null.
MainUILayer* currentLayer = nullptr;

constexpr int LANG_SIGNED = 38;
constexpr int LANG_NOT_OPEN = 241;
constexpr int LANG_LOCKED = 294;
// Row ids of the common number table. COMMON_HERO_TAB is the first of three consecutive rows, 3 to
// 5, read in a loop by init().
constexpr int COMMON_ARENA = 1, COMMON_ENDLESS = 2, COMMON_HERO_TAB = 3;
// The flash must lie above what it hides: mode panels open at z 0 or 1 under a flash at 2, tab
// panels at 0 under a flash at 100.
constexpr int FLASH_Z_MODE = 2, FLASH_Z_TAB = 100, POPUP_Z = 100;
constexpr const char* POWER_DIGITS = "Number/arenaNum.png";

// A mode entrance's figure: the skeleton without skin, playing "idle".
eng::skel::SkeletonAnimation* makeFigure(const std::string& name, float scale) {
    // Null when the skeleton data is missing; playAnimation() then leaves that entrance without a
    // figure and goes on with the next.
    auto data = ResourceManager::instance().getSkeletonData(name, -1);
    if (!data) {
        ENG_ERROR("skeleton \"%s\" missing: the hub shows no figure", name.c_str());
        return nullptr;
    }
    auto* figure = eng::skel::SkeletonAnimation::createWithData(std::move(data));
    figure->setAnimation(0, "idle", true);
    figure->setScale(scale);
    return figure;
}

bool isEnd(int phase) { return GameContext::isTouchEventEnd(phase); }
// Counts as 0 until the player record exists, so an entrance with a positive requirement stays
// locked.
int progress() { return GameContext::globalInfo ? GameContext::globalInfo->levelProgress : 0; }
// A missing row is logged and gives 0, a requirement that lockedBelow() regards as met from
// progress 0 upward.
int commonNumber(int id) {
    const CommonData* row = ResourceManager::instance().getCommonData(id);
    if (!row) ENG_ERROR("data/commonNum.json: row %d missing", id);
    return row ? row->digit : 0;
}

}  // namespace

MainUILayer* MainUILayer::current() { return currentLayer; }
void MainUILayer::setCurrent(MainUILayer* layer) { currentLayer = layer; }

MainUILayer::MainUILayer() {
    // The countdown runs from the hub's creation for the whole run, also during battles.
    countdown_ = ZelTimer::create();
    // Entered by hand here and left by hand in the destructor, so the layer's own onEnter() and
    // onExit() do not stop it.
    if (countdown_) countdown_->onEnter();
}

MainUILayer::~MainUILayer() {
    // Another hub may have been registered before this one is destroyed; its pointer must survive,
    // so only the layer's own entry is cleared.
    if (currentLayer == this) currentLayer = nullptr;
    // The gift bar was handed a raw pointer to the countdown, so it has to go before the countdown
    // is released.
    gifts_.reset();
    if (countdown_) countdown_->onExit();
    countdown_.reset();
}

// Order matters: the root comes first because every later lookup searches it, and the gift bar is
// made before its own init() call near the end. Returns false, with nothing bound, when the layout
// cannot be loaded.
bool MainUILayer::init() {
    if (!eng::Layer::init()) return false;
    root_ = vorc::getLayoutCfg(LAYOUT);
    if (!root_) return false;
    root_->setContentSize(VisibleRect::getVisibleRect().size);
    addChild(root_);

    if (eng::ui::Widget* bottom = screenWidget(root_, LAYOUT, "GrpBottom")) {
        // The bottom tabs are found by tag in steps of 100 from TAB_HOME to TAB_FRIEND and share
        // one handler, which reads the tag back to tell them apart. A new tab must keep that
        // spacing to be bound.
        for (int tag = TAB_HOME; tag <= TAB_FRIEND; tag += 100) {
            if (auto* tab = screenWidgetByTag(bottom, LAYOUT, tag))
                tab->addTouchEventListener([this](eng::Ref* s, int phase) { bottomHandler(s, phase); });
        }
    }
    bind("GrpDug", &MainUILayer::dungeonHandler);
    bind("GrpPK", &MainUILayer::PKHandler);
    bind("GrpKingRoad", &MainUILayer::endlessHandler);
    bind("GrpAchieve", &MainUILayer::achieveHandler);
    bind("BtnTask", &MainUILayer::taskHandler);
    bind("GrpCopy", &MainUILayer::copyHandler);
    bind("BtnSet", &MainUILayer::setHandler);
    bind("BtnReward", &MainUILayer::rewardHandler);
    gifts_ = std::make_unique<GiftPackBar>(*this, root_, countdown_.get());

    const CharInfo* hero = GameContext::charInfo;
    // The label shows the maximum on both sides, for example "350/350", since the hub always
    // displays full health; without a hero it reads "0/0".
    const std::string hp = hero ? std::to_string(hero->maxHp()) : "0";
    hpLabel_ = eng::Label::createWithTTF(hp + "/" + hp, "Zorv.ttf", 13);
    if (hpLabel_) {
        hpLabel_->setPosition(eng::Vec2(160, 81));
        if (auto* info = screenWidget(root_, LAYOUT, "GrpCharInfo")) info->addChild(hpLabel_);
        else hpLabel_ = nullptr;
    }
    if (hero) DataCenter::instance().setGlobalArena("maxPower", hero->power());

    updateMoney();
    // Both award marks start hidden and are shown only when their manager counts at least one
    // award waiting.
    setAchAwardVisible(false);
    setQueAwardVisible(false);
    if (QuestManager::getInstance().awardCount > 0) setQueAwardVisible(true);
    if (AchievementManager::instance().awardCount > 0) setAchAwardVisible(true);

    // Subscribed before gifts_->init(), so the event is heard even if it is cast during that call.
    // The panel follows after DAILY_PANEL_DELAY, not at once.
    dailyListener_ = ListenerHandle::listen(event::CAST_DAILY_PANEL, [this] {
        runAction(eng::Sequence::create(eng::DelayTime::create(DAILY_PANEL_DELAY),
                                        eng::CallFunc::create([this] { castDailyPanel(); })));
    });
    gifts_->init();

    // Index 0 takes row 3 for the hero tab, 1 takes row 4 for pets and 2 takes row 5 for skills;
    // tabUnlock() relies on this order.
    for (int i = 0; i < 3; ++i) tabUnlockLevel[i] = commonNumber(COMMON_HERO_TAB + i);
    return true;
}

void MainUILayer::bind(const char* name, void (MainUILayer::*handler)(eng::Ref*, int)) {
    bindTouch(screenWidget(root_, LAYOUT, name), this, handler);
}

// Texts and figures are rebuilt on every entry, so changes made while the hub was off screen show
// up on return.
void MainUILayer::onEnter() {
    eng::Layer::onEnter();
    updateCharInfo();
    playAnimation();
    if (gifts_) gifts_->onEnter();
    scheduleUpdate();
}

void MainUILayer::onExit() {
    eng::Layer::onExit();
    unscheduleUpdate();
}

void MainUILayer::update(float dt) {
    ActionCaster::instance().updatePromptTips(dt);
    if (gifts_) gifts_->update(dt);
    GameContext::updateMenuGuide();
}

// ---- display ----

void MainUILayer::updateMoney() {
    const GlobalInfo* info = GameContext::globalInfo.get();
    if (!root_ || !info) return;
    // Both groups name their number "TxtNum", so it is looked up inside its own group and not from
    // the root.
    const std::pair<const char*, int> figures[] = {{"GrpGold", info->getMoney()}, {"GrpDiamond", info->getCash()}};
    for (const auto& [group, value] : figures) {
        eng::ui::Widget* g = screenWidget(root_, LAYOUT, group);
        if (auto* num = g ? screenWidgetAs<eng::ui::Text>(g, LAYOUT, "TxtNum") : nullptr)
            num->setString(std::to_string(value));
    }
}

void MainUILayer::updatePower() {
    const CharInfo* hero = GameContext::charInfo;
    if (!root_ || !hero) return;
    if (auto* holder = screenWidget(root_, LAYOUT, "GrpPowerNum")) {
        // The digits are a new node on each call; without clearing the holder, old and new numbers
        // would be drawn over each other.
        holder->removeAllChildren();
        // The atlas is cut into cells of 16 by 19 starting at '0', so only characters from '0'
        // onward in the picture can be shown.
        if (auto* digits = eng::LabelAtlas::create(std::to_string(hero->power()), POWER_DIGITS, 16, 19, '0')) {
            digits->setAnchorPoint(eng::Vec2(0, 0.5f));
            digits->setScale(0.7f);
            holder->addChild(digits);
        }
    }
    if (hpLabel_) {
        const std::string hp = std::to_string(hero->maxHp());
        hpLabel_->setString(hp + "/" + hp);
    }
}

void MainUILayer::updateCharInfo() {
    const CharInfo* hero = GameContext::charInfo;
    if (!root_ || !hero) return;
    if (auto* t = screenWidgetAs<eng::ui::Text>(root_, LAYOUT, "TxtLevel")) t->setString(std::to_string(hero->level));
    if (auto* t = screenWidgetAs<eng::ui::Text>(root_, LAYOUT, "TxtPower")) t->setString(std::to_string(hero->power()));
    updatePower();
    // Profession 0 shows ImgZS and any other value ImgYX, so exactly one of the two pictures is
    // visible.
    const bool warrior = hero->prof == 0;
    if (auto* w = screenWidget(root_, LAYOUT, "ImgZS")) w->setVisible(warrior);
    if (auto* w = screenWidget(root_, LAYOUT, "ImgYX")) w->setVisible(!warrior);
}

// Returns a figure without a parent, or null when there is no hero or no skeleton; the caller must
// add it to a node at once to keep it.
BaseSprite* MainUILayer::makeHero() const {
    const CharInfo* hero = GameContext::charInfo;
    if (!hero) return nullptr;
    auto data = ResourceManager::instance().getSkeletonData(hero->getAvatarName(), -1);
    if (!data) {
        ENG_ERROR("skeleton \"%s\" missing: the hub shows no hero", hero->getAvatarName().c_str());
        return nullptr;
    }
    BaseSprite* figure = BaseSprite::createWithData(std::move(data), 1.1f);
    if (figure) figure->setPositionX(80);
    return figure;
}

void MainUILayer::playAnimation() {
    if (!root_) return;
    if (eng::ui::Widget* chars = screenWidget(root_, LAYOUT, "GrpChar")) {
        // This also removes the previous hero, so hero_ has to be replaced right after. Clearing
        // first keeps repeated entries from stacking figures and shadows.
        chars->removeAllChildren();
        hero_ = makeHero();
        if (hero_) chars->addChild(hero_);
        swapWeapon();
        if (eng::Sprite* shadow = eng::Sprite::createWithSpriteFrameName(asset::FRAME_SHADOW)) {
            shadow->setPosition(eng::Vec2(70, 0));
            shadow->setScale(0.8f);
            chars->addChild(shadow);
        }
    }
    struct Entrance {
        const char* group;
        const char* figure;
        float x, y;
    };
    static const Entrance kEntrances[] = {{"GrpDug", "shitou", 85, 20},
                                          {"GrpKingRoad", "men", 60, 15},
                                          {"GrpPK", "jian", 60, 10},
                                          {"GrpEndless", "dajian", 50, 10}};
    for (const Entrance& e : kEntrances) {
        eng::ui::Widget* g = screenWidget(root_, LAYOUT, e.group);
        if (!g) continue;
        g->removeAllChildren();
        if (auto* figure = makeFigure(e.figure, 1.0f)) {
            figure->setPosition(eng::Vec2(e.x, e.y));
            g->addChild(figure);
        }
    }
}

// Replaces only the hero and leaves the shadow and the entrances alone, unlike playAnimation().
void MainUILayer::updateHeroAnimation() {
    if (!root_) return;
    if (hero_) hero_->removeFromParent();
    hero_ = makeHero();
    eng::ui::Widget* chars = screenWidget(root_, LAYOUT, "GrpChar");
    if (hero_ && chars) chars->addChild(hero_);
    else hero_ = nullptr;
    swapWeapon();
}

void MainUILayer::swapWeapon() {
    const CharInfo* hero = GameContext::charInfo;
    if (hero_ && hero) hero_->setSlotVisible(hero->weaponId);
}

void MainUILayer::setAchAwardVisible(bool visible) {
    if (auto* w = root_ ? screenWidget(root_, LAYOUT, "ImgAchPo") : nullptr) w->setVisible(visible);
}

void MainUILayer::setQueAwardVisible(bool visible) {
    if (auto* w = root_ ? screenWidget(root_, LAYOUT, "ImgQuePo") : nullptr) w->setVisible(visible);
}

// Searches direct children by type and returns the first match, or null when that panel is not
// open.
HeroPropPanel* MainUILayer::getHeroPropPanel() const {
    for (eng::Node* child : getChildren())
        if (auto* panel = dynamic_cast<HeroPropPanel*>(child)) return panel;
    return nullptr;
}

bool MainUILayer::ifHaveEnoughMoney(int amount) const {
    // The exact price is enough: holding 100 for a price of 100 leaves 0 and passes, 99 leaves -1
    // and fails.
    return GameContext::globalInfo && GameContext::globalInfo->getMoney() - amount >= 0;
}

bool MainUILayer::ifHaveEnoughDiamond(int amount) const {
    return GameContext::globalInfo && GameContext::globalInfo->getCash() - amount >= 0;
}

// ---- opening panels ----

bool MainUILayer::addPanel(HubPanel panel, int z) {
    eng::Node* node = createHubPanel(panel);
    if (!node) return false;
    addChild(node, z);
    return true;
}

// Two sequences run side by side. The flash darkens for FLASH_IN, then clears for FLASH_OUT and
// releases isFlashing; the layer waits FLASH_IN and adds the panel when the screen is fully black.
// The flag blocks the handlers that test it, so a second tap cannot open another panel meanwhile.
void MainUILayer::flashOpen(HubPanel panel, int flashZ, int panelZ, bool guideAfter) {
    isFlashing = true;
    auto* flash = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    flash->setScale(1.5f);
    addChild(flash, flashZ);
    flash->runAction(eng::Sequence::create(eng::FadeTo::create(FLASH_IN, 255), eng::FadeTo::create(FLASH_OUT, 0),
                                           eng::CallFunc::create([this] { isFlashing = false; }),
                                           eng::RemoveSelf::create()));
    runAction(eng::Sequence::create(eng::DelayTime::create(FLASH_IN), eng::CallFunc::create([this, panel, panelZ, guideAfter] {
        // When no panel was made, taps are accepted again at once instead of after the fade out.
        // The guide step below runs in either case.
        if (!addPanel(panel, panelZ)) isFlashing = false;
        if (guideAfter) GuideManager::instance().guideNext();
    })));
}

// True means the entrance is closed and the player has already been told, so callers simply
// return. With a requirement of 10, progress 9 shows the prompt with "10" in place of "|0|", while
// progress 10 passes.
bool MainUILayer::lockedBelow(int required) const {
    if (progress() >= required) return false;
    std::string text = ResourceManager::instance().getLangData(LANG_LOCKED);
    strreplace(text, "|0|", std::to_string(required));
    ActionCaster::instance().castPrompt(text, const_cast<MainUILayer*>(this), false);
    return true;
}

int MainUILayer::tabUnlock(int tag) const {
    switch (tag) {
        case TAB_HERO: return tabUnlockLevel[0];
        case TAB_PET: return tabUnlockLevel[1];
        case TAB_SKILL: return tabUnlockLevel[2];
        default: return 0;
    }
}

void MainUILayer::bottomHandler(eng::Ref* sender, int phase) {
    if (!isEnd(phase) || isFlashing) return;
    Audio::playEffect(sound::BTN_CLICK);
    auto* tab = dynamic_cast<eng::Node*>(sender);
    if (!tab) return;
    const int tag = tab->getTag();
    // Only these three tabs have a level requirement; the others go straight to switchTab(), which
    // makes no check of its own.
    if ((tag == TAB_HERO || tag == TAB_PET || tag == TAB_SKILL) && lockedBelow(tabUnlock(tag))) return;
    switchTab(tag);
}

void MainUILayer::switchTab(int tag) {
    HubPanel panel;
    switch (tag) {
        case TAB_HERO: panel = HubPanel::Hero; break;
        case TAB_PET: panel = HubPanel::Pets; break;
        case TAB_SKILL: panel = HubPanel::Skills; break;
        default: {
            // The flash plays; nothing opens, and the shop and friends tabs say so.
            isFlashing = true;
            auto* flash = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
            flash->setScale(1.5f);
            addChild(flash, FLASH_Z_TAB);
            flash->runAction(eng::Sequence::create(eng::FadeTo::create(FLASH_IN, 255), eng::FadeTo::create(FLASH_OUT, 0),
                                                   eng::RemoveSelf::create()));
            runAction(eng::Sequence::create(eng::DelayTime::create(FLASH_IN), eng::CallFunc::create([this, tag] {
                // Here input is released when the screen is black, not after the fade out as in
                // flashOpen(). The home tab ends silently, without a prompt.
                isFlashing = false;
                if (tag == TAB_SHOP || tag == TAB_FRIEND)
                    ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(LANG_NOT_OPEN), this, false);
            })));
            return;
        }
    }
    // Of the tabs, only the skill tab advances the guide after opening.
    flashOpen(panel, FLASH_Z_TAB, 0, tag == TAB_SKILL);
}

void MainUILayer::dungeonHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || isFlashing) return;
    Audio::playEffect(sound::BTN_CLICK);
    flashOpen(HubPanel::Levels, FLASH_Z_MODE, 0, false);
}

void MainUILayer::PKHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || isFlashing) return;
    Audio::playEffect(sound::BTN_CLICK);
    // The click has already sounded, so a locked entrance still answers the tap with sound and
    // prompt, but no flash starts.
    if (lockedBelow(commonNumber(COMMON_ARENA))) return;
    flashOpen(HubPanel::Arena, FLASH_Z_MODE, 0, true);
}

void MainUILayer::endlessHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || isFlashing) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (lockedBelow(commonNumber(COMMON_ENDLESS))) return;
    flashOpen(HubPanel::Endless, FLASH_Z_MODE, 0, true);
}

void MainUILayer::achieveHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || isFlashing) return;
    Audio::playEffect(sound::BTN_CLICK);
    // Opened at z 1, above the mode panels at 0 and still under the flash at 2.
    flashOpen(HubPanel::Achievements, FLASH_Z_MODE, 1, false);
}

void MainUILayer::taskHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || isFlashing) return;
    Audio::playEffect(sound::BTN_CLICK);
    flashOpen(HubPanel::Quests, FLASH_Z_MODE, 1, false);
}

void MainUILayer::copyHandler(eng::Ref*, int phase) {
    if (isEnd(phase)) Audio::playEffect(sound::BTN_CLICK);
}

void MainUILayer::setHandler(eng::Ref*, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    // Added directly without a flash, and at POPUP_Z so that it covers panels opened at 0 or 1.
    addPanel(HubPanel::Settings, POPUP_Z);
}

void MainUILayer::rewardHandler(eng::Ref*, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    // Once signed, the tap gives a prompt instead of the sign panel.
    if (gifts_ && gifts_->isSigned()) {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(LANG_SIGNED), this, false);
        return;
    }
    addPanel(HubPanel::DailySign, POPUP_Z);
}

void MainUILayer::kingRoadHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || isFlashing) return;
    flashOpen(HubPanel::KingRoad, FLASH_Z_MODE, 0, false);
}

void MainUILayer::backHandler(eng::Ref*, int phase) {
    if (isEnd(phase)) GameContext::switchToWelcomeScene(1);
}

void MainUILayer::gift1Handler(eng::Ref*, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    GameContext::switchToBattleScene(2, true);
}

void MainUILayer::gift2Handler(eng::Ref*, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    for (const char* file : {"rain.plist", "rain1.plist"}) {
        eng::ParticleSystem* rain = eng::ParticleSystem::create(file);
        // An effect that cannot be loaded is skipped and the other still plays; each removes
        // itself after two seconds.
        if (!rain) continue;
        addChild(rain, 2);
        rain->runAction(eng::Sequence::create(eng::DelayTime::create(2.f), eng::RemoveSelf::create()));
    }
}

}  // namespace zel
