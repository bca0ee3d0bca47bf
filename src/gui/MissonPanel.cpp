/*
 * Shows the account's story progress and level records as a horizontal strip of chapter pages.
 * init builds what lasts as long as the panel, such as pages, dots, overlay and listeners, while
 * onEnter rebuilds what depends on progress and onExit takes the marker and drifting clouds down
 * again. Buttons carry their level or chapter in their tag, which initLevels and initSpecial write
 * and the select handlers read back. A drag shifts the strip directly, then moveToPage settles it
 * on a page. isScrolling, isOpening and isLoadingLocked decide which input is accepted.
 */
#include "gui/MissonPanel.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "gui/BattlePrePanel.h"
#include "gui/NodeTouches.h"
#include "gui/WidgetTable.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "progress/GuideManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

constexpr int GRAY_SHADER = 3;
constexpr float OPEN_HOLD = 0.12f, PAGE_MOVE = 0.5f;
constexpr int Z_CLOUD = 100;

// Strip coordinates for the cover of page index 1, which starts at x 950. initClouds shifts them
// by one page width per later page: the first entry lands at 1324 on page 1 and at 2274 on page 2.
const float kCloudCover[24][2] = {
    {1324, 57},  {1103, 70},  {1122, 166}, {1078, 298}, {1253, 458}, {1310, 212}, {1404, 45},  {1502, 143},
    {1427, 263}, {1425, 280}, {1288, 334}, {1437, 310}, {1347, 414}, {1679, 41},  {1775, 207}, {1695, 354},
    {1598, 408}, {1061, 435}, {987, 328},  {956, 161},  {943, 65},   {1173, 204}, {1592, 169}, {1350, 240}};

// Layout files count chapters from 1, page indexes from 0, so a caller holding an index adds 1.
std::string layoutName(int chapter) { return "Charpter" + std::to_string(chapter) + ".ExportJson"; }
// Story levels up to this value plus 1 are open, so without account data just level 1 is.
int progress() { return GameContext::globalInfo ? GameContext::globalInfo->levelProgress : 0; }
const LevelRecord* record(int id) { return GameContext::charInfo ? GameContext::charInfo->getLevelRecord(id) : nullptr; }
bool isEnd(int phase) { return GameContext::isTouchEventEnd(phase); }
// Type 0, which initLevels passes when the level has no description row, gives null and the button
// gets no flag.
const char* flagFrame(int levelType) {
    switch (levelType) {
        case 1: return asset::FRAME_BFLAG;
        case 2: return asset::FRAME_GFLAG;
        case 3: return asset::FRAME_REDFLAG;
        case 4: return asset::FRAME_YFLAG;
        case 5: return asset::FRAME_PFLAG;
        default: return nullptr;
    }
}
// Falls back to an empty sprite when the frame is missing, because the callers position and add
// the result without a null check.
eng::Sprite* sprite(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    return s ? s : eng::Sprite::create();
}
void setProgram(eng::ui::ImageView* image, eng::GLProgram* program) {
    if (auto* s = image ? dynamic_cast<eng::Sprite*>(image->getImageRenderer()) : nullptr) s->setGLProgram(program);
}
// The two moves cancel out, so the node returns to its starting height every cycle. Stopping it
// midway leaves it displaced, which is why setArrowAction puts the marker back on markerRest.
void bob(eng::Node* node, float height, float time) {
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(time, eng::Vec2(0, height)),
                                                                     eng::MoveBy::create(time, eng::Vec2(0, -height)))));
}

}  // namespace

MissonPanel::MissonPanel() {
    panelType = TYPE_LEVEL;
    // Loaded in the constructor so that the sheet's frames are cached before init and onEnter
    // create sprites by frame name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(SHEET);
}

MissonPanel::~MissonPanel() {
    // Both listeners go before the event is posted, so nothing it triggers can reach this
    // half-destroyed panel through them.
    loadingListener.reset();
    touchListener.reset();
    // Once the application is ending nothing is posted.
    if (!eng::Director::instance().isEnded()) event::post(event::CAST_DAILY_PANEL);
}

