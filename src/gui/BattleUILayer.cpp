/*
 * Builds the battle HUD from a layout plus labels and sprites made in code, then keeps it in step
 * with the battle. During init the widgets are found first and the init helpers fill them from the
 * battle model and the level tables. After that, callers push new values through the setters. Boss
 * damage takes two stages: setBossHp updates the bar at once and queues a step, and the boss HP
 * event makes reduceHpAnimation play one queued step on the trail behind it. Short effects are
 * nodes that run their own action sequences and remove themselves.
 */
#include "gui/BattleUILayer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/EventNames.h"
#include "app/EventUI.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "battle/LevelIds.h"
#include "battle/LevelManager.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "gui/Button.h"
#include "gui/WidgetTable.h"
#include "info/CharInfo.h"
#include "objects/Player.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

constexpr int BAR_HP_CAP = 1000;   // hpPerBar above 999 counts as 1000
constexpr int TRAIL_BAR_HP = 1000;  // the trail counts 1000 HP per bar
constexpr float TIME_WARNING = 10.f;
const eng::Color4B BLACK(0, 0, 0, 255);
const eng::Color4B WHITE(255, 255, 255, 255);

std::string lang(int id) { return ResourceManager::instance().getLangData(id); }

GameScene* model() { return GameContext::gameScene; }

// The running battle decides the level; the level manager's current id is used only while there is
// no battle model.
int battleLevelId() { return model() ? model()->levelId : LevelManager::instance().getCurrentLevelID(); }

eng::Label* makeLabel(const std::string& text, float size, int outline) {
    eng::Label* l = eng::Label::createWithTTF(gameFontConfig(size, outline), text);
    if (l && outline > 0) l->enableOutline(BLACK, outline);
    return l;
}

void outline(eng::ui::Text* t, int size) {
    if (t) t->enableOutline(BLACK, size);
}

void show(eng::Node* n, bool visible) {
    if (n) n->setVisible(visible);
}

// Takes the pointer by reference so the caller's member is cleared along with the node. Actions
// are stopped first, so a callback still waiting in a sequence never fires for a discarded node.
void removeNode(eng::Node*& n) {
    if (!n) return;
    n->stopAllActions();
    n->removeFromParent();
    n = nullptr;
}

}  // namespace

BattleUILayer::BattleUILayer() = default;
BattleUILayer::~BattleUILayer() = default;  // the listener handle removes only this HUD's listener

// Gives a child this layer's scheduler before it is attached, so direct children run on the same
// clock as the HUD. Nodes added to a widget group don't pass through here.
void BattleUILayer::addChild(eng::Node* child, int z, const std::string& name) {
    if (child) child->setScheduler(getScheduler());
    eng::Layer::addChild(child, z, name);
}

bool BattleUILayer::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Battle0.plist", "Battle0.png");
    rootWidget = eng::ui::loadLayout(LAYOUT);
    // Widgets have to be found before the init helpers below, which attach labels to them and read
    // positions from them. If the layout fails to load, init goes on without them.
    if (rootWidget) {
        rootWidget->setContentSize(VisibleRect::getVisibleRect().size);
        addChild(rootWidget, 10);
        findWidgets();
    }
    initHero();
    initBoss();
    initLog();
    if (option::visualbox) {
        buffText = eng::Label::createWithTTF(gameFontConfig(12, 0), "");
        if (buffText) {
            buffText->setDimensions(100, 100);
            buffText->setAnchorPoint(eng::Vec2(0, 0));
            buffText->setPosition(eng::Vec2(10, 110));
            addChild(buffText, 2);
        }
    }
    initTimeMeter();
    initObjective();
    // Guide levels hide the coin and equipment counters, the title and the centre text; the
    // widgets still exist, so later setters keep working on them.
    const bool tutorial = model() && model()->isGuideLevel;
    for (eng::Node* n : {static_cast<eng::Node*>(coinImage), static_cast<eng::Node*>(equipImage),
                         static_cast<eng::Node*>(coinNumText), static_cast<eng::Node*>(equipNumText),
                         static_cast<eng::Node*>(centerTextGroup), static_cast<eng::Node*>(titleText)})
        show(n, !tutorial);
    if (getGroup) {
        show(eng::ui::findWidget(getGroup, "ImgCoinBack"), !tutorial);
        show(eng::ui::findWidget(getGroup, "ImgEquipBack"), !tutorial);
    }
    // Registered last, when the trail and the bars that the callback animates have been set up.
    bossHpListener = ListenerHandle::listen(event::UPDATE_BOSS_HP, [this] { reduceHpAnimation(); });
    return true;
}

