/*
 * Runs the card panel shown after a level: two rows of cards, one paid in money with a free first
 * flip and one paid in cash. init draws the rewards of both rows and shows them face up beneath a
 * touch overlay; the first touch removes the overlay and starts the shuffle, during which card
 * taps are ignored. After that a tap goes through cardHandle to flipCard, which picks a reward by
 * weight, grants and charges it, saves, and turns the card. Each row has its own records, flipped
 * marks and flips left, chosen by isFree.
 */
#include "gui/LottoPanel.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Text.h"
#include "gui/ResultDrops.h"
#include "gui/ResultLevel.h"
#include "gui/ScreenLabels.h"
#include "gui/WidgetTable.h"
#include "gui/WinPanel.h"
#include "info/GlobalInfo.h"
#include "items/Item.h"
#include "progress/LottoManager.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

constexpr float TURN_TIME = 0.3f;
constexpr int REDRAWS = 64;  // a preview redraw that finds nothing new in this many tries shows an empty card

using Pair = std::pair<int, int>;

// A null parent gives null, so lookups can be chained and only the final result needs a test.
eng::ui::Widget* child(eng::ui::Widget* parent, const char* name) {
    return parent ? screenWidget(parent, LottoPanel::LAYOUT, name) : nullptr;
}

// A card turning away or in: a quarter turn of the view about the vertical axis.
eng::FiniteTimeAction* turnAway() { return eng::OrbitView::create(TURN_TIME, 0.f, -90.f); }
// The card is edge-on until the turn starts (an earlier turn may have left it so or not).
eng::FiniteTimeAction* turnIn(eng::Node* n) {
    n->setScaleX(0.f);
    return eng::OrbitView::create(TURN_TIME, 90.f, -90.f)->withFaceScale(1.f, 1.f);
}

eng::Label* rewardLabel(const Reward& r) {
    // An empty card has no label, so users of the result must accept null.
    if (r.itemId == 0) return nullptr;
    return makeScreenLabel(LottoPanel::rewardText(r), 15, 1, Item::getColor4B(r.itemId));
}

}  // namespace

std::string LottoPanel::rewardText(const Reward& r) {
    std::string text = Item::getName(r.itemId);
    // Three pieces read as the name followed by x3; a single piece shows the name alone.
    if (r.count > 1) text += " x" + std::to_string(r.count);
    return text;
}

// Indexed by the flips still left, so the price rises as they run out: 0, 100, 500 in the free row
// and 10, 20, 30 in the other. Entry 0 is never read, since the range test comes first.
int LottoPanel::priceFor(bool isFree, int flipsLeft) {
    static constexpr int free[4] = {0, 500, 100, 0};
    static constexpr int dia[4] = {0, 30, 20, 10};
    if (flipsLeft < 1 || flipsLeft > FLIPS) return 0;
    return isFree ? free[flipsLeft] : dia[flipsLeft];
}

// Counts the different pairs of item and amount: (A,1), (A,1), (A,2) gives 2. The entry count is
// capped at the array's size, so a larger count in the data cannot read past it.
int LottoPanel::getSameItemNum(const LottoData* data) {
    if (!data) return 0;
    std::set<Pair> pairs;
    for (int i = 0; i < std::min(data->count, LottoData::kMaxEntries); ++i)
        pairs.emplace(data->entries[i].itemId, data->entries[i].itemNum);
    return static_cast<int>(pairs.size());
}

// Gives the number of different pairs a draw can really yield, which tells drawRow when to stop
// looking for new ones. In a pick row the percentages are running totals: 30, 30, 100 leaves the
// second entry no share, so only the first and third count.
int LottoPanel::drawablePairs(const LottoData* data) {
    if (!data) return 0;
    std::set<Pair> pairs;
    int below = 0;
    for (int i = 0; i < std::min(data->count, LottoData::kMaxEntries); ++i) {
        const LottoEntry& e = data->entries[i];
        // A pick row draws an entry whose share of the percentages is not empty; every other row
        // rolls each entry, which a chance below 2 never passes.
        const bool drawable = data->type == 1 ? e.percent > below && below < 100 : e.itemChance > 1;
        // Taking the maximum keeps a later, smaller total from reopening a share that is already
        // used up.
        if (data->type == 1) below = std::max(below, e.percent);
        if (drawable && e.itemId != 0) pairs.emplace(e.itemId, e.itemNum);
    }
    return static_cast<int>(pairs.size());
}

