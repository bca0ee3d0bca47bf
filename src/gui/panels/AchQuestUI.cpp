/*
 * Draws one row of the achievement or quest list and answers its buttons. init loads the layout
 * and hands over to initAchievePanel or initQuestPanel, which look the record up again and set
 * texts, icons and buttons from it; claims and events call them again to refresh the row. A claim
 * pays the reward, then tells the manager, then redraws. A go tap fades to black and swaps the
 * whole list panel for a hub panel. Raising a quest's quality goes through a pay dialog to the
 * quest manager, and the row redraws when SHOP_QUEST arrives.
 */
#include "gui/panels/AchQuestUI.h"

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "engine/core/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "gui/BasePanel.h"
#include "gui/PanelFactory.h"
#include "gui/WidgetTable.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/Item.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/AchievementData.h"
#include "resource/QuestData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"
#include "resource/SmallTables.h"

namespace zel {

namespace {

eng::Scene* runningScene() { return eng::Director::instance().getRunningScene(); }
const ResourceManager& rm() { return ResourceManager::instance(); }

// Takes the text by value, so the caller's string stays as it was and calls can be nested to fill
// several placeholders.
std::string filled(std::string text, const char* key, int value) {
    strreplace(text, key, std::to_string(value));
    return text;
}

// The list panel (achievements or quests) that holds this row.
BasePanel* owningPanel(eng::Node* row) {
    // The search starts at the parent and gives null for a row that is detached or under no
    // BasePanel; go then does nothing.
    for (eng::Node* n = row ? row->getParent() : nullptr; n; n = n->getParent())
        if (auto* panel = dynamic_cast<BasePanel*>(n)) return panel;
    return nullptr;
}

}  // namespace

AchQuestUI::~AchQuestUI() = default;

// Null without a layout, so callers test the result or pass it through a dynamic_cast, which keeps
// null as null.
eng::ui::Widget* AchQuestUI::widget(const char* name) const {
    return rootLayout ? screenWidget(rootLayout, LAYOUT, name) : nullptr;
}

// Searches inside the group because GrpAchBtn and GrpQuestBtn both have a Btn_go, a Btn_get and a
// BtnComp; the name alone would not tell which one is meant.
eng::ui::Widget* AchQuestUI::button(const char* group, const char* name) const {
    eng::ui::Widget* g = widget(group);
    return g ? screenWidget(g, LAYOUT, name) : nullptr;
}

void AchQuestUI::setText(const char* name, const std::string& text) const {
    if (auto* t = dynamic_cast<eng::ui::Text*>(widget(name))) t->setString(text);
}

// The order matters: id and isAchievement choose the listeners and the fill, the layout must exist
// before any widget is looked up, and the numerals must be split before initAchievePanel builds a
// title with them. Returns false when the node or the layout can't be set up.
bool AchQuestUI::init(int rowId, bool achievementRow) {
    if (!eng::Node::init()) return false;
    id = rowId;
    isAchievement = achievementRow;
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    if (!rootLayout) return false;
    addChild(rootLayout);
    if (auto* name = dynamic_cast<eng::ui::Text*>(widget("Txt_Name")))
        name->enableOutline(eng::Color4B(72, 41, 37, 255), 1);
    for (const char* n : {"Txt_Diamond1", "Txt_Diamond2"})
        if (auto* t = dynamic_cast<eng::ui::Text*>(widget(n))) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    // Only the row of this one achievement listens, so it redraws its progress while the list is
    // open. onTouchAchGet posts the same event after paying, as the experience can change the
    // level.
    if (isAchievement && id == AchievementManager::LEVEL_REACH)
        listeners.listen(event::LEVEL_UP_IN_ACH_PANEL, [this] { initAchievePanel(AchievementManager::LEVEL_REACH); });
    if (isAchievement && id == AchievementManager::POWER_REACH)
        listeners.listen(event::ADD_POWER_IN_ACH_PANEL, [this] { initAchievePanel(AchievementManager::POWER_REACH); });
    // achQuestSuccess posts this event, which is how a quality change on another quest row
    // refreshes quest 3.
    if (!isAchievement && id == 3) listeners.listen(event::USE_DIA_IN_QUEST_PANEL, [this] { initQuestPanel(3); });
    // Only quest rows act on a bought quality; an achievement row has nothing to show for it.
    if (!isAchievement) listeners.listen(event::SHOP_QUEST, [this] { achQuestSuccess(); });
    strsplit(rm().getLangData(304), '|', romanNumerals);
    if (isAchievement)
        initAchievePanel(id);
    else
        initQuestPanel(id);
    return true;
}

void AchQuestUI::onEnter() {
    eng::Node::onEnter();
    // Re-laying the list removes rows and adds them back, so a row can enter many times. onExit
    // drops the handle and this test keeps a second listener from being added while one is
    // connected.
    if (touchListener.connected()) return;
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touch->onTouchEnded = [](eng::Touch*, eng::Event*) {};
    touchListener = ListenerHandle::addForNode(touch, this);
}

void AchQuestUI::onExit() {
    touchListener.reset();
    eng::Node::onExit();
}

// Stages count from 1 while the list counts from 0: stage 1 reads entry 0. Stage 0 or one past the
// list is logged and gives an empty string, so the title then shows the name alone.
std::string AchQuestUI::romanNumeral(unsigned stage) const {
    if (stage < 1 || stage > romanNumerals.size()) {
        ENG_ERROR("lang.json: text 304 has no roman numeral for stage %u of achievement %d", stage, id);
        return {};
    }
    return romanNumerals[stage - 1];
}

// The mode picks a row of the table, less 1 because modes start at 1. Each table row turns on one
// icon for the first amount, one for the second and one of the last three names; the other six are
// hidden, so nothing stays on from an earlier mode.
void AchQuestUI::setIconVisible(int mode) {
    static const char* const names[9] = {"Img_Diamond1", "Img_Money1", "Img_Exp1", "Img_Diamond2", "Img_Money2",
                                         "Img_Exp2",     "ImgDia",     "ImgExp",   "ImgGold"};
    static const bool shown[3][9] = {{false, false, true, false, true, false, false, true, false},
                                     {true, false, false, false, false, true, true, false, false},
                                     {true, false, false, false, true, false, true, false, false}};
    // Keeps the table index within 0 to 2; any other mode leaves the icons as they are.
    if (mode < ICONS_EXP_GOLD || mode > ICONS_DIAMOND_GOLD) return;
    for (int i = 0; i < 9; ++i)
        if (eng::ui::Widget* w = widget(names[i])) w->setVisible(shown[mode - 1][i]);
}

// The row has room for two amounts, so the one that is zero is left out, with gold tested first.
// For 20 diamonds, 0 experience and 500 gold the second branch shows 20 and 500. The last branch
// shows experience and gold without looking at the diamonds.
void AchQuestUI::showRewards(int diamonds, int exp, int gold) {
    if (gold == 0) {
        setIconVisible(ICONS_DIAMOND_EXP);
        setText("Txt_Diamond1", std::to_string(diamonds));
        setText("Txt_Diamond2", std::to_string(exp));
    } else if (exp == 0) {
        setIconVisible(ICONS_DIAMOND_GOLD);
        setText("Txt_Diamond1", std::to_string(diamonds));
        setText("Txt_Diamond2", std::to_string(gold));
    } else {
        setIconVisible(ICONS_EXP_GOLD);
        setText("Txt_Diamond1", std::to_string(exp));
        setText("Txt_Diamond2", std::to_string(gold));
    }
}

// Maps an id to the hub panel where progress is made and to the common-data row that go checks
// before opening it; row 0 means no condition. Ids with no case, such as achievements 12 and 13 or
// quest 3, return false with panel -1, and their go button stays hidden. Either out pointer may be
// null when only the answer is wanted.
bool AchQuestUI::goTarget(int id, bool isAchievement, int* panel, int* conditionRow) {
    int p = -1, row = 0;
    if (isAchievement) {
        switch (id) {
            case 1: case 2: case 3: case 5: case 14: case 15: case 16: p = static_cast<int>(HubPanel::Levels); break;
            case 4: case 6: case 7: p = static_cast<int>(HubPanel::Hero); row = 3; break;
            case 8: p = static_cast<int>(HubPanel::Arena); row = 1; break;
            case 9: p = static_cast<int>(HubPanel::Endless); row = 2; break;
            case 10: case 11: p = static_cast<int>(HubPanel::Pets); row = 4; break;
            default: break;
        }
    } else {
        switch (id) {
            case 1: case 2: case 9: p = static_cast<int>(HubPanel::Levels); break;
            case 4: case 8: p = static_cast<int>(HubPanel::Hero); row = 3; break;
            case 5: p = static_cast<int>(HubPanel::Pets); row = 4; break;
            case 6: p = static_cast<int>(HubPanel::Endless); row = 2; break;
            case 7: p = static_cast<int>(HubPanel::Arena); row = 1; break;
            default: break;
        }
    }
    if (panel) *panel = p;
    if (conditionRow) *conditionRow = row;
    return p >= 0;
}

// Runs at init, after a claim and on events, so it sets the visibility of both button groups and
// of each button in every outcome rather than relying on the previous state.
void AchQuestUI::initAchievePanel(int achId) {
    achievement = AchievementManager::instance().getAchievement(achId);
    eng::ui::Widget* go = button("GrpAchBtn", "Btn_go");
    eng::ui::Widget* get = button("GrpAchBtn", "Btn_get");
    eng::ui::Widget* comp = button("GrpAchBtn", "BtnComp");
    if (go) go->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchAchGo(s, phase); });
    if (get) get->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchAchGet(s, phase); });
    if (comp) comp->setVisible(false);
    if (eng::ui::Widget* quests = widget("GrpQuestBtn")) quests->setVisible(false);
    if (eng::ui::Widget* achs = widget("GrpAchBtn")) achs->setVisible(true);
    if (!achievement || achId < FIRST_ACHIEVEMENT || achId > LAST_ACHIEVEMENT) {
        // An id outside the list shows an empty row.
        ENG_ERROR("achievement.json: achievement %d is not one of 1 to 16; its row shows nothing", achId);
        // With the pointer cleared, onTouchAchGet returns before it reads anything.
        achievement = nullptr;
        for (eng::ui::Widget* w : {go, get, comp})
            if (w) w->setVisible(false);
        return;
    }
    Achievement& a = *achievement;
    setText("Txt_Name", a.name.str() + romanNumeral(a.achIndex));
    // Written into the record the row points at, not just into the text, and before the
    // description is built, so the rank shown is the start rank instead of 0.
    if (achId == AchievementManager::ARENA_WIN && a.curNum == 0) a.curNum = AchievementManager::ARENA_START_RANK;
    setText("Txt_Desc", ActionCaster::achievementText(a.desc.str(), static_cast<int>(a.curObj), achId) + "(" +
                            std::to_string(a.curNum) + "/" + std::to_string(a.curObj) + ")");
    showRewards(a.curCash, a.curExp, a.curGold);
    // Done for good only when the last stage's reward is taken. With values 5, a taken reward at
    // achIndex 4 is not completed, and isFinished then chooses between get and go.
    const bool completed = a.achIndex >= static_cast<unsigned>(a.values) && a.haveGetReward;
    const bool hasTarget = goTarget(achId, true, nullptr, nullptr);
    if (completed) {
        if (comp) comp->setVisible(true);
        if (go) go->setVisible(false);
        if (get) get->setVisible(false);
    } else if (!a.isFinished) {
        if (get) get->setVisible(false);
        if (go) go->setVisible(hasTarget);
    } else {
        if (get) get->setVisible(true);
        if (go) go->setVisible(false);
    }
}

