/*
 * Lays out seven map pages side by side in one draggable node and turns taps on their stages and
 * chests into battles, rewards or messages. Two numbers steer it: progress, read from GlobalInfo
 * on entering, and resetCount, kept in the G_KINGROAD document of DataCenter. init settles the
 * day's reset and builds the widgets; onEnter then loads progress and lets initProgess bring
 * stages, chests and arrow into line with it. A reset runs that same refresh from progress 0. Taps
 * on stages and chests pass through tapped, which ignores them while isLocked is set.
 */
#include "gui/panels/KingRoadPanel.h"

#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/Utils.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/BattlePrePanel.h"
#include "gui/NodeTouches.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "progress/LottoManager.h"
#include "progress/Reward.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

// Page p reads entries 7 * (p - 1) to 7 * p - 1, so page 3 takes 14 to 20. A point inserted in the
// middle shifts the points of the pages after it.
const std::array<eng::Vec2, 49> partPos = {{
    {50, 80}, {100, 100}, {400, 150}, {340, 50}, {380, 70}, {710, 90}, {720, 400},
    {90, 250}, {100, 400}, {300, 100}, {270, 150}, {370, 180}, {700, 60}, {750, 400},
    {50, 210}, {100, 250}, {50, 180}, {140, 100}, {300, 200}, {680, 40}, {710, 350},
    {80, 250}, {280, 100}, {300, 50}, {350, 20}, {350, 200}, {700, 50}, {750, 350},
    {90, 250}, {300, 180}, {240, 60}, {340, 50}, {390, 250}, {720, 80}, {750, 350},
    {50, 250}, {260, 110}, {300, 150}, {330, 80}, {340, 210}, {750, 50}, {760, 400},
    {80, 250}, {30, 330}, {120, 195}, {220, 200}, {450, 250}, {750, 50}, {760, 150},
}};

namespace {

// Reading order is the stage number. The pages hold 4, 3, 3, 4, 3, 3 and 4 names, 24 in all, so
// GrpVir1, first on page 4, is stage 11. A nullptr pads a page of three and takes no number.
// Moving a name changes which level its widget starts.
const char* const kStages[KingRoadPanel::PAGES][4] = {
    {"GrpAries1", "GrpAries2", "GrpTau1", "GrpTau2"}, {"GrpGem1", "GrpGem2", "GrpCan1", nullptr},
    {"GrpCan2", "GrpLeo1", "GrpLeo2", nullptr},       {"GrpVir1", "GrpVir2", "GrpLib1", "GrpLib2"},
    {"GrpSco1", "GrpSco2", "GrpSag1", nullptr},       {"GrpSag2", "GrpCap1", "GrpCap2", nullptr},
    {"GrpAqu1", "GrpAqu2", "GrpPis1", "GrpPis2"},
};

const char* const kLayouts[KingRoadPanel::PAGES] = {
    "KingRoadPanel1.ExportJson", "KingRoadPanel2.ExportJson", "KingRoadPanel3.ExportJson",
    "KingRoadPanel4.ExportJson", "KingRoadPanel5.ExportJson", "KingRoadPanel6.ExportJson",
    "KingRoadPanel7.ExportJson"};

const ResourceManager& rm() { return ResourceManager::instance(); }
eng::Scene* runningScene() { return eng::Director::instance().getRunningScene(); }
void toast(int text) { ActionCaster::instance().castPrompt(rm().getLangData(text), runningScene(), false); }

DataCenter::Document* roadDoc() { return DataCenter::instance().getCacheDoc(DataCenter::G_KINGROAD); }

// A document that is absent, is not an object or lacks the member gives 0, which is why init can
// read a stamp of 0 as nothing stored yet.
int64_t roadInt(const char* member) {
    const DataCenter::Document* doc = roadDoc();
    return doc && doc->IsObject() ? eng::json::get<int64_t>(*doc, member, 0) : 0;
}

// The group may be null: a stage or chest that its layout did not supply leaves a null entry in
// the widget arrays.
void show(eng::Node* group, const char* file, const char* shown, std::initializer_list<const char*> all) {
    if (!group) return;
    for (const char* name : all)
        if (eng::ui::Widget* w = screenWidget(group, file, name)) w->setVisible(name == shown);
}

}  // namespace

// Pages count from 1; a number outside 1 to 7 gives null instead of reading past the table.
const char* KingRoadPanel::layoutOf(int page) { return page >= 1 && page <= PAGES ? kLayouts[page - 1] : nullptr; }