// Tells whether the chapter's special stage has already been revealed, not whether its stars
// suffice; the latter is specialOpen. A missing document, an index out of range or a value that is
// not a boolean reads as not revealed.
bool MissonPanel::isSpecialOpen(int index) {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_SPECIAL);
    const eng::json::JValue* list = doc ? eng::json::arrayMember(*doc, "Specials") : nullptr;
    if (!list || index < 0 || static_cast<rapidjson::SizeType>(index) >= list->Size()) return false;
    const eng::json::JValue& v = (*list)[static_cast<rapidjson::SizeType>(index)];
    return v.IsBool() && v.GetBool();
}

void MissonPanel::setSpecialOpen(int index) { DataCenter::instance().setSpecial(index); }

// Chapter index 1 covers levels 11 to 20. Grade 0 is the best and adds 3 stars, so grades 0, 0 and
// 2 add 3 + 3 + 1 = 7; levels without a record or with a negative grade add nothing.
int MissonPanel::chapterStars(int k) {
    int stars = 0;
    for (int id = 10 * k + 1; id <= 10 * k + 10; ++id)
        if (const LevelRecord* r = record(id); r && r->grade >= 0) stars += 3 - r->grade;
    return stars;
}

bool MissonPanel::isLevelOpen(int id) {
    // Progress 12 opens story levels up to 13. The saturated addition keeps a progress at the top
    // of the integer range from wrapping to a negative number and locking everything.
    if (id <= 99) return id <= addSaturated(progress(), 1);
    const LevelDescData* desc = ResourceManager::instance().getLevelDescData(id);
    if (!desc) {
        ENG_ERROR("data/levelDesc.json: row %d missing: the level shows locked", id);
        return false;
    }
    return progress() >= desc->levelArg3;
}

// Takes a page index from 0. The result is null when that page's layout failed to load, so callers
// check it before use.
eng::ui::Widget* MissonPanel::pageWidget(int page, const char* name) const {
    if (!pages[page]) return nullptr;
    const std::string file = layoutName(page + 1);
    return screenWidget(pages[page], file.c_str(), name);
}

bool MissonPanel::init() {
    strip = eng::Node::create();
    addChild(strip);
    entryPage = progress() / 10;
    pageIndex = std::min(entryPage, CHAPTERS - 1);
    for (int n = 1; n <= CHAPTERS; ++n) {
        eng::ui::Widget* page = vorc::getLayoutCfg(layoutName(n));
        // A layout that fails to load leaves its slot null. The other pages keep their places,
        // since the position comes from n and not from how many were added.
        if (!page) continue;
        page->setPosition((n - 1) * PAGE_WIDTH, 0);
        strip->addChild(page);
        pages[n - 1] = page;
    }
    const float firstWidth = pages[0] ? pages[0]->getContentSize().width : PAGE_WIDTH;
    // The strip position that centres the first page; page k is centred at pageOffsetX - 950 * k.
    // With a view 800 wide and a page 950 wide this is 400 - 475 = -75, and page 2 rests at -1975.
    pageOffsetX = VisibleRect::getVisibleRect().size.width * 0.5f - firstWidth * 0.5f;
    if (!BasePanel::init()) return false;
    darkOverlay = eng::LayerColor::create(eng::Color4B(0, 0, 0, 150));
    darkOverlay->setVisible(false);
    addChild(darkOverlay, 11);
    // Sits one step above the dark overlay, so the flying picture stays bright while the map
    // behind it is dimmed.
    flying = eng::Sprite::create();
    flying->setPosition(400, 250);
    flying->setVisible(false);
    addChild(flying, 12);
    eng::Sprite* right = sprite(asset::FRAME_RIGHT);
    right->setAnchorPoint(eng::Vec2(0, 0));
    addChild(right);
    // Kept from a fresh sprite so that initSpecial can give a picture its normal look again after
    // the gray shader.
    normalProgram = right->getGLProgram();
    eng::Sprite* left = sprite(asset::FRAME_LEFT);
    left->setAnchorPoint(eng::Vec2(1, 0));
    left->setPosition(VisibleRect::getVisibleRect().size.width, 0);
    addChild(left);
    // Needs pageIndex, set above, to choose the dot that starts visible.
    initPoints();
    // Nothing but the next onEnter clears this lock.
    loadingListener = ListenerHandle::listen(event::LOADING_EVENT, [this] { isLoadingLocked = true; });
    touchListener = forwardTouches(this, TouchClaim::Swallow,
                                   {.began = &MissonPanel::touchBegan, .moved = &MissonPanel::touchMove,
                                    .ended = &MissonPanel::touchEnd});
    return true;
}