// Runs only when the layout has loaded. The methods below test these pointers before use, so a
// null one drops just its own part of the display.
void BattleUILayer::findWidgets() {
    eng::ui::Widget* r = rootWidget;
    if (eng::ui::Widget* hero = screenWidget(r, LAYOUT, "GrpHero")) {
        (void)hero;
    }
    levelText = screenWidgetAs<eng::ui::Text>(r, LAYOUT, "TxtLevel");
    heroHpBar = screenWidgetAs<eng::ui::LoadingBar>(r, LAYOUT, "BarHeroHp");
    heroSpBar = screenWidgetAs<eng::ui::LoadingBar>(r, LAYOUT, "BarHeroSp");
    bossGroup = screenWidget(r, LAYOUT, "GrpBoss");
    bossBar = screenWidgetAs<eng::ui::LoadingBar>(r, LAYOUT, "BarBoss");
    bossBarBack = screenWidget(r, LAYOUT, "BarBossBack");
    bossX = screenWidget(r, LAYOUT, "ImgX");
    bossNameText = screenWidgetAs<eng::ui::Text>(r, LAYOUT, "TxtBossName");
    outline(bossNameText, 1);
    getGroup = screenWidget(r, LAYOUT, "GrpGet");
    coinNumText = screenWidgetAs<eng::ui::Text>(r, LAYOUT, "TxtCoinNum");
    equipNumText = screenWidgetAs<eng::ui::Text>(r, LAYOUT, "TxtEquipNum");
    for (eng::ui::Text* t : {coinNumText, equipNumText}) {
        outline(t, 2);
        if (t) t->setString("0");
    }
    coinImage = screenWidget(r, LAYOUT, "ImgCoin");
    equipImage = screenWidget(r, LAYOUT, "ImgEquip");
    titleText = screenWidgetAs<eng::ui::Text>(r, LAYOUT, "TxtTitle");
    outline(titleText, 2);
    centerTop = screenWidget(r, LAYOUT, "GrpCenterTop");
    centerTextGroup = screenWidget(r, LAYOUT, "GrpCenterTxt");
}

void BattleUILayer::initHero() {
    const CharInfo* info = GameContext::charInfo;
    const Player* hero = model() ? model()->heroUnit() : nullptr;
    if (eng::ui::Widget* group = rootWidget ? eng::ui::findWidget(rootWidget, "GrpHero") : nullptr) {
        char text[32];
        // The hero may not exist yet, in which case the label starts with 0 as current HP. The
        // maximum comes from the character info here, while updateHeroHp later takes both numbers
        // from the hero.
        std::snprintf(text, sizeof text, "%d/%d", hero ? hero->hp : 0, info ? info->maxHp() : 0);
        heroHpLabel = makeLabel(text, 17, 0);
        if (heroHpLabel) {
            heroHpLabel->setPosition(eng::Vec2(150, 70));
            group->addChild(heroHpLabel, 10);
        }
    }
    setHeroLv();
    if (heroHpBar) heroHpBar->setPercent(100);
    if (heroSpBar) heroSpBar->setPercent(100);
    // The portrait of the selected hero.
    eng::ui::Widget* zs = screenWidget(rootWidget, LAYOUT, "ImgHeroZS");
    eng::ui::Widget* yx = screenWidget(rootWidget, LAYOUT, "ImgHeroYX");
    show(zs, false);
    show(yx, false);
    // Both portraits are hidden first, then at most one is shown: 0 selects ImgHeroZS and 2
    // selects ImgHeroYX. For other selections neither appears.
    const int selected = DataCenter::instance().selectedChar();
    if (selected == 0) show(zs, true);
    if (selected == 2) show(yx, true);
}

