/*
 * Runs the hero's skill screen: four tabs pick a skill, two text columns compare its current and
 * next level, and buttons offer an unlock or raise the level. The centre is updateSkillPropInfo,
 * which turns a skill number from 1 to 4 into the hero's current skill id, keeps it in
 * selectedSkillId and redraws; the buying code works on that id. An upgrade without a diamond
 * price is made at once, while the others go through a dialog that fixes payMode and pricedSkill.
 * Shop events end in upgradeSuccess and toMaxSuccess, which raise the skill and redraw. The last
 * two digits of a skill id are its level counted from zero.
 */
#include "gui/panels/HeroSkillPanel.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "gui/GiftPanel.h"
#include "gui/PayCheckPanel.h"
#include "gui/WidgetTable.h"
#include "gui/TouchShield.h"
#include "gui/panels/GrowthFeedback.h"
#include "gui/panels/ScreenWidgets.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "progress/GuideManager.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

using growth::lang;
using growth::toast;

namespace {

constexpr int LANG_COOLDOWN = 180, LANG_UPGRADED = 212, LANG_LEARNED = 214, LANG_PAY_TITLE = 274,
              LANG_PAY_UNLOCK = 285, LANG_PAY_TOP = 286;
constexpr int PROMPT_GOLD = 2, PROMPT_DIAMONDS = 3;
constexpr int REASON_UNLOCK = 103;

const SkillData* skillRow(int id) { return ResourceManager::instance().getSkillData(id); }
CharInfo* hero() { return GameContext::charInfo; }
GlobalInfo* account() { return GameContext::globalInfo.get(); }

// Enough gold and diamonds for a row's level-up.
bool canPay(const SkillData& row) {
    // Without an account nothing can be paid. Both balances must cover the row, and a balance
    // equal to the price is enough.
    const GlobalInfo* a = account();
    return a && a->getMoney() >= row.reqGold && a->getCash() >= row.reqDiamon;
}

}  // namespace

HeroSkillPanel::HeroSkillPanel() { panelType = TYPE_SKILL; }
HeroSkillPanel::~HeroSkillPanel() = default;

bool HeroSkillPanel::init() {
    if (!BasePanel::init()) return false;
    // The frames must be in the cache before initSkillVisible creates the tab icons by frame name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("icon.plist", "icon.png");
    layout = vorc::getLayoutCfg(LAYOUT);
    if (!layout) return false;
    ui = growth::ScreenWidgets(layout, LAYOUT);
    addChild(layout);
    // Centres the layout as if it were 800 wide: a visible width of 960 puts it at x = 80.
    layout->setPositionX(eng::Director::instance().getVisibleSize().width * 0.5f - 400);
    if (eng::ui::Widget* center = ui.get("GrpCenter")) {
        auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 90));
        dim->setScale(1.5f);
        dim->setPositionX(dim->getPositionX() - 77);
        center->addChild(dim, 0);
    }
    selectedTabTag = TAB_FIRST;
    // The groups must be looked up first: tab() returns null until grpTabSkill is set, so the two
    // calls after this one would find no tabs.
    initSkillGrpInfo();
    initSkillVisible();
    updateSkillPropInfo(1);
    // This event moves the view to the fourth skill whichever one was shown, so selectedSkillId
    // can change without a touch.
    events.listen(event::UPDATE_MARS, [this] { updateSkillPropInfo(4); });
    events.listen(event::SHOP_UPDATE_SKILL, [this] { upgradeSuccess(false); });
    events.listen(event::SHOP_UPDATE_TO_MAX, [this] { toMaxSuccess(); });
    return true;
}

void HeroSkillPanel::initSkillGrpInfo() {
    grpTabSkill = ui.get("GrpTabSkill");
    grpLevel = ui.get("GrpLevel");
    grpLocked = ui.get("GrpLocked");
    grpSkillProp = ui.get("GrpSkillProp");
    // The three buttons share one handler; levelUpTabSwitch tells them apart by widget tag, so the
    // tags in the layout must match the TAG_ constants.
    for (const char* n : {"BtnLevelOne", "BtnLevelAll", "BtnUnlock"})
        if (eng::ui::Widget* b = ui.get(n))
            b->addTouchEventListener([this](eng::Ref* s, int p) { skillBtnTouchedHander(s, p); });
    setFontContour();
}