// Shared by both kinds of claim; callers pass amounts already scaled and their own pair of reason
// codes, 3 and 1002 for achievements, 2 and 1001 for quests. It does not mark the reward as taken:
// the caller must tell the manager afterwards.
void AchQuestUI::grantAward(int diamonds, int exp, int gold, int cashReason, int moneyReason) {
    playAwardEffect(diamonds, exp, gold);
    if (GlobalInfo* info = GameContext::globalInfo.get()) {
        info->addCash(diamonds, cashReason);
        info->addMoney(gold, moneyReason);
    }
    if (GameContext::charInfo) GameContext::charInfo->addExp(exp);
}

// The prompt has two placeholders, so the first amount found to be zero picks the text and the
// other two fill it. With 0 diamonds, 50 experience and 100 gold, text 287 gets 50 and 100. If
// none is zero, no prompt is cast.
void AchQuestUI::playAwardEffect(int diamonds, int exp, int gold) {
    int text = 0;
    int first = 0, second = 0;
    if (diamonds == 0) {
        text = 287, first = exp, second = gold;
    } else if (exp == 0) {
        text = 288, first = diamonds, second = gold;
    } else if (gold == 0) {
        text = 289, first = diamonds, second = exp;
    } else {
        return;
    }
    ActionCaster::instance().castPrompt(filled(filled(rm().getLangData(text), "|0|", first), "|1|", second),
                                        runningScene(), false);
}