// Picks an untaken reward in proportion to its chance. Chances 10, 30 and 60 sum to 100; a roll of
// 35 passes the first at 10 and stops at the second, where the running total reaches 40. The
// result is -1 when nothing is left to win.
int LottoPanel::getRand(const std::array<Items, CARDS>& records, int n) {
    long long sum = 0;
    for (int i = 0; i < n; ++i)
        if (!records[i].taken && records[i].reward.itemId != 0 && records[i].reward.chance > 0) sum += records[i].reward.chance;
    if (sum <= 0) return -1;
    const long long r = eng::rand48().next() % sum;
    long long run = 0;
    for (int i = 0; i < n; ++i) {
        const Items& it = records[i];
        // Must skip exactly the records the sum left out, or the running total would no longer
        // match the range of the roll.
        if (it.taken || it.reward.itemId == 0 || it.reward.chance <= 0) continue;
        run += it.reward.chance;
        if (run > r) return i;
    }
    return -1;
}

bool LottoPanel::init() {
    if (!eng::Node::init()) return false;
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 144)));
    rootWidget = vorc::getLayoutCfg(LAYOUT);
    if (!rootWidget) return false;
    addChild(rootWidget);
    exitButton = screenWidget(rootWidget, LAYOUT, "BtnExit");
    if (exitButton) {
        exitButton->addTouchEventListener([this](eng::Ref* s, int phase) { exitHandle(s, phase); });
        // The way out appears only through showExit.
        exitButton->setVisible(false);
    }
    if (auto* warning = screenWidget(rootWidget, LAYOUT, "TxtWarning")) {
        warning->setVisible(true);
        warning->runAction(blinkForever());
    }
    // The draw must come before buildRow, which puts the drawn rewards and their labels on the
    // cards.
    lotto();
    buildRow("GrpFree", true);
    buildRow("GrpDia", false);
    clearSelected();
    if (eng::Scene* running = eng::Director::instance().getRunningScene()) {
        startOverlay = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
        // The overlay hangs on the running scene above the panel, so it catches touches meant for
        // the cards. It is not a child of the panel, which is why the destructor has to remove it.
        running->addChild(startOverlay.get(), 100);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { onOverlayTouchEnded(); };
        overlayListener = ListenerHandle::addForNode(listener, startOverlay.get());
    }
    return true;
}

LottoPanel::~LottoPanel() {
    // The listener's callback captures this panel, so it goes before the overlay and before the
    // panel's own members.
    overlayListener.reset();
    if (startOverlay) startOverlay->removeFromParent();
}

bool LottoPanel::drawRow(int tableId, std::array<Items, CARDS>& out) {
    // Cleared first, so a missing table leaves a row of empty cards and not the rewards of an
    // earlier draw.
    out = {};
    const LottoData* data = ResourceManager::instance().getLottoData(tableId);
    if (!data) {
        ENG_ERROR("lotto.json: card table %d (cardLotto0/cardLotto1) missing; its cards are empty", tableId);
        return false;
    }
    const int same = getSameItemNum(data);
    const int drawable = drawablePairs(data);
    std::set<Pair> chosen;
    std::vector<Reward> result;
    for (int p = 0; p < CARDS; ++p) {
        Items& item = out[p];
        // Under five entries the table cannot fill the row with five different pairs, so repeats
        // are accepted without a test.
        if (data->count < 5) {
            LottoManager::lotto(tableId, result, LottoManager::DRAW);
        } else if (same > 4) {
            // Draw again while the pair repeats an earlier card of the row, as long as the table
            // can still yield a pair not shown.
            result.clear();
            // Ends at a new pair, after 64 tries, or at once when every drawable pair is already
            // shown. If the table can yield three pairs and the first three cards show them, cards
            // four and five stay empty.
            for (int tries = 0; tries < REDRAWS && static_cast<int>(chosen.size()) < drawable; ++tries) {
                LottoManager::lotto(tableId, result, LottoManager::DRAW);
                if (!result.empty() && !chosen.count({result.front().itemId, result.front().count})) break;
                // A repeated pair is dropped here, so running out of tries gives an empty card and
                // not the last duplicate.
                result.clear();
            }
        } else {
            // Reached when five or more entries hold at most four different pairs; the last
            // argument runs from 4 for the first card down to 0 for the fifth.
            LottoManager::lotto(tableId, result, 4 - p);
        }
        item.taken = false;
        item.reward = result.empty() ? Reward{} : result.front();
        // Empty cards are not recorded, so chosen can be compared with the count of drawable
        // pairs, which leaves out item 0 too.
        if (item.reward.itemId != 0) chosen.emplace(item.reward.itemId, item.reward.count);
        item.label = rewardLabel(item.reward);
    }
    return true;
}