KingRoadPanel::~KingRoadPanel() = default;

// One flag serves the whole road. It speaks for the chest at progress / 2; the state of the other
// chests follows from progress alone.
bool KingRoadPanel::isGetBox() {
    const DataCenter::Document* doc = roadDoc();
    return doc && doc->IsObject() && eng::json::getBool(*doc, "isGetBox");
}

bool KingRoadPanel::init() {
    mapNode = eng::Node::create();
    addChild(mapNode);
    DataCenter& dc = DataCenter::instance();
    const int64_t now = getLocalTime() + CLOCK_AHEAD;
    const int64_t stamp = roadInt("curTime");
    // The stamp is a midnight on the shifted clock, and the free reset returns 29 hours after it.
    // With a stamp of Monday 00:00, opening on Tuesday at 04:00 gives 100800, below 104400, and
    // keeps the stored count; at 05:00 it gives 104400 and the count becomes 1. It is set, not
    // added to, so unused days do not pile up.
    if (stamp == 0 || now - stamp >= DAY_SPAN) {
        resetCount = 1;
        dc.setCache(DataCenter::G_KINGROAD, "count", eng::Value(resetCount));
        // Cuts the time to the start of its day: 200000 - 27200 = 172800. Storing now itself would
        // tie the next renewal to the hour of this visit.
        dc.setTime(DataCenter::G_KINGROAD, "curTime", now - now % DAY);
        dc.flush(false);
    } else {
        resetCount = static_cast<int>(roadInt("count"));
    }
    initLayout();

    auto label = [this](const std::string& text, float size, float x, float wrap) {
        eng::Label* l = eng::Label::createWithTTF(text, "Zorv.ttf", size, eng::Size(wrap, 0));
        if (!l) return l;
        l->setTextColor(eng::Color4B(254, 232, 114, 255));
        l->enableOutline(eng::Color4B(91, 22, 4, 255), 1);
        l->setPosition(x, 30);
        addChild(l, 10);
        return l;
    };
    label(rm().getLangData(261), 14, 200, 156);
    eng::Label* left = label(rm().getLangData(262), 18, 400, 0);
    resetLabel = label(std::to_string(resetCount), 18, 0, 0);
    if (resetLabel && left) {
        // Anchored at its left edge, the number starts 5 to the right of the caption and grows
        // away from it. A caption 60 wide centred on 400 puts it at 400 + 30 + 5 = 435.
        resetLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
        resetLabel->setPositionX(left->getPositionX() + left->getContentSize().width * 0.5f + 5);
    }
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Button.plist");
    if (auto* button = eng::ui::Button::create(eng::ui::ImageRef{asset::FRAME_RED1, true})) {
        button->setTitleText(rm().getLangData(264));
        button->setTitleFontName("Zorv.ttf");
        button->setTitleFontSize(15);
        button->setPosition(600, 30);
        button->addTouchEventListener([this](eng::Ref* s, int phase) { resetTimeHandler(s, phase); });
        addChild(button, 10);
    }
    // Built once and held by the panel, so it can be shown again without setting its texts and
    // handlers anew.
    resetDialog = PayCheckPanel::create();
    if (resetDialog) {
        if (eng::ui::Widget* root = resetDialog->getRoot()) {
            const char* file = PayCheckPanel::LAYOUT;
            if (auto* t = screenWidgetAs<eng::ui::Text>(root, file, "TxtDiamon")) t->setString(std::to_string(RESET_PRICE));
            if (auto* t = screenWidgetAs<eng::ui::Text>(root, file, "Txt_Des")) t->setString(rm().getLangData(274));
            if (auto* t = screenWidgetAs<eng::ui::Text>(root, file, "TxtDes1")) t->setString(rm().getLangData(275));
        }
        resetDialog->setConfirmHandler([this](eng::Ref* s, int phase) { confirmHandler(s, phase); });
        resetDialog->setCancelHandler([this](eng::Ref* s, int phase) { cancelHandler(s, phase); });
    }
    if (!BasePanel::init()) return false;
    mapTouch = forwardTouches(mapNode, this, TouchClaim::Share,
                              {.began = &KingRoadPanel::onTouchBegan, .moved = &KingRoadPanel::onTouchMoved,
                               .ended = &KingRoadPanel::onTouchEnded});
    // Once loading begins, taps on stages, chests and the reset button are ignored; onEnter lifts
    // the lock.
    listeners.listen(event::LOADING_EVENT, [this] { isLocked = true; });
    return true;
}