void BattleUILayer::initBoss() {
    // The whole group stays hidden until setMobHpVisible(true).
    show(bossGroup, false);
    show(bossBar, true);
    // The layout's TxtBarNum is only a placeholder: it is hidden and lends its position to the
    // atlas label that shows the number of bars.
    eng::ui::Widget* barNum = screenWidget(rootWidget, LAYOUT, "TxtBarNum");
    show(barNum, false);
    if (!bossGroup) return;
    // The atlas begins at '0' with cells of 22 by 24, so the string set on it should be a plain
    // number.
    bossBarCount = eng::LabelAtlas::create("", "Number/mobNum.png", 22, 24, '0');
    if (bossBarCount) {
        bossBarCount->setAnchorPoint(eng::Vec2(0, 0.5f));
        if (barNum) bossBarCount->setPosition(barNum->getPosition());
        bossGroup->addChild(bossBarCount, 10);
    }
    if (eng::Sprite* trailImage = eng::Sprite::createWithSpriteFrameName(asset::FRAME_BOSS_BAR)) {
        bossBarTrail = eng::ProgressTimer::create(trailImage);
        bossBarTrail->setType(eng::ProgressTimer::Type::BAR);
        bossBarTrail->setMidpoint(eng::Vec2(1, 0));
        // A change rate of (1, 0) makes the trail shrink along x only and keep its full height.
        bossBarTrail->setBarChangeRate(eng::Vec2(1, 0));
        bossBarTrail->setPercentage(0);
        bossBarTrail->setPosition(eng::Vec2(176, 79));
        bossGroup->addChild(bossBarTrail, 3, TRAIL_TAG);
    } else {
        ENG_ERROR("%s: frame \"Battle/bossBarAct1.png\" of the boss bar trail missing", LAYOUT);
    }
}

void BattleUILayer::initLog() {
    for (int i = 0; i < LOG_ROWS; ++i) {
        // Row 0 is the lowest, at y 180, and each further row sits 15 higher, so row 2 is at 210.
        // New entries arrive in row 0 and push older ones up.
        const float y = 180.f + 15.f * i;
        // A single space marks an empty row; setEquipGetString compares against exactly this
        // string, so an empty string would not count as blank.
        logNames[i] = makeLabel(" ", 12, 1);
        logGot[i] = makeLabel(" ", 12, 1);
        if (logNames[i]) {
            logNames[i]->setDimensions(70, 15);
            logNames[i]->setPosition(eng::Vec2(77, y));
            addChild(logNames[i], 2);
        }
        if (logGot[i]) {
            logGot[i]->setDimensions(30, 15);
            logGot[i]->setTextColor(WHITE);
            logGot[i]->setPosition(eng::Vec2(20, y));
            addChild(logGot[i], 2);
        }
    }
}

void BattleUILayer::initTimeMeter() {
    const float limit = model() ? model()->timeLimit : 0.f;
    timeMeter = nullptr;  // held only while its group holds it
    if (!centerTextGroup) return;
    timeMeter = eng::LabelAtlas::create(makeTimeMilStr(limit), "Number/timeNum.png", 12, 17, '"');
    if (!timeMeter) return;
    const eng::Size g = centerTextGroup->getContentSize();
    timeMeter->setPosition(eng::Vec2(g.width / 2 + 18, g.height / 2));
    centerTextGroup->addChild(timeMeter);
    const LevelDescData* desc = ResourceManager::instance().getLevelDescData(battleLevelId());
    // The meter is created in either case, but the caption beside it appears only for level type 6
    // or when there is a time limit. The "|0|" slot of the text is removed because the meter shows
    // the time itself.
    if ((desc && desc->levelType == 6) || limit != 0) {
        std::string caption = lang(225);
        strreplace(caption, "|0|", "");
        if (eng::Label* l = makeLabel(caption, 17, 2)) {
            const float mw = timeMeter->getContentSize().width, cw = l->getContentSize().width;
            // Placed by both widths, so a longer translation shifts left and doesn't run into the
            // digits: with a meter 60 wide and a caption 80 wide, x is 30 + 40 + 5 = 75 left of
            // the meter.
            l->setPosition(eng::Vec2(timeMeter->getPositionX() - mw / 2 - cw / 2 - 5, timeMeter->getPositionY()));
            centerTextGroup->addChild(l);
        }
    }
}