void AchQuestUI::onTouchAchGet(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !achievement) return;
    Audio::playEffect(sound::BTN_CLICK);
    // Paid only for a finished stage whose reward waits: what the manager accepts taking.
    if (!achievement->isFinished || achievement->haveGetReward) return;
    eng::RefPtr<AchQuestUI> keep(this);  // the manager's events re-lay the list
    auto& manager = AchievementManager::instance();
    // While this is false, onTouchAchGo ignores taps.
    manager.isListReady = false;
    // The 1-based place of this row among the rewards waiting, by id: if 2, 5 and 9 wait and 9 is
    // tapped, two lower ids count and the position is 3. It must be worked out before the manager
    // is told, while this reward still waits.
    int position = 1;
    for (const auto& [otherId, other] : manager.achievements())
        if (otherId < id && other && other->isFinished && !other->haveGetReward) ++position;
    manager.awardRow = position;
    const int diamonds = achievement->curCash, exp = achievement->curExp, gold = achievement->curGold;
    grantAward(diamonds, exp, gold, 3, 1002);
    event::post(event::LEVEL_UP_IN_ACH_PANEL);
    event::post(event::ADD_POWER_IN_ACH_PANEL);
    event::post(event::UPDATE_MONEY);
    if (id == AchievementManager::ARENA_WIN)
        manager.onArenaWin(AchievementManager::ARENA_WIN, true);
    else
        manager.update(id, 0, true);
    Audio::playEffect(sound::ACH_QUEST_AWARD);
    // The lookup is repeated here so that the row shows the record as the manager left it.
    initAchievePanel(id);
}