void HeroSkillPanel::setFontContour() {
    for (int s = 0; s < 4; ++s)
        if (eng::ui::Widget* t = tab(s))
            if (auto* lv = dynamic_cast<eng::ui::Text*>(eng::ui::findWidget(t, "TxtSkillLv")))
                lv->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    ui.outline({"TxtCurrentAtkAdd", "TxtGoldNeed", "TxtNextAtkAdd", "TxtConsume", "TxtSkillName"});
    for (int n = 0; n <= 4; ++n) {
        ui.outline("TxtCurrentDes" + std::to_string(n));
        ui.outline("TxtNextDes" + std::to_string(n));
    }
}

// Takes a tab index from 0 to 3, while the skill numbers used by updateSkillPropInfo and chainBase
// run from 1 to 4. Callers must expect null.
eng::ui::Widget* HeroSkillPanel::tab(int s) const {
    return grpTabSkill ? screenWidgetByTag(grpTabSkill, LAYOUT, TAB_FIRST + TAB_STEP * s) : nullptr;
}

// Builds the id of a skill's first level. Profession 2 and skill 3 give 10000 + 2000 + 300 =
// 12300, and the levels of that chain follow as 12301, 12302 and so on. Without a hero the
// profession counts as 0.
int HeroSkillPanel::chainBase(int skillIndex) const {
    const CharInfo* h = hero();
    return 10000 + 1000 * (h ? h->prof : 0) + 100 * skillIndex;
}

void HeroSkillPanel::initSkillVisible() {
    const CharInfo* h = hero();
    if (!h) return;
    for (int s = 0; s < 4; ++s) {
        eng::ui::Widget* t = tab(s);
        if (!t) continue;
        eng::ui::Widget* icon = eng::ui::findWidget(t, "GrpIcon");
        if (icon) {
            // This method runs again after an unlock, so the old icon is removed first or the
            // sprites would pile up.
            icon->removeAllChildren();
            // The profession counts from 1 in the frame name and the tab from 0: profession 1 and
            // tab 2 give "skill/22.png".
            const std::string frame = "skill/" + std::to_string(h->prof + 1) + std::to_string(s) + ".png";
            if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
                sprite->setAnchorPoint(eng::Vec2(0, 0));
                icon->addChild(sprite);
            }
            // Icon and tab both report touches, each with its own tag; skillOfTag maps the two tag
            // ranges to the same skill number.
            icon->addTouchEventListener([this](eng::Ref* sn, int p) { skillTabTouchHandler(sn, p); });
        }
        t->addTouchEventListener([this](eng::Ref* sn, int p) { skillTabTouchHandler(sn, p); });
        const int base = chainBase(s + 1);
        // An unlearned skill shows 0. A learned one shows its zero-based level plus one, so a
        // current id of 12304 reads as level 5.
        const std::string level =
            h->hasSkill(base) ? std::to_string(h->getCurSkillIdInChain(CharInfo::skillChain(base)) % 100 + 1) : "0";
        if (auto* lv = dynamic_cast<eng::ui::Text*>(eng::ui::findWidget(t, "TxtSkillLv"))) lv->setString(level);
    }
}

// Accepts the four tab tags and the four icon tags, spaced by TAB_STEP. TAB_FIRST + 2 * TAB_STEP
// gives (2 * TAB_STEP) / TAB_STEP + 1 = 3. Tags outside the ranges or between steps give 0, which
// callers treat as no skill.
int HeroSkillPanel::skillOfTag(int tag) {
    for (int first : {TAB_FIRST, ICON_FIRST})
        if (tag >= first && tag <= first + 3 * TAB_STEP && (tag - first) % TAB_STEP == 0) return (tag - first) / TAB_STEP + 1;
    return 0;
}

void HeroSkillPanel::skillTabTouchHandler(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    if (auto* w = dynamic_cast<eng::ui::Widget*>(sender)) skillTabSwitch(w->getTag());
}

void HeroSkillPanel::skillTabSwitch(int tag) {
    if (const int s = skillOfTag(tag)) updateSkillPropInfo(s);
    selectedTabTag = tag;
}

void HeroSkillPanel::setTextInfoVisible(bool visible) {
    for (const char* n : {"TxtConsume", "TxtGoldNeed", "ImgGold", "ImgDiamond"}) ui.show(n, visible);
}

// The lock and level groups exclude each other here: showing one hides the other.
void HeroSkillPanel::setLockInfoVisible(bool visible) {
    if (grpLocked) grpLocked->setVisible(visible);
    if (grpLevel) grpLevel->setVisible(!visible);
}