// Chooses the title and the objective line by the level's kind. Counted objectives are written as
// "0/" plus the target, and updateLevelMSG later finds and rewrites the part before the slash, so
// this form has to stay.
void BattleUILayer::initObjective() {
    const int levelId = battleLevelId();
    const LevelDescData* desc = ResourceManager::instance().getLevelDescData(levelId);
    if (!desc) {
        ENG_ERROR("levelDesc.json: no row %d for the battle's objective", levelId);
        return;
    }
    const bool timed = model() && model()->timeLimit != 0;
    std::string objective;
    auto setTitle = [this](const std::string& s) {
        if (titleText) titleText->setString(s);
    };
    // By the level's kind, which the description's "levelType" selects.
    switch (LevelFactory::storedType(desc->levelType)) {
        case Level::NORMAL:
            // A normal level with a time limit gets a title but leaves the objective empty, so no
            // label is made and the centre is free for the meter.
            if (timed) {
                setTitle(lang(220));
            } else {
                setTitle(lang(224));
                objective = lang(229);
            }
            break;
        case Level::SURVIVE:
        case Level::HUNT:
            // Both kinds share one layout of text; the raw level type picks the strings, with 2
            // taking 221 and 226 and the other 222 and 228. With levelArg1 at 30, "|0|" becomes
            // "0/30".
            setTitle(lang(desc->levelType == 2 ? 221 : 222));
            objective = lang(desc->levelType == 2 ? 226 : 228);
            strreplace(objective, "|0|", "0/" + std::to_string(desc->levelArg1));
            break;
        case Level::EXPEDITION: {
            setTitle(lang(223));
            objective = lang(227);
            const MobData* mob = ResourceManager::instance().getMobData(desc->levelArg1);
            if (!mob) ENG_ERROR("mob.json: no enemy %d named by the objective of level %d", desc->levelArg1, levelId);
            // Here levelArg1 is the enemy's id and levelArg2 the number to reach. An unknown enemy
            // is logged and leaves its name blank, but the count is still filled in.
            strreplace(objective, "|0|", mob ? mob->name.str() : std::string());
            strreplace(objective, "|1|", "0/" + std::to_string(desc->levelArg2));
            break;
        }
        case Level::ENDLESS:
            // The first wave's title; setTitleNum builds later ones from the same two strings
            // around the number.
            setTitle(lang(257) + "1" + lang(258));
            break;
        default:
            break;
    }
    if (!objective.empty() && centerTextGroup) {
        objectiveLabel = makeLabel(objective, 17, 2);
        if (objectiveLabel) {
            const eng::Size g = centerTextGroup->getContentSize();
            objectiveLabel->setPosition(eng::Vec2(g.width / 2, g.height / 2));
            centerTextGroup->addChild(objectiveLabel);
        }
    }
    if (desc->id == ARENA_LEVEL) show(centerTop, false);
}

// ---- Hero --------------------------------------------------------------------------------------

void BattleUILayer::setHeroHp(int, int newPercent) {
    // The bar takes the percentage passed in, but the label reads the HP from the hero, so the
    // hero's own value must be updated before this call.
    if (heroHpBar) heroHpBar->setPercent(static_cast<float>(newPercent));
    updateHeroHp();
}

void BattleUILayer::updateHeroHp() {
    const Player* hero = model() ? model()->heroUnit() : nullptr;
    if (!heroHpLabel || !hero) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", hero->hp, hero->maxHp());
    heroHpLabel->setString(text);
}

void BattleUILayer::setHeroSp(int, int newPercent) {
    if (heroSpBar) heroSpBar->setPercent(static_cast<float>(newPercent));
}