// Opens the target only when levelProgress has reached the condition row's digit: with a digit of
// 12, progress 11 gets the prompt naming 12 and progress 12 goes on. A missing row counts as
// closed, and a missing globalInfo as progress 0.
void AchQuestUI::go(int panelId, int conditionRow) {
    const int progress = GameContext::globalInfo ? GameContext::globalInfo->levelProgress : 0;
    const CommonData* row = conditionRow ? rm().getCommonData(conditionRow) : nullptr;
    if (conditionRow && (!row || progress < row->digit)) {
        const int needed = row ? row->digit : 0;
        if (!row) ENG_ERROR("commonNum.json: row %d missing; the go target stays closed", conditionRow);
        ActionCaster::instance().castPrompt(filled(rm().getLangData(294), "|0|", needed), runningScene(), false);
        return;
    }
    BasePanel* panel = owningPanel(this);
    eng::Node* parent = panel ? panel->getParent() : nullptr;
    if (!parent) return;
    auto* flash = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    // The flash hangs on the panel's parent, not on the panel, so it can finish its fade after the
    // list is removed.
    parent->addChild(flash, TARGET_Z);
    // The callback holds the panel by reference count and does not capture this row, since
    // removing the list can end the row while the sequence still runs.
    eng::RefPtr<BasePanel> list(panel);
    flash->runAction(eng::Sequence::create(
        eng::FadeTo::create(FLASH_IN, 255), eng::CallFunc::create([list, panelId]() {
            // Read again when the screen is black, because the list may have been taken out of its
            // parent during the fade.
            eng::Node* where = list->getParent();
            if (!where) return;
            if (eng::Node* target = createHubPanel(static_cast<HubPanel>(panelId))) where->addChild(target, TARGET_Z);
            list->removeFromParent();
        }),
        eng::FadeTo::create(FLASH_OUT, 0), eng::RemoveSelf::create()));
}