// Numbers the stages across pages with the running counter s, while a chest brings its own number
// in its layout tag. Both end up as indexes into the widget arrays, whose entry 0 stays unused.
void KingRoadPanel::initLayout() {
    int s = 1;
    for (int page = 1; page <= PAGES; ++page) {
        const char* file = kLayouts[page - 1];
        eng::ui::Widget* root = vorc::getLayoutCfg(file);
        if (!root) {
            // A page that did not load still uses up its stage numbers. Without this, a missing
            // page 2 would make GrpCan2 stage 5 instead of 8, and it would start the wrong level.
            for (const char* name : kStages[page - 1])
                if (name) ++s;
            continue;
        }
        root->setPositionX(PAGE_WIDTH * (page - 1));
        mapNode->addChild(root);
        if (eng::ui::Widget* back = screenWidget(root, file, "ImgBack")) back->setScaleY(1.14f);
        for (const char* name : kStages[page - 1]) {
            if (!name) continue;
            eng::ui::Widget* w = screenWidget(root, file, name);
            stageWidgets[static_cast<size_t>(s)] = w;
            if (w) {
                // missionHandler gets the stage back from this tag with % STAGE_TAG, so stage 7
                // carries 10007.
                w->setTag(STAGE_TAG + s);
                w->setTouchEnabled(true);
                w->addTouchEventListener([this](eng::Ref* sender, int phase) { missionHandler(sender, phase); });
            }
            ++s;
        }
        // Page 1 names its single chest GrpBox and page 4 has GrpBox1 alone; the other five have
        // two, which makes 1 + 1 + 10 = 12.
        std::vector<const char*> boxes = page == 1 ? std::vector<const char*>{"GrpBox"}
                                         : page == 4 ? std::vector<const char*>{"GrpBox1"}
                                                     : std::vector<const char*>{"GrpBox1", "GrpBox2"};
        for (const char* name : boxes) {
            eng::ui::Widget* w = screenWidget(root, file, name);
            if (!w) continue;
            // A tag of 1005 gives chest 5. The range check comes before the array write, so a tag
            // such as 1000 or 1013 is logged and skipped rather than written to entry 0 or past
            // the end.
            const int c = w->getTag() % CHEST_TAG;
            if (c < 1 || c > CHESTS) {
                ENG_ERROR("%s: chest %s has tag %d, not one of 1001 to 1012", file, name, w->getTag());
                continue;
            }
            chestWidgets[static_cast<size_t>(c)] = w;
            w->setTouchEnabled(true);
            w->addTouchEventListener([this](eng::Ref* sender, int phase) { chestHandler(sender, phase); });
        }
        for (int i = 7 * (page - 1); i < 7 * page; ++i) {
            // Within a page, points 0, 3 and 6 take the second effect and the other four the
            // first.
            const char* plist = (i % 7) % 3 == 0 ? "wangzhezhilu_xxshan2.plist" : "wangzhezhilu_xxshan1.plist";
            // Each point gets two emitters, the second shifted by (30, 25), so a page carries 14.
            for (const eng::Vec2& at : {partPos[static_cast<size_t>(i)], partPos[static_cast<size_t>(i)] + eng::Vec2(30, 25)}) {
                if (eng::ParticleSystem* p = eng::ParticleSystem::create(plist)) {
                    p->setPosition(at);
                    root->addChild(p, 3);
                }
            }
        }
    }
}

// Progress is read again on each entry, so a stage won since the last one moves the arrow and the
// chests.
void KingRoadPanel::onEnter() {
    BasePanel::onEnter();
    progress = GameContext::globalInfo ? GameContext::globalInfo->krProgress : 0;
    initProgess();
    isLocked = false;
}

// The arrow hangs in a page's layout, not directly in the panel. It is taken out here, and
// initProgess makes a new one on the next entry.
void KingRoadPanel::onExit() {
    if (arrowSprite) {
        arrowSprite->stopAllActions();
        arrowSprite->removeFromParent();
        arrowSprite = nullptr;
    }
    BasePanel::onExit();
}