void MissonPanel::onEnter() {
    BasePanel::onEnter();
    // Starts at a full period, so the first update sends out clouds at once instead of after 8
    // seconds.
    cloudTimer = CLOUD_PERIOD;
    isLoadingLocked = false;
    isOpening = false;
    entryPage = progress() / 10;
    // Progress 12 gives page 1, which holds levels 11 to 20. Progress 50 gives 5, one past the
    // last page, and is cut to 4.
    pageIndex = std::min(entryPage, CHAPTERS - 1);
    entryPage = pageIndex;
    // initLevels deletes the old marker with the other children of its group and makes a new one
    // only if some level matches the progress. Clearing the pointer first keeps it from dangling
    // otherwise.
    marker = nullptr;
    initLevels();
    initClouds();
    updatePoints();
    // Has to follow initLevels, which creates the marker.
    setArrowAction(true);
    updateMoney();
    for (int i = 0; i < CHAPTERS; ++i) initSpecial(i, false);
    strip->setPositionX(pageOffsetX - PAGE_WIDTH * pageIndex);
    scheduleUpdate();
}

void MissonPanel::onExit() {
    setArrowAction(false);
    for (int i = 0; i < CHAPTERS; ++i) initSpecial(i, true);
    for (eng::Sprite*& cloud : clouds) {
        if (!cloud) continue;
        // With the actions stopped, no pending forget call can null a slot that a later entry has
        // filled.
        cloud->stopAllActions();
        cloud->removeFromParent();
        cloud = nullptr;
    }
    unscheduleUpdate();
    BasePanel::onExit();
}

void MissonPanel::initLevels() {
    auto& rm = ResourceManager::instance();
    for (int k = 0; k < CHAPTERS; ++k) {
        eng::ui::Widget* center = pageWidget(k, "GrpCenter");
        // Stars and marker are rebuilt on every entry, never added to the last ones.
        if (center) center->removeAllChildren();
        for (int i = 0; i < BUTTONS; ++i) {
            const std::string name = "Grp_Misson" + std::to_string(i + 1);
            eng::ui::Widget* button = pageWidget(k, name.c_str());
            if (!button) continue;
            button->removeAllChildren();
            const bool extra = i >= 10;
            // In chapter index 1, button 4 is level 15, while buttons 10 to 12 are the extra
            // levels 201 to 203.
            const int id = extra ? 100 * (k + 1) + (i - 9) : 10 * k + i + 1;
            const LevelDescData* desc = rm.getLevelDescData(id);
            if (!desc) ENG_ERROR("data/levelDesc.json: row %d missing: the level shows locked", id);
            // For a level that has its row this matches isLevelOpen, which decides what a tap
            // does, so the two must change together.
            const bool open = desc && (extra ? progress() >= desc->levelArg3 : id <= addSaturated(progress(), 1));
            if (extra) button->setScale(0.8f);
            const char* frame = extra ? asset::FRAME_EXTRAFLAG : flagFrame(desc ? desc->levelType : 0);
            if (frame) {
                eng::Sprite* flag = sprite(frame);
                const eng::Size s = button->getContentSize();
                flag->setPosition(s.width * 0.5f, s.height * 0.5f);
                if (!open) flag->setGLProgram(rm.getShader(GRAY_SHADER));
                button->addChild(flag);
            }
            button->setTag(id);
            // An extra level disappears together with its arrow once it has a record, whatever the
            // grade, and gets no touch handler.
            if (extra && record(id)) {
                button->setVisible(false);
                if (auto* arrow = pageWidget(k, ("Img_arrow" + std::to_string(i - 9)).c_str())) arrow->setVisible(false);
                continue;
            }
            button->setTouchEnabled(true);
            button->addTouchEventListener([this](eng::Ref* s, int p) { selectMissonHandler(s, p); });
            // Extra levels show no stars and must not reach the marker test below: button 10 of
            // one page gives the same number as button 0 of the next, so progress 10 would match
            // twice.
            if (extra || !center) continue;
            const eng::Vec2 at = button->getPosition();
            const eng::Size size = button->getContentSize();
            if (const LevelRecord* r = record(id); r && r->grade >= 0) {
                const int stars = 3 - r->grade;
                // Three backs form a shallow arc, the middle one 5 higher and the outer ones
                // tilted by 10 degrees. Grade 1 gives two stars, so the third back stays empty.
                for (int s = 0; s < 3; ++s) {
                    const eng::Vec2 p(at.x + 4 + 20 * s, at.y + size.height - 5 + (s == 1 ? 5 : 0));
                    const float turn = s == 0 ? -10.f : s == 2 ? 10.f : 0.f;
                    eng::Sprite* back = sprite(asset::FRAME_LEVEL_STAR_BACK);
                    back->setPosition(p);
                    back->setRotation(turn);
                    center->addChild(back);
                    if (s < stars) {
                        eng::Sprite* star = sprite(asset::FRAME_LEVEL_STAR);
                        star->setPosition(p);
                        star->setRotation(turn);
                        center->addChild(star);
                    }
                }
            }
            // Progress 12 matches page 1, button 2, which is level 13. From progress 50 on no
            // button matches and the marker stays null.
            if (10 * k + i == progress()) {  // the next level to play
                marker = sprite(asset::FRAME_CHOOSE);
                marker->setPosition(at.x + size.width * 0.5f - 2, at.y + size.height + 5);
                markerRest = marker->getPosition();
                center->addChild(marker, 4);
            }
        }
    }
}