void AchQuestUI::onTouchAchGo(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !canGo) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (!AchievementManager::instance().isListReady) return;
    // Set only after the list is known to be ready, so a tap that came too early does not use up
    // the row's one go. It also stops a second tap during the fade from starting another flash.
    canGo = false;
    int panel = -1, row = 0;
    if (goTarget(id, true, &panel, &row)) go(panel, row);
}

// The quest is looked up by type, which is this row's id, and may be a different one after a
// claim. Amounts on show are the base rewards times the quality's rate, the same sum onTouchQueGet
// pays.
void AchQuestUI::initQuestPanel(int type) {
    quest = QuestManager::getInstance().activeQuest(type);
    eng::ui::Widget* go = button("GrpQuestBtn", "Btn_go");
    eng::ui::Widget* get = button("GrpQuestBtn", "Btn_get");
    eng::ui::Widget* up = button("GrpQuestBtn", "Btn_up");
    eng::ui::Widget* comp = button("GrpQuestBtn", "BtnComp");
    if (go) go->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchQueGo(s, phase); });
    if (get) get->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchQueGet(s, phase); });
    if (up) up->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchAddQua(s, phase); });
    if (eng::ui::Widget* achs = widget("GrpAchBtn")) achs->setVisible(false);
    if (eng::ui::Widget* quests = widget("GrpQuestBtn")) quests->setVisible(true);
    if (!quest) {
        ENG_ERROR("quest.json: no quest of type %d; its row shows nothing", type);
        for (eng::ui::Widget* w : {go, get, up, comp})
            if (w) w->setVisible(false);
        return;
    }
    const QuestData& q = *quest;
    // Holds the quality to 1 to 4 so both lookups stay in range. The rates are indexed from 0 and
    // the colours by the quality itself: color 3 reads rate entry 2 and RGB entry 3, and color 0
    // is treated as 1.
    const int quality = std::clamp(q.color, 1, 4);
    const int rate = QuestManager::REWARD_RATE[static_cast<size_t>(quality - 1)];
    if (auto* name = dynamic_cast<eng::ui::Text*>(widget("Txt_Name"))) {
        name->setString(q.name.str());
        name->setTextColor(Item::RGB[quality]);
    }
    setText("Txt_Desc", q.desc.str() + "(" + std::to_string(q.curNum) + "/" + std::to_string(q.obj) + ")");
    showRewards(q.diamond * rate, q.exps * rate, q.gold * rate);
    const bool hasTarget = goTarget(type, false, nullptr, nullptr);
    if (q.isFinished && q.haveGetReward) {
        for (eng::ui::Widget* w : {up, get, go})
            if (w) w->setVisible(false);
        if (comp) comp->setVisible(true);
        return;
    }
    if (comp) comp->setVisible(false);
    // Quality can be raised only while the quest is unfinished; once it is finished the up button
    // gives way to get.
    if (!q.isFinished) {
        if (get) get->setVisible(false);
        if (go) go->setVisible(hasTarget);
        if (up) up->setVisible(true);
    } else {
        if (get) get->setVisible(true);
        if (go) go->setVisible(false);
        if (up) up->setVisible(false);
    }
}