void LottoPanel::lotto() {
    const SceneData* scene = currentLastScene();
    // Without a last scene both rows ask for table 0, and drawRow deals with a table that is
    // missing.
    freeRowOk = drawRow(scene ? scene->cardLotto0 : 0, freeRewards);
    diaRowOk = drawRow(scene ? scene->cardLotto1 : 0, diaRewards);
}

// Lays name, glow and icon on a card's front. For the preview it uses the record's own label and
// tags all three pieces so that initAction can remove them; for a flipped card it makes a new
// label and leaves the pieces untagged. An empty reward adds nothing.
void LottoPanel::showFace(eng::ui::Widget* front, const Items& item, [[maybe_unused]] bool isFree, bool preview) {
    if (!front || item.reward.itemId == 0) return;
    const eng::Size size = front->getContentSize();
    const int id = item.reward.itemId;
    // The name stands at the card's foot, wrapped inside it; the icon takes the room above it.
    constexpr float MARGIN = 4.f;
    float nameTop = MARGIN;
    eng::Label* label = preview ? item.label.get() : rewardLabel(item.reward);
    if (label) {
        // A node has to leave its old parent before it is added to another.
        label->removeFromParent();
        label->setMaxLineWidth(size.width - MARGIN);
        label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
        label->setAnchorPoint(eng::Vec2(0.5f, 0));
        label->setPosition(eng::Vec2(size.width * 0.5f, MARGIN));
        front->addChild(label, 0, preview ? TAG_LABEL : -1);
        const float lines = float(label->getStringNumLines()) * label->getLineHeight() + 2.f * float(label->getOutlineSize());
        // Takes the taller of the label's reported height and the one worked out from its lines,
        // so a wrapped name does not run into the icon.
        nameTop = MARGIN + std::max(label->getContentSize().height, lines);
    }
    // A front 120 high with nameTop at 40 leaves a room of 72, centred at a height of 80. A name
    // that fills the card leaves 0 and not a negative room.
    const float room = std::max(0.f, size.height - nameTop - 2 * MARGIN);
    const eng::Vec2 centre(size.width * 0.5f, nameTop + MARGIN + room * 0.5f);
    // The quality's glow stands behind the icon, no taller than its room.
    if (eng::Node* fx = makeRarityEffect(id, 1.05f)) {
        const float h = fx->getContentSize().height * fx->getScale();
        // Only shrinks: content 100 high at scale 1.05 stands 105 tall, so a room of 72 brings the
        // scale to 0.72.
        if (h > room && h > 0) fx->setScale(fx->getScale() * room / h);
        fx->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        fx->setPosition(centre);
        front->addChild(fx, 0, preview ? TAG_EFFECT : -1);
    }
    if (eng::Sprite* icon = Item::getIcon(id)) {
        const eng::Size s = icon->getContentSize();
        // Scaled down to fit and never up, so a small icon keeps its own size.
        if (s.height > room && s.height > 0) icon->setScale(room / s.height);
        icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        icon->setPosition(centre);
        front->addChild(icon, 0, preview ? TAG_ICON : -1);
    }
}

void LottoPanel::buildRow(const char* groupName, bool isFree) {
    eng::ui::Widget* group = screenWidget(rootWidget, LAYOUT, groupName);
    auto& selected = isFree ? freeSelected : diaSelected;
    auto& cards = isFree ? freeCards : diaCards;
    const auto& records = isFree ? freeRewards : diaRewards;
    for (int k = 1; k <= CARDS; ++k) {
        const std::string name = "GrpCard" + std::to_string(k);
        eng::ui::Widget* c = child(group, name.c_str());
        // A card the layout lacks is stored as null, and the later steps skip it.
        cards[k - 1] = c;
        if (!c) continue;
        selected[k - 1] = child(c, "ImgSelected");
        c->setTouchEnabled(true);
        // The listener carries only the row; cardHandle reads the position from the widget's name.
        c->addTouchEventListener([this, isFree](eng::Ref* s, int phase) { cardHandle(s, phase, isFree); });
        showFace(child(c, "GrpFront"), records[k - 1], isFree, true);
    }
}

void LottoPanel::clearSelected() {
    for (auto* row : {&freeSelected, &diaSelected})
        for (eng::ui::Widget* w : *row)
            if (w) w->setVisible(false);
}

void LottoPanel::onOverlayTouchEnded() {
    // Holds the panel while its own listener and overlay are taken down from inside the callback.
    eng::RefPtr<LottoPanel> keep(this);
    overlayListener.reset();
    if (startOverlay) startOverlay->removeFromParent();
    startOverlay.reset();
    if (auto* warning = screenWidget(rootWidget, LAYOUT, "TxtWarning")) {
        warning->stopAllActions();
        warning->setVisible(false);
    }
    initAction();
}