// Estimates how far the text after the attack value must move right, by the digits of the flat
// bonus. From an attackPct of 10 the percentage has four digits (1000%) and needs 11 more. Attack
// 45 with attackPct 10 gives 85 + 11 = 96.
float HeroSkillPanel::desOffset(int attack, float attackPct) {
    float x = attack == 0 ? 52 : attack < 10 ? 74 : attack < 100 ? 85 : attack < 1000 ? 96 : 107;
    if (attackPct >= 10) x += 11;
    return x;
}

void HeroSkillPanel::showColumn(const SkillData* row, bool next) {
    const std::string prefix = next ? "TxtNext" : "TxtCurrent";
    const std::string des1 = prefix + "Des1", add = prefix + "AtkAdd", des3 = prefix + "Des3", des4 = prefix + "Des4";
    // A missing row blanks the column's texts, so values of the skill shown before do not linger.
    if (!row) {
        for (const std::string& n : {des1, add, des4}) ui.set(n.c_str(), "");
        return;
    }
    ui.set(des1.c_str(), row->desc);
    // attackPct is a fraction, so 1.5 stands for 150 percent. The flat bonus is appended only when
    // it is not zero, which is why desOffset has a separate width for 0.
    std::string attack = to_string(row->attackPct * 100) + "%";
    if (row->attack != 0) attack += "+" + std::to_string(row->attack);
    ui.set(add.c_str(), attack);
    ui.set(des4.c_str(), to_string(row->cooldown) + " " + lang(LANG_COOLDOWN));
    eng::ui::Widget* addText = ui.get(add.c_str());
    eng::ui::Widget* third = ui.get(des3.c_str());
    // The third text must be placed before the fourth, which is measured from its new position.
    // With the attack text at x = 100, attack 45 and a small percentage, they land at 185 and 307.
    if (addText && third) {
        third->setPositionX(addText->getPositionX() + desOffset(row->attack, row->attackPct));
        if (eng::ui::Widget* fourth = ui.get(des4.c_str())) fourth->setPositionX(third->getPositionX() + 122);
    }
}

void HeroSkillPanel::updateSkillPropInfo(int s) {
    // The highlight is set before the range check, so a number outside 1 to 4 releases all tabs
    // and leaves the rest of the panel as it was.
    for (int k = 0; k < 4; ++k)
        if (eng::ui::Widget* t = tab(k)) {
            const bool pressed = k == s - 1;
            if (auto* w = eng::ui::findWidget(t, "ImgReleaseState")) w->setVisible(!pressed);
            if (auto* w = eng::ui::findWidget(t, "ImgPressState")) w->setVisible(pressed);
        }
    const CharInfo* h = hero();
    if (!h || s < 1 || s > 4) return;
    const int base = chainBase(s);
    // A negative id marks that nothing can be upgraded; the level-up handlers and the shop event
    // handlers return early on it.
    if (!h->hasSkill(base)) {
        // The shown skill is not learned: nothing of it can be bought here.
        selectedSkillId = -1;
        setLockInfoVisible(true);
        ui.show("GrpNextDes", true);
        ui.show("TxtMaxLevel", false);
        ui.show("GrpGray", false);
        setTextInfoVisible(false);
        ui.set("TxtGoldNeed", std::to_string(UNLOCK_DIAMONDS));
        const SkillData* row = skillRow(base);
        ui.set("TxtSkillName", row ? row->name : std::string());
        showColumn(row, false);
        showColumn(skillRow(base + 1), true);
        return;
    }
    setTextInfoVisible(true);
    // The hero's record decides the level, so calling this method after an upgrade picks up the
    // new id.
    selectedSkillId = h->getCurSkillIdInChain(CharInfo::skillChain(base));
    const SkillData* row = skillRow(selectedSkillId);
    ui.set("TxtSkillName", row ? row->name : std::string());
    showColumn(row, false);
    if (eng::ui::Widget* t = tab(s - 1))
        if (auto* lv = dynamic_cast<eng::ui::Text*>(eng::ui::findWidget(t, "TxtSkillLv")))
            lv->setString(std::to_string(selectedSkillId % 100 + 1));
    // The level part of the id is compared, not the level shown to the player, which is one
    // higher.
    const bool top = selectedSkillId % 100 >= TOP_LEVEL;
    if (!top) {
        showColumn(skillRow(selectedSkillId + 1), true);
        ui.show("GrpNextDes", true);
        ui.show("TxtMaxLevel", false);
        ui.show("GrpGray", false);
        if (grpLevel) grpLevel->setVisible(true);
        const int gold = row ? row->reqGold : 0, diamonds = row ? row->reqDiamon : 0;
        // Only one price fits here, and gold comes first: gold 500 with 30 diamonds shows 500,
        // gold 0 with 30 diamonds shows 30. The coin icons below follow the same rule.
        ui.set("TxtGoldNeed", std::to_string(gold == 0 && diamonds != 0 ? diamonds : gold));
    } else {
        ui.show("GrpNextDes", false);
        ui.show("TxtMaxLevel", true);
        ui.show("GrpGray", true);
        if (grpLevel) grpLevel->setVisible(false);
        ui.set("TxtGoldNeed", "0");
    }
    const bool diamondsOnly = row && row->reqGold == 0 && row->reqDiamon != 0;
    ui.show("ImgGold", !diamondsOnly);
    ui.show("ImgDiamond", diamondsOnly);
    if (grpLocked) grpLocked->setVisible(false);
}