void BattleUILayer::setHeroLv() {
    if (levelText && GameContext::charInfo) levelText->setString(std::to_string(GameContext::charInfo->level));
}

// Plays the level-up effect only; the number itself is changed by setHeroLv.
void BattleUILayer::updateHeroLv() {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(asset::FRAME_BATTLE_LEVEL_UP);
    if (!s) {
        ENG_ERROR("%s: frame \"Battle/levelUp.png\" of the level-up effect missing", LAYOUT);
        return;
    }
    s->setPosition(VisibleRect::center());
    s->setScale(3);
    addChild(s, 5);
    // Two sequences run side by side. This one shrinks the sprite from 3 to 1, holds it, lifts it
    // and removes it after 0.1 + 1 + 1 = 2.1 seconds. The other fades it from 1.1 to 1.9 seconds,
    // so it is invisible before it is removed.
    s->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1), eng::DelayTime::create(1),
                                       eng::MoveBy::create(1, eng::Vec2(0, 30)), eng::RemoveSelf::create()));
    s->runAction(eng::Sequence::create(eng::DelayTime::create(1.1f), eng::FadeTo::create(0.8f, 0)));
}

void BattleUILayer::updateBonus(int coins, int equipments) {
    if (coinNumText) coinNumText->setString(std::to_string(coins));
    if (equipNumText) equipNumText->setString(std::to_string(equipments));
}

// ---- Time and objective ----------------------------------------------------------------------

void BattleUILayer::updateTimeMeter(float t) {
    if (!timeMeter) return;
    timeMeter->setString(makeTimeMilStr(t));  // below zero: zeros in every field
    // Exactly 10 seconds already counts as a warning. The timeBlinking flag lets the blink start
    // once on entering the range; without it each update would stack another endless action on the
    // meter.
    if (t <= TIME_WARNING) {
        if (timeBlinking) return;
        timeMeter->setColor(eng::Color3B(255, 0, 0));
        timeMeter->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.5f, 0), eng::FadeTo::create(0.2f, 255))));
        timeBlinking = true;
    } else if (timeBlinking) {
        // Reached when time climbs back above the limit, for example from 8 to 20. The blink may
        // have stopped at any opacity, so colour and opacity are both restored.
        timeMeter->setColor(eng::Color3B(255, 255, 255));
        timeMeter->setOpacity(255);
        timeMeter->stopAllActions();
        timeBlinking = false;
    }
}

void BattleUILayer::setTimeMeterVisible(bool visible) { show(timeMeter, visible); }

// Replaces the text from the first digit up to the next slash: with n = 12, "0/30" becomes "12/30"
// and the words around it stay. It relies on the first digit being the start of the count. Text
// without a digit or a following slash is left alone.
void BattleUILayer::updateLevelMSG(int n) {
    if (!objectiveLabel) return;
    std::string text = objectiveLabel->getString();
    // The unsigned char parameter matters: translated text can contain bytes above 127, and a
    // negative value passed to isdigit is undefined.
    const auto digit = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    if (digit == text.end()) return;
    const size_t from = static_cast<size_t>(digit - text.begin());
    const size_t slash = text.find('/', from);
    if (slash == std::string::npos) return;
    text.replace(from, slash - from, std::to_string(n));
    objectiveLabel->setString(text);
}

void BattleUILayer::setTitleNum(int wave) {
    const std::string n = std::to_string(wave);
    if (titleText) titleText->setString(lang(257) + n + lang(258));
    std::string banner = lang(277);
    strreplace(banner, "|0|", n);
    eng::Label* l = makeLabel(banner, 30, 1);
    if (!l) return;
    l->setPosition(eng::Vec2(400, 240));
    addChild(l, 100);
    // The banner waits 1 second and rises for 0.5. The second sequence starts with a 1.5 second
    // delay, so the camera shake lands just as the banner arrives; then it fades and is removed at
    // 2 seconds.
    l->runAction(eng::Sequence::create(eng::DelayTime::create(1),
                                       eng::EaseExponentialIn::create(eng::MoveTo::create(0.5f, eng::Vec2(400, 455)))));
    l->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::CallFunc::create([] {
                                           // The model is looked up when the action fires, not
                                           // when the banner is made, since the battle may have
                                           // ended by then.
                                           if (model() && model()->camera) model()->camera->shake(0, 0.5f, 0);
                                       }),
                                       eng::FadeTo::create(0.5f, 0), eng::RemoveSelf::create()));
}