// Times the shuffle: the fronts wait 0.4 s, turn away in 0.3 s, and the backs turn in by 1.0 s. At
// that moment the cards start for the meeting point, rest there, and are home again at 2.0 s. A
// change to TURN_TIME also needs the one second delay adjusted.
void LottoPanel::initAction() {
    shuffling = true;
    for (int p = 0; p < CARDS; ++p) {
        for (bool isFree : {true, false}) {
            eng::ui::Widget* c = card(isFree, p);
            if (!c) continue;
            eng::ui::Widget* back = child(c, "ImgBack");
            eng::ui::Widget* front = child(c, "GrpFront");
            if (back) back->setVisible(false);
            if (front) {
                front->setVisible(true);
                front->runAction(eng::Sequence::create(
                    eng::DelayTime::create(0.4f), turnAway(), eng::Hide::create(), eng::CallFunc::create([back] {
                        if (!back) return;
                        back->setVisible(true);
                        back->runAction(turnIn(back));
                    })));
            }
            // Read before the move starts, since it is the place the card returns to.
            const eng::Vec2 home = c->getPosition();
            c->runAction(eng::Sequence::create(
                eng::DelayTime::create(1.f), eng::MoveTo::create(0.4f, eng::Vec2(400, 87)), eng::DelayTime::create(0.2f),
                eng::MoveTo::create(0.4f, home), eng::CallFunc::create([this, front, isFree] {
                    // The preview pieces go while the front is hidden, so that flipCard later puts
                    // the won reward on an empty face.
                    if (front)
                        for (int tag : {TAG_ICON, TAG_LABEL, TAG_EFFECT}) front->removeChildByTag(tag, true);
                    // Both rows run for the same time, so the end of the free row stands for both
                    // and opens the cards for taps.
                    if (isFree) shuffling = false;
                })));
        }
    }
}

void LottoPanel::cardHandle(eng::Ref* sender, int phase, bool isFree) {
    if (shuffling) return;
    auto* c = dynamic_cast<eng::ui::Widget*>(sender);
    if (!c) return;
    // Runs for each touch phase, so the marks of the last flip vanish as soon as a finger comes
    // down on a card.
    clearSelected();
    const std::string& name = c->getName();
    // The digit follows the seven letters of GrpCard: GrpCard3 gives position 2. A shorter name
    // gives -1 and is refused below.
    const int position = name.size() > 7 ? name[7] - '1' : -1;
    if (position < 0 || position >= CARDS) {
        ENG_ERROR("%s: card %s is not GrpCard1 to GrpCard5", LAYOUT, name.c_str());
        return;
    }
    if (!GameContext::isTouchEventEnd(phase)) return;
    if (!isFree) {
        flipCard(position, false);
        return;
    }
    // A finished tap in the free row unlocks the exit; a tap in the other row leaves the lock as
    // it is.
    exitLocked = false;
    if (!flipCard(position, true)) showExit();  // a refused flip leaves the way out open
}

void LottoPanel::freeCardHandle(eng::Ref* sender, int phase) { cardHandle(sender, phase, true); }
void LottoPanel::diaCardHandle(eng::Ref* sender, int phase) { cardHandle(sender, phase, false); }