// Switching off also removes the marker, so a second call does nothing and switching on works
// again only after initLevels has made a new one.
void MissonPanel::setArrowAction(bool on) {
    if (!marker) return;
    if (on) {
        bob(marker, 10, 0.5f);
        return;
    }
    marker->stopAllActions();
    marker->setPosition(markerRest);
    marker->removeFromParent();
    marker = nullptr;
}

void MissonPanel::initSpecial(int k, bool leaving) {
    eng::ui::Widget* button = pageWidget(k, "Grip_Special");
    eng::ui::Widget* image = pageWidget(k, "Img_Spacial1");
    if (button) {
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](eng::Ref* s, int p) { selectSpecialHandler(s, p); });
    }
    if (!image) return;
    if (leaving) {
        image->stopAllActions();
        image->setPosition(specialRest);
        return;
    }
    specialRest = image->getPosition();
    // The offset keeps these tags apart from level ids; selectSpecialHandler takes it off again.
    if (button) button->setTag(10000 + k);
    const int stars = chapterStars(k);
    // Worked out afresh on each entry and cached, because the tap handler reads this flag and does
    // not count the stars again.
    specialOpen[k] = stars >= SPECIAL_STARS;
    if (auto* t = dynamic_cast<eng::ui::Text*>(pageWidget(k, "txtStar"))) {
        t->setString(std::to_string(stars) + "/30");
        t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    }
    auto* picture = dynamic_cast<eng::ui::ImageView*>(image);
    // Enough stars but no stored reveal means the stage has just been earned, so its picture flies
    // in once; later entries take the plain path below.
    if (specialOpen[k] && !isSpecialOpen(k)) {
        darkOverlay->setVisible(true);
        image->setVisible(false);
        setProgram(picture, normalProgram);
        flying->setSpriteFrame("spe" + std::to_string(k + 1) + ".png");
        flying->setVisible(true);
        flying->stopAllActions();
        const eng::Vec2 target = convertToNodeSpace(image->getParent()->convertToWorldSpace(image->getPosition()));
        eng::RefPtr<eng::ui::Widget> img(image);
        flying->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::MoveTo::create(1.f, target),
                                                eng::CallFunc::create([this, img, k] {
                                                    bob(img.get(), 10, 1.f);
                                                    // Stored only when the flight ends, so a reveal cut
                                                    // short plays again on the next entry.
                                                    setSpecialOpen(k);
                                                    darkOverlay->setVisible(false);
                                                    flying->setVisible(false);
                                                    img->setVisible(true);
                                                })));
        return;
    }
    bob(image, 10, 1.f);
    image->setVisible(true);
    // A locked stage is just grayed. Its button still takes touches, so that a tap can explain
    // what is missing.
    setProgram(picture, specialOpen[k] ? normalProgram : ResourceManager::instance().getShader(GRAY_SHADER));
}