// ---- Pickup log ------------------------------------------------------------------------------

void BattleUILayer::setEquipGetString(const std::string& name, const eng::Color4B& colour) {
    const std::string got = lang(292);
    // Shifts from the top row down, so each row is copied before it is overwritten; going upward
    // would fill all rows with row 0. With A in row 0 and B in row 1, adding C leaves C, A, B from
    // the bottom, and the oldest entry drops off the top.
    for (int i = LOG_ROWS - 1; i >= 1; --i) {
        if (!logNames[i] || !logNames[i - 1]) continue;
        logNames[i]->setTextColor(logNames[i - 1]->getTextColor());
        logNames[i]->setString(logNames[i - 1]->getString());
        // The "got" caption is set only beside rows that hold a name, so blank rows keep a blank
        // caption.
        if (logNames[i]->getString() != " " && logGot[i]) logGot[i]->setString(got);
    }
    if (logNames[0]) {
        logNames[0]->setTextColor(colour);
        logNames[0]->setString(name);
    }
    if (name != " " && logGot[0]) logGot[0]->setString(got);
    // Restarts the log's display time, so a new pickup keeps the older rows up as well.
    logShowTime = 0;
}

void BattleUILayer::resetEquText() {
    for (int i = 0; i < LOG_ROWS; ++i) {
        if (logNames[i]) logNames[i]->setString(" ");
        if (logGot[i]) logGot[i]->setString(" ");
    }
    logShowTime = 0;
}

void BattleUILayer::setBuffString(const std::string& text) {
    if (!option::visualbox || !buffText) return;
    std::string old = buffText->getString();
    // The length is checked before appending, so the text can pass 200 bytes by one entry: 150
    // plus 60 gives 210, and the next call starts again from empty.
    if (old.size() >= 200) old.clear();
    buffText->setString(old + text);
}

// ---- Boss bar --------------------------------------------------------------------------------

void BattleUILayer::setMobHpVisible(bool visible) { show(bossGroup, visible); }

// Splits the HP into bars of size c, with d full bars beneath the current one. With hp 2500 and
// hpPerBar 1500, c is capped at 1000, d is 2 and the bar shows 50 percent. It moves the bar at
// once and only queues the trail's step; reduceHpAnimation plays it later.
void BattleUILayer::setBossHp(int oldHp, int hp, int hpPerBar, const std::string& name) {
    if (bossNameText) bossNameText->setString(name);
    int c, d;
    if (hpPerBar <= 0) {
        // No bar size: the whole HP is one bar.
        oneBarHp = std::max({oneBarHp, oldHp, hp, 1});
        // The largest HP seen so far stands for 100 percent: a drop from 800 to 600 shows 75. The
        // 1 in the maximum keeps the division below from dividing by zero.
        c = oneBarHp;
        d = 0;
    } else {
        c = std::min(hpPerBar, BAR_HP_CAP);
        d = hp / c;
    }
    // The number pops from 1.5 times its size back to normal only when the count of bars changes,
    // so the comparison has to come before shownBarCount is updated.
    if (d != shownBarCount && bossBarCount) {
        bossBarCount->setScale(1.5f);
        bossBarCount->runAction(eng::ScaleTo::create(0.1f, 1));
    }
    if (bossBar) bossBar->setPercent(hpPerBar <= 0 ? hp * 100.f / c : static_cast<float>((hp % c) * 100 / c));
    shownBarCount = d;
    if (d == 0 || (d == 1 && hp % c == 0)) {
        show(bossBarCount, false);
        show(bossX, false);
        // Only the number and its X are hidden here. The back of the bar stays until the trail has
        // caught up, and reduceHpAnimation hides it then.
        barCountHidden = true;
    } else {
        if (bossBarCount) {
            bossBarCount->setString(std::to_string(d));
            bossBarCount->setVisible(true);
        }
        show(bossBarBack, true);
        show(bossX, true);
        barCountHidden = false;
    }
    pendingSteps.push_back({hpPerBar <= 0 ? 0 : oldHp / c - d, hp, oldHp, !barCountHidden});
}