// Returns true only when a reward was granted. The order matters: price and balance first, then
// the draw, then room in the bag, and only then the charge, the save and the animation. Each
// refusal comes before anything has been taken from the player.
bool LottoPanel::flipCard(int position, bool isFree) {
    if (position < 0 || position >= CARDS) return false;
    auto& flipped = isFree ? freeFlipped : diaFlipped;
    int& left = isFree ? freeFlipsLeft : diaFlipsLeft;
    auto& records = isFree ? freeRewards : diaRewards;
    if (!rowAvailable(isFree) || flipped[position] || left <= 0) return false;
    const int price = priceFor(isFree, left);
    GlobalInfo* info = GameContext::globalInfo.get();
    if (!info) return false;
    if (price > 0) {
        const int balance = isFree ? info->getMoney() : info->getCash();
        if (balance < price) {
            ActionCaster::instance().castErrorPrompt(isFree ? 2 : 3, isFree ? 0 : price);
            return false;
        }
    }
    // Drawn before it is charged: nothing to win, or no room for it, charges nothing.
    const int won = getRand(records, CARDS);
    if (won < 0) return false;
    const Reward reward = records[won].reward;
    // Items in the gold range are paid out as money and never enter the bag, so a full bag does
    // not stop them.
    const bool gold = reward.itemId >= GOLD_FIRST && reward.itemId <= GOLD_LAST;
    // The test is also the delivery: once it succeeds the item is in the bag, and no step that
    // could refuse the flip may stand between here and the charge.
    if (!gold && !addToBag(reward.itemId, reward.count)) {
        castBagFull();
        return false;
    }
    if (price > 0) {
        if (isFree)
            info->addMoney(-price, 1104);
        else
            info->addCash(-price, 104);
    }
    if (gold) info->addMoney(reward.count, 1005);
    // The card's reward and its price are kept at once, as the win before it.
    DataCenter::updateData();
    DataCenter::instance().flush(false);
    Audio::playEffect(sound::TURN_CARD);
    // Two different indices: the touched card is marked as flipped, while the drawn record is
    // marked as taken. A tap on card 2 may well win record 4, and that record then leaves the draw
    // for good.
    flipped[position] = true;
    --left;
    records[won].taken = true;
    updateTitle(isFree);

    eng::ui::Widget* c = card(isFree, position);
    eng::ui::Widget* back = child(c, "ImgBack");
    eng::ui::Widget* front = child(c, "GrpFront");
    eng::ui::Widget* mark = (isFree ? freeSelected : diaSelected)[position];
    // A fresh record without a label, because the card shows the drawn reward and not the one
    // previewed at this position.
    Items shown;
    shown.reward = reward;
    showFace(front, shown, isFree, false);
    // Without both faces there is nothing to turn, but the reward is already granted, so the flip
    // still counts and the exit is offered at once.
    if (!back || !front) {
        if (!exitLocked) showExit();
        return true;
    }
    // The back turns away, the front turns in, the mark appears, and the exit follows 0.9 s after
    // the start. The lock is read at that end, so a free tap made meanwhile counts too.
    back->runAction(eng::Sequence::create(
        turnAway(), eng::Hide::create(), eng::CallFunc::create([this, front, mark] {
            front->setVisible(true);
            front->runAction(eng::Sequence::create(
                turnIn(front), eng::CallFunc::create([mark] { if (mark) mark->setVisible(true); }),
                eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { if (!exitLocked) showExit(); })));
        })));
    return true;
}

// Called after the flip count went down, so it shows the price of the next flip: after the first
// one in the cash row, 2 are left and it reads 20. With none left the number gives way to a title
// image.
void LottoPanel::updateTitle(bool isFree) {
    eng::ui::Widget* title = screenWidget(rootWidget, LAYOUT, isFree ? "GrpFreeTitle" : "GrpDiaTitle");
    eng::ui::Widget* num = child(title, "GrpNum");
    const int left = flipsLeft(isFree);
    if (left <= 0) {
        if (num) num->setVisible(false);
        if (auto* img = child(title, isFree ? "ImgFreeTitle" : "ImgDiaTitle")) img->setVisible(true);
        return;
    }
    if (auto* t = dynamic_cast<eng::ui::Text*>(child(num, "TxtNum"))) t->setString(std::to_string(priceFor(isFree, left)));
}

void LottoPanel::showExit() {
    if (exitButton) exitButton->setVisible(true);
}

void LottoPanel::exitHandle(eng::Ref*, int phase) {
    // The phase is tested first, so leaving is asked only at the end of a touch. The three ways
    // out share it, and a refusal there stops the handler.
    if (!GameContext::isTouchEventEnd(phase) || !leaving.take()) return;
    eng::RefPtr<LottoPanel> keep(this);
    Audio::playEffect(sound::BTN_CLICK);
    GameContext::switchToMenuScene(1);
    // Sent after the switch to the menu, and not when the progress is a multiple of five: 12 sends
    // it, while 15 and 0 do not.
    if (GameContext::globalInfo && GameContext::globalInfo->levelProgress % 5 != 0)
        eng::Director::instance().getEventDispatcher()->dispatchCustomEvent(event::ADD_CHAPTER);
}

void LottoPanel::backHandle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !leaving.take()) return;
    eng::RefPtr<LottoPanel> keep(this);
    // The parent must be asked before removeFromParent, which cuts the link to it.
    if (auto* win = dynamic_cast<WinPanel*>(getParent())) win->showBtn();
    removeFromParent();
}

void LottoPanel::continueHandle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !leaving.take()) return;
    // The switch or the removal may drop the last outside reference to the panel; this one lets
    // the handler finish.
    eng::RefPtr<LottoPanel> keep(this);
    GameContext::switchToBattleScene(currentLevelId(), true);
    removeFromParent();
}

}  // namespace zel