void KingRoadPanel::initProgess() {
    // One arrow: the old one goes before the next stage gets its own.
    if (arrowSprite) {
        arrowSprite->removeFromParent();
        arrowSprite = nullptr;
    }
    for (int s = 1; s <= STAGES; ++s) {
        eng::ui::Widget* w = stageWidgets[static_cast<size_t>(s)];
        if (!w) continue;
        // The state images are looked up under page 1's layout name for widgets of all pages,
        // because the widget table lists ImgNormal, ImgPassed and ImgOpened in that row alone.
        const char* file = layoutOf(1);
        const bool passed = s <= progress;
        show(w, file, passed ? "ImgPassed" : "ImgNormal", {"ImgPassed", "ImgNormal"});
        if (auto* name = dynamic_cast<eng::ui::Text*>(eng::ui::findWidget(w, "TxtName"))) {
            name->setTextColor(passed ? eng::Color4B(229, 227, 114, 255) : eng::Color4B(130, 197, 242, 255));
            name->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        }
        // With progress 24 the next stage would be 25, which the loop does not reach, so a
        // finished road has no arrow. The saturated sum keeps a huge stored progress from
        // overflowing.
        if (s == addSaturated(progress, 1) && w->getParent()) {
            eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Quest.plist");
            if ((arrowSprite = eng::Sprite::createWithSpriteFrameName(asset::FRAME_CHOOSE))) {
                // Half the drawn height plus 5 leaves a gap of 5 between the arrow's lower edge
                // and the stage: an arrow 40 high at scale 1 is lifted by 25.
                const float lift = arrowSprite->getContentSize().height * 0.5f * arrowSprite->getScale() + 5;
                arrowSprite->setPosition(w->getPositionX() + w->getContentSize().width * 0.5f,
                                         w->getPositionY() + w->getContentSize().height + lift);
                w->getParent()->addChild(arrowSprite, 10);
                // The two moves cancel out, so the arrow bobs without drifting however long it
                // runs.
                arrowSprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::MoveBy::create(0.5f, eng::Vec2(0, 10)), eng::MoveBy::create(0.5f, eng::Vec2(0, -10)))));
            }
        }
    }
    // Chest h belongs to stage 2 * h. With progress 4, h is 2: chest 1 counts as opened, chest 2
    // depends on isGetBox, and 3 to 12 are still ahead. With progress 0 or 1, h is 0 and matches
    // no chest.
    const int h = progress / 2;
    const bool taken = isGetBox();
    for (int c = 1; c <= CHESTS; ++c) {
        eng::ui::Widget* w = chestWidgets[static_cast<size_t>(c)];
        const char* state = c < h || (c == h && taken) ? "ImgOpened" : c == h ? "ImgPassed" : "ImgNormal";
        show(w, layoutOf(1), state, {"ImgOpened", "ImgPassed", "ImgNormal"});
    }
}

bool KingRoadPanel::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (event) event->stopPropagation();
    mapOrigin = mapNode->getPosition();
    touchOrigin = touch ? touch->getLocation() : eng::Vec2();
    return true;
}

// The position is worked out from where the drag began, not added up move by move, so overshooting
// an end leaves no error behind. The lower limit -4800 is six pages of 800, which brings page 7
// into view.
void KingRoadPanel::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!touch) return;
    const float x = mapOrigin.x + (touch->getLocation().x - touchOrigin.x);
    mapNode->setPositionX(std::clamp(x, MIN_X, 0.f));
}

// The press effect runs for each phase, but the widget is returned on the ending phase alone, so
// the handlers can treat a non-null result as one finished tap.
eng::ui::Widget* KingRoadPanel::tapped(eng::Ref* sender, int phase) {
    auto* w = dynamic_cast<eng::ui::Widget*>(sender);
    if (!w || isLocked) return nullptr;
    press(w, phase);
    return GameContext::isTouchEventEnd(phase) ? w : nullptr;
}

void KingRoadPanel::press(eng::ui::Widget* w, int phase) {
    if (!w) return;
    // It grows by 0.1 over its own scale and goes back to that scale.
    if (phase == 0) {
        // try_emplace keeps a scale already recorded. If a second press begins before the release,
        // the enlarged scale is not taken for the resting one.
        const float base = pressScales.try_emplace(w, w->getScale()).first->second;
        w->stopAllActions();
        w->runAction(eng::ScaleTo::create(0.1f, base + 0.1f));
    } else if (phase == 2 || phase == 3) {
        w->stopAllActions();
        if (auto it = pressScales.find(w); it != pressScales.end()) {
            w->setScale(it->second);
            pressScales.erase(it);
        }
    }
}