// Plays one queued step at a time: while runningStep holds one, further calls return at once and
// the queue keeps the rest in order. The end of a step only frees that slot; the next step starts
// with the next call.
void BattleUILayer::reduceHpAnimation() {
    if (pendingSteps.empty() || !runningStep.empty()) return;
    runningStep.push_back(pendingSteps.front());
    pendingSteps.pop_front();
    // A copy, because clearing runningStep below would destroy the element that a reference points
    // to.
    const HurtList step = runningStep.front();
    // Counts how many bar borders the trail passes. From 3200 to 1500 HP it is 3 - 1 = 2, starting
    // at 20 percent and ending at 50.
    const int crossed = step.oldHp / TRAIL_BAR_HP - step.newHp / TRAIL_BAR_HP;
    const float from = static_cast<float>((step.oldHp % TRAIL_BAR_HP) * 100 / TRAIL_BAR_HP);
    const float to = static_cast<float>((step.newHp % TRAIL_BAR_HP) * 100 / TRAIL_BAR_HP);
    const int waiting = static_cast<int>(pendingSteps.size());
    // Steps get shorter as the queue grows, so the trail catches up under fast hits. The divisor
    // uses whole numbers: with nothing waiting and 2 borders it is 1, giving 0.2 seconds; with 3
    // waiting it is 4, giving 0.05.
    float t = 0.2f / static_cast<float>((2 * waiting + crossed / 2) / 2 + 1);
    auto done = eng::CallFunc::create([this] { runningStep.clear(); });
    if (crossed < 0 || !bossBarTrail) {
        // HP rose into a higher bar (or there is no trail): the trail restarts from the new value.
        if (bossBarTrail) {
            bossBarTrail->stopAllActions();
            bossBarTrail->setPercentage(to);
        }
        show(bossBar, true);
        runningStep.clear();
        return;
    }
    if (crossed == 0) {
        if (!step.showBars) show(bossBarBack, false);
        // The last queued step is slowed to half a second, as there is nothing to catch up with.
        if (pendingSteps.empty()) t = 0.5f;
        bossBarTrail->runAction(eng::ProgressFromTo::create(t, from, to));
        // The sequence runs on this layer, not on the trail, so stopping the trail's actions can't
        // lose the callback that frees the slot. The second delay holds the trail for as long
        // again before the step ends.
        runAction(eng::Sequence::create(eng::DelayTime::create(t), eng::DelayTime::create(t), done));
        return;
    }
    show(bossBarBack, true);
    // The bar already shows the new value, which belongs to a lower bar than the one the trail is
    // still emptying. It is hidden until the trail reaches that bar.
    show(bossBar, false);
    bossBarTrail->runAction(eng::ProgressFromTo::create(t, from, 0));
    // Each bar in between drains from 100 to 0 in its own time slot. For 2 borders that is one
    // bar, starting at t, and the whole step takes (2 + 1) * t, or 0.6 seconds at t = 0.2.
    for (int i = 1; i <= crossed - 1; ++i)
        bossBarTrail->runAction(eng::Sequence::create(eng::DelayTime::create(i * t), eng::ProgressFromTo::create(t, 100, 0)));
    const int newHp = step.newHp;
    runAction(eng::Sequence::create(
        eng::DelayTime::create(crossed * t), eng::CallFunc::create([this, newHp, t, to] {
            show(bossBar, true);
            // Below 1000 HP the trail is in its last bar, so no further bar is drawn behind it.
            if (newHp < TRAIL_BAR_HP) show(bossBarBack, false);
            if (bossBarTrail) bossBarTrail->runAction(eng::ProgressFromTo::create(t, 100, to));
        }),
        eng::DelayTime::create(t), done));
}

// ---- Go arrow and boss warning ---------------------------------------------------------------