void MissonPanel::initPoints() {
    for (int i = 0; i < CHAPTERS; ++i) {
        dots[i] = sprite(asset::FRAME_POINT);
        rings[i] = sprite(asset::FRAME_CIRCLE);
        // The rings stay visible for all chapters; only the dot of the current page is shown
        // inside them.
        for (eng::Sprite* s : {dots[i], rings[i]}) {
            s->setOpacity(100);
            s->setPosition(360 + 20.f * i, 20);
            addChild(s, 1);
        }
        dots[i]->setVisible(i == pageIndex);
    }
}

void MissonPanel::updatePoints() {
    for (int i = 0; i < CHAPTERS; ++i)
        if (dots[i]) dots[i]->setVisible(i == pageIndex);
}

void MissonPanel::initClouds() {
    // The old cover is removed first, since a second entry would otherwise stack new clouds on it
    // and progress may have opened a page.
    for (eng::Sprite* s : cloudCover) s->removeFromParent();
    cloudCover.clear();
    // Pages after the entry page are covered: with entry page 1 these are pages 2 to 4, 72 sprites
    // in all.
    for (int p = entryPage + 1; p < CHAPTERS; ++p) {
        for (int n = 0; n < 24; ++n) {
            eng::Sprite* cloud = sprite(asset::FRAME_CLOUD3);
            cloud->setPosition(PAGE_WIDTH * (p - 1) + kCloudCover[n][0], kCloudCover[n][1]);
            if (n == 23) {
                cloud->setScale(3);
                cloud->setOpacity(100);
            }
            strip->addChild(cloud, Z_CLOUD);
            cloudCover.push_back(cloud);
        }
    }
}

void MissonPanel::update(float dt) {
    cloudTimer += dt;
    if (cloudTimer < CLOUD_PERIOD) return;
    cloudTimer = 0;
    // The first cloud ends after 6 seconds and the second after 7, within the 8-second period, so
    // these slots are normally null already.
    for (eng::Sprite*& cloud : clouds) {
        if (cloud) cloud->removeFromParent();
        cloud = nullptr;
    }
    auto& random = eng::cosmeticRandom();
    // The right edge of the entry page, 1900 for page 1. The clouds drift left from there and stay
    // over that page even when the player swipes to another.
    const float x = PAGE_WIDTH * entryPage + PAGE_WIDTH;
    eng::Sprite* c1 = sprite(asset::FRAME_CLOUD1);
    c1->setPosition(x, 60.f + static_cast<float>(random() % 300));
    eng::Sprite* c2 = sprite(asset::FRAME_CLOUD2);
    c2->setPosition(x, 100.f + static_cast<float>(random() % 100));
    for (eng::Sprite* c : {c1, c2}) {
        c->setOpacity(0);
        strip->addChild(c, Z_CLOUD);
    }
    clouds[0] = c1;
    clouds[1] = c2;
    // The clouds are the map's own descendants: their actions end with them.
    auto forget = [this](int i) { return eng::CallFunc::create([this, i] { clouds[i] = nullptr; }); };
    c1->runAction(eng::MoveBy::create(6, eng::Vec2(-800, 0)));
    // The fade runs beside the move and lasts the same 6 seconds. forget comes before RemoveSelf,
    // so the slot is null by the time the sprite goes.
    c1->runAction(eng::Sequence::create(eng::FadeTo::create(1, 200), eng::DelayTime::create(4), eng::FadeTo::create(1, 0),
                                        forget(0), eng::RemoveSelf::create()));
    // Both sequences of this cloud need the same one-second delay, or its fade and its move drift
    // apart.
    c2->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::MoveBy::create(6, eng::Vec2(-600, 0))));
    c2->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::FadeTo::create(1, 200), eng::DelayTime::create(4),
                                        eng::FadeTo::create(1, 0), forget(1), eng::RemoveSelf::create()));
}