// The first check that fits ends the tap. With progress 4, stages 1 to 4 give text 263 and stage 6
// onwards text 5; stage 5 first needs chest 2 taken, else text 267, and then a row for level 80005
// before the battle panel opens.
void KingRoadPanel::missionHandler(eng::Ref* sender, int phase) {
    eng::ui::Widget* w = tapped(sender, phase);
    if (!w) return;
    const int s = w->getTag() % STAGE_TAG;
    if (s <= progress) {
        toast(263);
    } else if (s > addSaturated(progress, 1)) {
        toast(5);
    } else if (progress % 2 == 0 && progress >= 2 && !isGetBox()) {
        // The chest after an even stage opens the way; none waits before stage 1 or on odd progress.
        toast(267);
    } else if (!rm().getLevelData(levelOf(s))) {
        const std::string error =
            "level.json: no level " + std::to_string(levelOf(s)) + " for Zava'r Irar stage " + std::to_string(s);
        ENG_ERROR("%s", error.c_str());
        ActionCaster::instance().castPrompt(error, runningScene(), false);
    } else if (BattlePrePanel* pre = BattlePrePanel::create(levelOf(s), TYPE_KING_ROAD)) {
        addChild(pre, 20);
    }
}

void KingRoadPanel::chestHandler(eng::Ref* sender, int phase) {
    eng::ui::Widget* w = tapped(sender, phase);
    if (!w) return;
    const int c = w->getTag() % CHEST_TAG;
    const int h = progress / 2;
    // On odd progress no chest can be claimed: with progress 5, chests 1 and 2 give text 266 and
    // chest 3 onwards text 5. On even progress only chest h can pay out, and at progress 0 there
    // is none, since chests count from 1.
    if (progress % 2 == 1) {
        toast(c > h ? 5 : 266);
        return;
    }
    if (c < h) {
        toast(266);
    } else if (c > h) {
        toast(5);
    } else if (isGetBox()) {
        toast(266);
    } else {
        std::vector<Reward> rewards;
        LottoManager::lotto(CHEST_LOTTO, rewards, LottoManager::DRAW);
        SlotList* bag = BagMgr::instance().bag.get();
        for (const Reward& r : rewards) {
            if (bag) bag->addItem(r.itemId, r.count);
            ActionCaster::instance().castPromptTips(Item::getName(r.itemId) + "x" + std::to_string(r.count));
        }
        // The items are in the bag before setGetBox sets the flag and flushes, so that one flush
        // comes after both halves of the claim.
        DataCenter::updateData();
        setGetBox();
    }
}

void KingRoadPanel::setGetBox() {
    const int h = progress / 2;
    show(chest(h), layoutOf(1), "ImgOpened", {"ImgOpened", "ImgPassed", "ImgNormal"});
    DataCenter::instance().setCache(DataCenter::G_KINGROAD, "isGetBox", eng::Value(true));
    DataCenter::instance().flush(false);
}

void KingRoadPanel::showResetCount() {
    if (resetLabel) resetLabel->setString(std::to_string(resetCount));
}

void KingRoadPanel::saveCount() { DataCenter::instance().setCache(DataCenter::G_KINGROAD, "count", eng::Value(resetCount)); }

// A free reset is spent at once without asking. With none left, the press offers to buy one.
void KingRoadPanel::resetTimeHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isLocked) return;
    if (resetCount == 0) {
        // The dialog is kept by the panel: shown once however often the button is pressed.
        if (resetDialog && !resetDialog->getParent()) addChild(resetDialog.get(), 100);
        return;
    }
    reset();
}

// Progress lives in the panel and in GlobalInfo, and both go to 0 here; otherwise the next onEnter
// would bring the old value back.
void KingRoadPanel::reset() {
    progress = 0;
    resetCount = 0;
    initProgess();
    showResetCount();
    if (GameContext::globalInfo) GameContext::globalInfo->setKRProgresss(0);
    saveCount();
    DataCenter::instance().flush(false);
}

// Buys a reset but does not run it: the count goes back to 1 and the road stays as it is until the
// reset button is pressed again. With less than 100 cash it shows a prompt and changes nothing.
void KingRoadPanel::confirmHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    GlobalInfo* info = GameContext::globalInfo.get();
    if (!info) return;
    if (info->getCash() < RESET_PRICE) {
        ActionCaster::instance().castErrorPrompt(3, RESET_PRICE);
        return;
    }
    resetCount = 1;
    showResetCount();
    saveCount();
    info->addCash(-RESET_PRICE, 107);
    DataCenter::instance().flush(false);
    updateMoney();
}

void KingRoadPanel::cancelHandler(eng::Ref*, int) {}

}  // namespace zel