void BattleUILayer::enableGo(bool on) {
    // The old arrow goes first in both cases, so enabling it twice restarts the blink and never
    // leaves two arrows.
    removeNode(goNode);
    // Both sprites are children of the removed node, so their pointers are cleared with it.
    goSprite = goArrow = nullptr;
    if (!on) return;
    goNode = eng::Node::create();
    // The fades below run on the parent; cascading opacity passes them on to the two sprites.
    goNode->setCascadeOpacityEnabled(true);
    goNode->setPosition(VisibleRect::rightTop() - eng::Vec2(80, 200));
    addChild(goNode, 2);
    goSprite = eng::Sprite::createWithSpriteFrameName(asset::FRAME_GO);
    goArrow = eng::Sprite::createWithSpriteFrameName(asset::FRAME_ARROW);
    if (!goSprite || !goArrow) ENG_ERROR("%s: frames \"Battle/go.png\", \"Battle/arrow.png\" of the go arrow missing", LAYOUT);
    if (goSprite) {
        goSprite->setPosition(eng::Vec2(-25, 15));
        goNode->addChild(goSprite, 1);
    }
    if (goArrow) {
        goArrow->setFlippedX(true);
        goArrow->setPosition(eng::Vec2(0, 15));
        goNode->addChild(goArrow, 0);
    }
    // Each cycle shows the arrow for 1.2 seconds and then blinks it twice in 0.4.
    goNode->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(1.2f), eng::FadeTo::create(0.1f, 0), eng::FadeTo::create(0.1f, 255),
        eng::FadeTo::create(0.1f, 0), eng::FadeTo::create(0.1f, 255))));
}

void BattleUILayer::enableBossWarning() {
    // A second call replaces a warning still on screen. Its sequence is stopped with it, so the
    // done event is posted only for the newer warning.
    removeNode(warningNode);
    warningNode = eng::Node::create();
    warningNode->setCascadeOpacityEnabled(true);
    warningNode->setPosition(VisibleRect::center() + eng::Vec2(0, 100));
    addChild(warningNode, 2);
    warningBack = eng::Sprite::createWithSpriteFrameName(asset::FRAME_BOSS_WARNING_BACK);
    warningText = eng::Sprite::createWithSpriteFrameName(asset::FRAME_BOSS_WARNING);
    if (!warningBack || !warningText) ENG_ERROR("%s: frames of the boss warning missing", LAYOUT);
    if (warningBack) {
        warningBack->setScaleX(1.3f);
        warningBack->setOpacity(0);
        warningNode->addChild(warningBack, 1);
        warningBack->runAction(eng::FadeTo::create(0.2f, 255));
    }
    if (warningText) {
        warningText->setPosition(eng::Vec2(-500, 0));
        warningNode->addChild(warningText, 2);
        // Slides in from the left, blinks twice and leaves to the right in 2 seconds altogether,
        // within the 2.8 seconds that the parent node lives.
        warningText->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.3f, eng::Vec2(0, 0)), eng::FadeTo::create(0.5f, 0), eng::FadeTo::create(0.2f, 255),
            eng::FadeTo::create(0.5f, 0), eng::FadeTo::create(0.2f, 255), eng::MoveTo::create(0.3f, eng::Vec2(500, 0))));
    }
    // The closing sequence runs on the parent, so the done event is posted even when the frames
    // are missing and the flow isn't left waiting.
    warningNode->runAction(eng::Sequence::create(eng::DelayTime::create(0.4f + 2.f + 0.4f), eng::CallFunc::create([this] {
                                                     // The pointers are cleared before the event is
                                                     // posted: a handler that starts another warning then
                                                     // builds a new node and doesn't remove this one in
                                                     // the middle of its sequence. RemoveSelf acts on the
                                                     // node itself and needs no pointer.
                                                     warningNode = nullptr;
                                                     warningText = warningBack = nullptr;
                                                     postFlowEvent(EventUI::FLOW_BOSS_WARNING_DONE);
                                                 }),
                                                 eng::RemoveSelf::create()));
}

}  // namespace zel