void AchQuestUI::onTouchQueGet(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !quest) return;
    Audio::playEffect(sound::BTN_CLICK);
    // Paid only for a finished quest whose reward waits: what the manager accepts taking.
    if (!quest->isFinished || quest->haveGetReward) return;
    // Keeps the row alive to the end of the method, as the events and the manager's update may
    // lead to the list being laid again.
    eng::RefPtr<AchQuestUI> keep(this);
    const int rate = QuestManager::REWARD_RATE[static_cast<size_t>(std::clamp(quest->color, 1, 4) - 1)];
    // Copied before the manager is told, so the payment rests on the quest as it was when tapped.
    const int diamonds = quest->diamond * rate, exp = quest->exps * rate, gold = quest->gold * rate;
    grantAward(diamonds, exp, gold, 2, 1001);
    event::post(event::UPDATE_MONEY);
    QuestManager::getInstance().update(id, 0, true);
    Audio::playEffect(sound::ACH_QUEST_AWARD);
    initQuestPanel(id);
}

void AchQuestUI::onTouchAddQua(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    addQuaUseDia();
}

void AchQuestUI::addQuaUseDia() {
    // The row's third ancestor: the parent of the list's scroll view.
    eng::Node* host = getParent();
    // Climbs from the row's parent by two more steps, so the dialog is not placed inside the
    // scrolling content.
    for (int i = 0; i < 2 && host; ++i) host = host->getParent();
    if (!host) return;
    // The dialog's two buttons come back to payCheck and payCancel; when open returns false
    // nothing more is shown.
    if (!PayCheckPanel::open(payDialog, [this](eng::Ref* s, int phase) { payCheck(s, phase); },
                             [this](eng::Ref* s, int phase) { payCancel(s, phase); }))
        return;
    // The price the purchase charges: the shop row's.
    const ShopData* shop = rm().getShopData(QuestManager::COLOR_CHANGE_SHOP_ID);
    payDialog->show(rm().getLangData(274), shop ? shop->diamondCost : 0, rm().getLangData(276), {20, 25, 25, 25});
    host->addChild(payDialog.get(), 3);
}

// Code 0 means the change was accepted, and the row is not redrawn here: that is left to the
// SHOP_QUEST listener. Any other code is shown as an error prompt along with the shop row's price,
// or 0 if that row is missing.
void AchQuestUI::payCheck(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    eng::RefPtr<AchQuestUI> keep(this);
    const int code = QuestManager::getInstance().changeColor(id);
    if (code != 0) {
        const ShopData* shop = rm().getShopData(QuestManager::COLOR_CHANGE_SHOP_ID);
        ActionCaster::instance().castErrorPrompt(code, shop ? shop->diamondCost : 0);
    }
}

void AchQuestUI::payCancel(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase)) Audio::playEffect(sound::BTN_CLICK);
}

// Runs on SHOP_QUEST, which init connects for quest rows alone, and reloads the quest so that the
// new colour and the scaled rewards appear.
void AchQuestUI::achQuestSuccess() {
    ActionCaster::instance().castPrompt(rm().getLangData(216), runningScene(), false);
    event::post(event::USE_DIA_IN_QUEST_PANEL);
    initQuestPanel(id);
}

// Works like onTouchAchGo but does not wait for a list to be ready; canGo again lets one tap
// through.
void AchQuestUI::onTouchQueGo(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !canGo) return;
    Audio::playEffect(sound::BTN_CLICK);
    canGo = false;
    int panel = -1, row = 0;
    if (goTarget(id, false, &panel, &row)) go(panel, row);
}

}  // namespace zel