void HeroSkillPanel::skillBtnTouchedHander(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (auto* w = dynamic_cast<eng::ui::Widget*>(sender)) levelUpTabSwitch(w->getTag());
}

// payMode must be set before the handler runs, because useDiaPanel takes both price and text from
// it.
void HeroSkillPanel::levelUpTabSwitch(int tag) {
    // While the diamond dialog is shown its mode and skill stay as they were priced.
    if (payDialog && payDialog->getParent()) return;
    switch (tag) {
        case TAG_UNLOCK: payMode = MODE_UNLOCK; onTouchUnlockSkill(true); break;
        case TAG_LEVEL_ONE: payMode = MODE_ONE_LEVEL; onTouchLevelUpOneBtn(); break;
        case TAG_LEVEL_ALL: payMode = MODE_TO_TOP; onTouchLevelUpComBtn(); break;
        default: break;
    }
}

// Puts the gift offer on top of the panel; no diamonds are taken and no skill is learned at this
// point.
void HeroSkillPanel::onTouchUnlockSkill(bool) {
    if (GiftPanel* offer = GiftPanel::create(GiftPanel::GIFT_MARS)) addChild(offer, 100);
}

// Expects the id from before the upgrade: one ending in TOP_LEVEL - 1 was the last step, so the
// level buttons go. If the upgrade was refused, the refresh that follows shows them again.
void HeroSkillPanel::afterLevelUp(int oldId) {
    if (oldId % 100 == TOP_LEVEL - 1 && grpLevel) grpLevel->setVisible(false);
    updateSkillPropInfo(shownSkill());
}

void HeroSkillPanel::onTouchLevelUpOneBtn() {
    if (selectedSkillId < 0) return;
    const SkillData* row = skillRow(selectedSkillId);
    if (!row) return;
    // Any diamond price needs the player's confirmation, so the dialog takes over and payCheck
    // finishes the upgrade. Only rows without diamonds continue below.
    if (row->reqDiamon != 0) {
        useDiaPanel();
        return;
    }
    const GlobalInfo* a = account();
    if (row->reqGold != 0 && (!a || a->getMoney() < row->reqGold)) {
        ActionCaster::instance().castErrorPrompt(PROMPT_GOLD, 0);
        return;
    }
    // The id is copied because the refresh in afterLevelUp overwrites selectedSkillId.
    const int id = selectedSkillId;
    if (CharInfo* h = hero(); h && h->canUpgradeSkill(id, true)) {
        h->upgradeSkill(id, true);
        toast(lang(LANG_UPGRADED));
    }
    afterLevelUp(id);
    event::post(event::UPDATE_MONEY);
    GuideManager::instance().guideNext();
}

void HeroSkillPanel::onTouchLevelUpComBtn() {
    if (selectedSkillId >= 0) useDiaPanel();
}

// The price of one level depends on the selected skill, while the price to the top comes from one
// shop row and is the same for every skill. A missing row gives 0.
int HeroSkillPanel::dialogPrice(int mode) const {
    switch (mode) {
        case MODE_UNLOCK: return UNLOCK_DIAMONDS;
        case MODE_TO_TOP: {
            const ShopData* shop = ResourceManager::instance().getShopData(SHOP_TO_TOP);
            return shop ? shop->diamondCost : 0;
        }
        case MODE_ONE_LEVEL: {
            const SkillData* row = skillRow(selectedSkillId);
            return row ? row->reqDiamon : 0;
        }
        default: return 0;
    }
}