bool MissonPanel::touchBegan(eng::Touch* touch, eng::Event* event) {
    // Called even for a touch refused below: swallowing covers claimed touches only, so a refused
    // one could otherwise reach listeners underneath.
    event->stopPropagation();
    if (isScrolling || isLoadingLocked) return false;
    touchStartX = touch->getLocation().x;
    return true;
}

void MissonPanel::touchMove(eng::Touch* touch, eng::Event*) {
    const float d = touch->getLocation().x - touchStartX;
    float x = pageOffsetX - PAGE_WIDTH * pageIndex + d;
    // Keeps the strip between the rest positions of the last and first page. With an offset of -75
    // that is -3875 to -75, so dragging right on the first page moves nothing.
    x = std::max(pageOffsetX - PAGE_WIDTH * (CHAPTERS - 1), std::min(pageOffsetX, x));
    strip->setPositionX(x);
}

// Also used with the current page, to spring back after a short drag. New drags are refused until
// the move ends.
void MissonPanel::moveToPage(int page) {
    pageIndex = page;
    updatePoints();
    isScrolling = true;
    // The action holds this reference, so the panel stays alive until the callback has run or the
    // action is dropped.
    eng::RefPtr<MissonPanel> self(this);
    strip->stopAllActions();
    strip->runAction(eng::Sequence::create(
        eng::MoveTo::create(PAGE_MOVE, eng::Vec2(pageOffsetX - PAGE_WIDTH * page, strip->getPositionY())),
        eng::CallFunc::create([self] { self->isScrolling = false; })));
}

void MissonPanel::touchEnd(eng::Touch* touch, eng::Event*) {
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    const float d = touch->getLocation().x - touchStartX;
    // A drag to the right leads to the previous page. At 61 the page changes, at 60 it springs
    // back, and one drag never passes more than one page. On the outermost pages the clamp in
    // touchMove has already kept the strip in place, so there is nothing to undo.
    if (d > 0) {
        if (pageIndex == 0) return;
        moveToPage(d > SWIPE ? pageIndex - 1 : pageIndex);
    } else {
        if (pageIndex == CHAPTERS - 1) return;
        moveToPage(d < -SWIPE ? pageIndex + 1 : pageIndex);
    }
}

void MissonPanel::openPreBattle(int levelId) {
    eng::Node* parent = getParent();
    if (!parent) return;
    // Set before the panel is made, so a second tap during the hold cannot stack another one. If
    // the map leaves the scene before the timer ends, onEnter clears the flag.
    isOpening = true;
    if (BattlePrePanel* panel = BattlePrePanel::create(levelId, TYPE_LEVEL)) parent->addChild(panel, PRE_BATTLE_Z);
    // The map's own timer, so it never outlives the map.
    eng::RefPtr<MissonPanel> self(this);
    runAction(eng::Sequence::create(eng::DelayTime::create(OPEN_HOLD),
                                    eng::CallFunc::create([self] { self->isOpening = false; })));
}

void MissonPanel::selectMissonHandler(eng::Ref* sender, int phase) {
    if (!isEnd(phase) || isOpening || isLoadingLocked) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // Keeps the panel alive to the end of the handler, whatever the calls below remove.
    eng::RefPtr<MissonPanel> keep(this);
    const int id = button->getTag();
    // Locked levels stay tappable so that this prompt can appear; such a tap does not advance the
    // guide.
    if (!isLevelOpen(id)) {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(LANG_LOCKED),
                                            eng::Director::instance().getRunningScene(), false);
        return;
    }
    openPreBattle(id);
    GuideManager::instance().guideNext();
}

void MissonPanel::selectSpecialHandler(eng::Ref* sender, int phase) {
    if (!isEnd(phase) || isLoadingLocked || isOpening) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    eng::RefPtr<MissonPanel> keep(this);
    // Tag 10002 gives index 2 and opens level 1003. The range check guards specialOpen against a
    // tag that names no chapter.
    const int index = button->getTag() % 10000;
    if (index >= 0 && index < CHAPTERS && specialOpen[index]) {
        openPreBattle(1001 + index);
        return;
    }
    ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(LANG_SPECIAL_LOCKED),
                                        eng::Director::instance().getRunningScene(), false);
}

}  // namespace zel