void HeroSkillPanel::useDiaPanel() {
    if (!PayCheckPanel::open(payDialog, [this](eng::Ref* s, int p) { payCheck(s, p); },
                             [this](eng::Ref* s, int p) { payCancel(s, p); }) ||
        !layout)
        return;  // one at a time
    payDialog->show(lang(LANG_PAY_TITLE), dialogPrice(payMode),
                    lang(payMode == MODE_UNLOCK ? LANG_PAY_UNLOCK : LANG_PAY_TOP), {10, 10, 10, 10});
    // An event may redraw the panel and change selectedSkillId while the dialog is open; payCheck
    // restores the skill from this copy.
    pricedSkill = selectedSkillId;
    // The dialog takes every touch beneath it: the tabs and buttons cannot change what it priced.
    dialogShield = swallowTouches(payDialog.get());
    layout->addChild(payDialog.get(), 100);
}

void HeroSkillPanel::payCheck(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    // Holds a reference until the method returns, so the panel outlives anything called below that
    // releases it.
    eng::RefPtr<HeroSkillPanel> keep(this);
    const GlobalInfo* a = account();
    const int price = dialogPrice(payMode);
    // Everything below must act on the skill the dialog was opened for, not on one selected since
    // by an event.
    selectedSkillId = pricedSkill;
    switch (payMode) {
        case MODE_UNLOCK:
            if (!a || a->getCash() < UNLOCK_DIAMONDS) {
                ActionCaster::instance().castErrorPrompt(PROMPT_DIAMONDS, UNLOCK_DIAMONDS);
                break;
            }
            GameContext::globalInfo->addCash(-UNLOCK_DIAMONDS, REASON_UNLOCK);
            toast(lang(LANG_LEARNED));
            if (CharInfo* h = hero()) h->learnSkill(chainBase(shownSkill()));
            setLockInfoVisible(false);
            updateSkillPropInfo(shownSkill());
            // The tab still shows level 0 from before the unlock, so the tabs are rebuilt.
            initSkillVisible();
            break;
        case MODE_TO_TOP:
            // Passes on the price the player saw; the looked-up price serves only if the dialog is
            // gone. The levels are not raised here: toMaxSuccess does that when SHOP_UPDATE_TO_MAX
            // arrives.
            PayCheckPanel::buyShopRow(SHOP_TO_TOP, payDialog ? payDialog->shownPrice() : price);
            break;
        case MODE_ONE_LEVEL: {
            const SkillData* row = skillRow(selectedSkillId);
            // A missing row also ends here and gets the diamond prompt. The early return skips the
            // money event, as nothing was spent.
            if (!row || !canPay(*row)) {
                // Short of diamonds (or of the row's gold): the dialog stays for another try.
                ActionCaster::instance().castErrorPrompt(row && a && a->getCash() >= row->reqDiamon ? PROMPT_GOLD
                                                                                                    : PROMPT_DIAMONDS,
                                                         0);
                // The pressed dialog removes itself after this call: a fresh one takes its place.
                payDialog.reset();
                useDiaPanel();
                return;
            }
            upgradeSuccess(true);
            break;
        }
        default: break;
    }
    event::post(event::UPDATE_MONEY);
}

// The dialog plays the click and removes itself; nothing was charged.
void HeroSkillPanel::payCancel(eng::Ref*, int) {}

// With pay set, the row's cost is checked again and the flag is handed to upgradeSkill. The shop
// event calls it with false, which skips the balance check.
void HeroSkillPanel::upgradeSuccess(bool pay) {
    CharInfo* h = hero();
    const int id = selectedSkillId;
    if (!h || id < 0) return;
    if (pay) {
        const SkillData* row = skillRow(id);
        if (!row || !canPay(*row)) return;
    }
    // The message appears only if the hero's record allows the upgrade, but the panel is refreshed
    // either way.
    if (h->canUpgradeSkill(id, true)) {
        h->upgradeSkill(id, pay);
        toast(lang(LANG_UPGRADED));
    }
    afterLevelUp(id);
}

// Raises the whole chain of the selected skill rather than one level, so upgradeSkillMax gets the
// chain and not the id. With no hero or no learned skill selected, nothing happens.
void HeroSkillPanel::toMaxSuccess() {
    CharInfo* h = hero();
    const int id = selectedSkillId;
    if (!h || id < 0) return;
    if (h->canUpgradeSkill(id, false)) {
        h->upgradeSkillMax(CharInfo::skillChain(id));
        toast(lang(LANG_UPGRADED));
    }
    afterLevelUp(id);
}

}  // namespace zel
