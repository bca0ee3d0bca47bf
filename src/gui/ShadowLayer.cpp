/*
 * Runs one overlay from its dimming to its close. onEnter darkens the layer, or leaves it clear
 * for the title card and the guide step, and then shadowContentEnter builds what shadowType asks
 * for. The dialogue and result panels get shadowContentExit as their close callback, which posts a
 * flow event or removes the layer. prelogTexts, guideData and dailyCount are read when the content
 * is built, so they have to be set before the layer enters the scene. Points from VisibleRect are
 * in world space, so getPosition() is subtracted where they become positions of children.
 */
#include "gui/ShadowLayer.h"

#include "app/ActionCaster.h"
#include "app/EventUI.h"
#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "battle/BattleScene.h"
#include "engine/media/DrawNode.h"
#include "engine/media/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/ui/Button.h"
#include "gui/BattleResultPanel.h"
#include "gui/Button.h"
#include "gui/GameFont.h"
#include "gui/GuideTargets.h"
#include "plot/CutScenePanel.h"
#include "gui/panels/HeroPropPanel.h"
#include "gui/NodeTouches.h"
#include "plot/TalkDialog.h"
#include "resource/LevelTables.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

// Empty pieces are kept, because callers read the fields by position: "a||b" gives "a", an empty
// piece and "b". An empty input still gives one empty piece.
std::vector<std::string> splitBar(const std::string& s) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

eng::Label* fontLabel(const std::string& text, float size, int outline) {
    return eng::Label::createWithTTF(gameFontConfig(size, outline), text, eng::TextHAlignment::CENTER);
}

}  // namespace

ShadowLayer* ShadowLayer::create(int type) { return eng::createWith<ShadowLayer>(type); }

bool ShadowLayer::init(int type) {
    const eng::Rect visible = VisibleRect::getVisibleRect();
    if (!eng::LayerColor::init(eng::Color4B(0, 0, 0, DIM), visible.size.width, visible.size.height)) return false;
    shadowType = type;
    return true;
}

ShadowLayer::~ShadowLayer() = default;

int ShadowLayer::flowCodeFor(int type) {
    switch (type) {
        case SHADOW_PRELOG: return EventUI::FLOW_PRELOG_CLOSED;
        case SHADOW_DIALOG: return EventUI::FLOW_DIALOG_CLOSED;
        case SHADOW_FAILED: return EventUI::FLOW_FAILED_CLOSED;
        case SHADOW_SUCCESS: return EventUI::FLOW_SUCCESS_CLOSED;
        case SHADOW_GUIDE: return EventUI::FLOW_GUIDE_CLOSED;
        case SHADOW_TIMEOUT: return EventUI::FLOW_TIMEOUT_CLOSED;
        // The daily, pause, account and mask types end up here, so shadowContentExit removes the
        // layer itself for them.
        default: return -1;
    }
}

void ShadowLayer::onEnter() {
    eng::LayerColor::onEnter();
    // With cascading off, the layer's own opacity dims the background alone, and the content added
    // later is drawn at full strength.
    setCascadeOpacityEnabled(false);
    setOpacity(0);
    // These two skip the fade and keep the opacity of 0 set above. Their content is built inside
    // onEnter, so their data must be in place before the layer is added to its parent.
    if (shadowType == SHADOW_PRELOG || shadowType == SHADOW_GUIDE) {
        shadowContentEnter();
    } else {
        const uint8_t dim = shadowType == SHADOW_SUCCESS ? SUCCESS_DIM : DIM;
        runAction(eng::Sequence::create(eng::FadeTo::create(FADE_TIME, dim),
                                        eng::CallFunc::create([this] { shadowContentEnter(); })));
    }
    // Registered now and not when the content appears, so touches are already held back during the
    // 0.8 s fade.
    touchListener = forwardTouches(this, TouchClaim::Swallow,
                                   {.began = &ShadowLayer::onTouchBegan, .ended = &ShadowLayer::onTouchEnded});
}

void ShadowLayer::onExit() {
    touchListener.reset();
    eng::LayerColor::onExit();
}

// The rectangle's x and y give the hole's centre as an offset from the screen centre, with y
// raised by 30; they are not a corner. For x 100, y 50 and a size of 80 by 60, the centre lies at
// (100, 80) from the screen centre and the hole runs from (60, 50) to (140, 110).
eng::Rect ShadowLayer::guideHole() const {
    const eng::Vec2 c = VisibleRect::center() + eng::Vec2(guideRect.x, guideRect.y + 30.f);
    const float w = guideRect.width, h = guideRect.height;
    return eng::Rect(c.x - w * 0.5f, c.y - h * 0.5f, w, h);
}

bool ShadowLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<ShadowLayer> keep(this);  // a close may remove the overlay
    if (shadowType == SHADOW_GUIDE && guideData) {
        // A step without a hand (handType -1) asks for nothing but reading, so once its talk box
        // is no longer in the started state a tap anywhere closes it.
        if (guideData->handType == -1 && talkDialog && !talkDialog->isStarted()) {
            event->stopPropagation();
            shadowContentExit();
            return true;
        }
        if (guideHole().containsPoint(touch->getLocation())) {
            // The tap that does what the hand asks goes on to the widget under the hole.
            const bool passOn = guideData->handType != -1;
            if (!passOn) event->stopPropagation();
            shadowContentExit();
            // When the tap is passed on, it is neither stopped nor claimed, which lets it travel
            // to the listeners below. Otherwise it is claimed here and ends with this layer.
            return !passOn;
        }
        // A tap beside the hole does not close the step; it ends the talk that is still going on.
        if (talkDialog && talkDialog->isStarted()) talkDialog->endDailog();
    }
    // From here on the touch is stopped for whatever lies below, even where the method returns
    // false and does not claim it.
    event->stopPropagation();
    if (shadowType == SHADOW_DIALOG && cutScenePanel) {
        cutScenePanel->onSkipClick();
        return true;
    }
    return false;
}

// Call this before the layer is added to its parent: showPrelog runs inside onEnter and reads the
// texts there.
void ShadowLayer::paramSetPrelog(const std::string& title, const std::string& description) {
    prelogTexts = std::make_unique<std::pair<std::string, std::string>>(title, description);
}

void ShadowLayer::updateDailog(const CutSceneData* line) {
    // A line may arrive during the fade, before the panel exists. The panel is then built early,
    // first fed with dialogData and at once given the new line.
    if (!cutScenePanel) showDailog();
    if (cutScenePanel) cutScenePanel->updateCutSceneView(line);
}

void ShadowLayer::shadowContentEnter() {
    switch (shadowType) {
        case SHADOW_PRELOG: showPrelog(); break;
        case SHADOW_DIALOG: showDailog(); break;
        case SHADOW_FAILED: showResult(BattleResultPanel::RESULT_LOSE); break;
        case SHADOW_SUCCESS: showResult(BattleResultPanel::RESULT_SUCCESS); break;
        case SHADOW_GUIDE: showGuide(); break;
        case SHADOW_DAILY: showDaily(); break;
        case SHADOW_PAUSE: showPause(); break;
        case SHADOW_TIMEOUT: showResult(BattleResultPanel::RESULT_TIMEOUT); break;
        case SHADOW_ACCOUNT: showResult(BattleResultPanel::RESULT_ACCOUNT); break;
        // A layer without a type has nothing to show and goes away after its fade.
        case -1: removeFromParent(); break;
        default: break;
    }
}

void ShadowLayer::shadowContentExit() {
    if (shadowType == -1) return;
    const int flow = flowCodeFor(shadowType);
    if (flow >= 0) {
        postFlowEvent(flow);  // the overlay stays until the listener's reaction removes it
        return;
    }
    // Removal can drop the last reference while this method is still running, often called from a
    // child's callback, so the layer is held until the return.
    eng::RefPtr<ShadowLayer> keep(this);
    removeFromParent();
}

void ShadowLayer::fadeInPrelogText(const std::string& text, float size, int outline, float aboveCentre) {
    eng::Label* label = fontLabel(text, size, outline);
    if (!label) return;
    label->setCascadeOpacityEnabled(false);
    label->setOpacity(0);
    label->setTextColor(eng::Color4B(0, 0, 0, 255));
    label->enableOutline(eng::Color4B(255, 255, 255, 255), outline);
    // Cancels the layer's own offset, since the centre is a world point and the label is placed
    // relative to the layer.
    label->setPosition(VisibleRect::center() + eng::Vec2(0, aboveCentre) - getPosition());
    addChild(label);
    label->runAction(eng::FadeTo::create(1.5f, 255));
}

void ShadowLayer::showPrelog() {
    if (!prelogTexts) return;
    fadeInPrelogText(prelogTexts->first, 38, 2, 150);
    // The card's timing runs on the layer, so a text that cannot be drawn still closes it.
    const bool withDesc = !prelogTexts->second.empty();
    // With a description, the second text starts at 1.5 s and closes the card 3.5 s later, 5 s in
    // all. Without one, the card closes after 1.5 + 0.5 = 2 s.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(1.5f),
        withDesc ? static_cast<eng::FiniteTimeAction*>(eng::CallFunc::create([this] { showPrelogDesc(); }))
                 : eng::Sequence::create(eng::DelayTime::create(0.5f),
                                         eng::CallFunc::create([this] { shadowContentExit(); }))));
}

void ShadowLayer::showPrelogDesc() {
    // prelogTexts is known to be set here, because showPrelog schedules this step only after
    // checking it.
    fadeInPrelogText(prelogTexts->second, 26, 1, 90);
    runAction(eng::Sequence::create(eng::DelayTime::create(3.5f),
                                    eng::CallFunc::create([this] { shadowContentExit(); })));
}

void ShadowLayer::showDailog() {
    // updateDailog may have built the panel during the fade already; a second one on top would
    // leave the first without a pointer to it.
    if (cutScenePanel) return;
    cutScenePanel = CutScenePanel::create();
    if (!cutScenePanel) return;
    cutScenePanel->setCloseCallback([this] { shadowContentExit(); });
    cutScenePanel->setPosition(VisibleRect::center() - getPosition());
    addChild(cutScenePanel);
    cutScenePanel->updateCutSceneView(dialogData);
}

void ShadowLayer::showResult(int resultType) {
    // Entering the scene again runs the content step again, and this keeps it from stacking a
    // second result view.
    if (resultPanel) return;
    resultPanel = BattleResultPanel::create(resultType, [this] { shadowContentExit(); });
    if (resultPanel) addChild(resultPanel);
}

void ShadowLayer::showGuide() {
    if (!guideData) return;
    // Works on a copy, because the adjustments below must not reach the record that guideData
    // points at.
    guideRect = guideData->rect;
    // The crest step points at the crest in the bag of the open hero panel; the table's row
    // stays as it is.
    eng::Vec2 target;
    if (guide::widgetCentre(*guideData, target)) {
        // Centred on the widget the step points at, where it is drawn.
        const eng::Vec2 at = target - VisibleRect::center();
        guideRect.x = at.x;
        // Takes off the 30 that guideHole adds. A widget centre 200 above the screen centre is
        // stored as 170, and the hole comes out at 200 again.
        guideRect.y = at.y - 30.f;
    } else if (guideData->id == GUIDE_CREST_STEP) {
        if (HeroPropPanel* panel = GameContext::getHeroPropPanel()) {
            const eng::Vec2 at = panel->getGuideRectByItemId(GUIDE_CREST_ITEM) - VisibleRect::center();
            guideRect.x = at.x;
            // Taking off 40 where guideHole adds 30 leaves the hole's centre 10 below the point
            // the panel returned.
            guideRect.y = at.y - 40.f;
        }
    }
    // The hole is where a tap goes through; the overlay itself stays transparent.
    const eng::Rect hole = guideHole();
    const eng::Vec2 centre(hole.getMidX(), hole.getMidY());
    // Drawn as a tinted box to make the tap area visible; it has no part in the hit test, which
    // uses guideHole.
    if (option::visualbox) {
        auto* box = eng::DrawNode::create();
        const eng::Vec2 o = hole.origin - getPosition();
        const std::vector<eng::Vec2> quad = {o, o + eng::Vec2(hole.size.width, 0),
                                             o + eng::Vec2(hole.size.width, hole.size.height),
                                             o + eng::Vec2(0, hole.size.height)};
        box->drawPolygon(quad, eng::Color4F(1, 0.3f, 0.3f, 0.3f), 1, eng::Color4F(1, 0.3f, 0.3f, 1));
        addChild(box, 10);
    }
    // The hand is given the hole's centre in world points, with no layer offset taken off.
    if (guideData->handType != -1) ActionCaster::instance().castGuideHand(guideData->id, guideData->handType, centre);
    // An introPos of 0 means a step without a talk box; talkDialog then stays null, which
    // onTouchBegan checks for.
    if (guideData->introPos != 0) {
        talkDialog = TalkDialog::create();
        if (!talkDialog) return;
        // The content holds up to five fields between bars. The third picks the side, where any
        // value but "left" means right, and the fifth is a whole number that falls back to 1.
        const std::vector<std::string> parts = splitBar(guideData->content.str());
        // Short records are allowed: with three fields, the fourth and fifth read as empty, and no
        // index runs past the end.
        auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
        const std::string scale = part(4);
        talkDialog->show(part(2) == "left" ? TALK_DIALOG_LEFT : TALK_DIALOG_RIGHT, part(0), part(1), part(3),
                         scale.empty() ? 1 : std::atoi(scale.c_str()), nullptr);
        // At the bottom, unless the hand points at something the box would cover: then at the top.
        const bool covers = guideData->handType != -1 && hole.getMinY() < VisibleRect::bottom().y + TALK_REACH;
        const eng::Vec2 at = covers ? VisibleRect::top() - eng::Vec2(0, TALK_TOP_DROP)
                                    : VisibleRect::bottom() + eng::Vec2(0, TALK_LIFT);
        talkDialog->setPosition(at - getPosition());
        addChild(talkDialog, 11);
    }
}

void ShadowLayer::showPause() {
    auto& rm = ResourceManager::instance();
    // The continue button's frame is on the result screens' sheet.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(PAUSE_SHEET, PAUSE_SHEET_IMAGE);
    const eng::Vec2 origin = getPosition();
    if (eng::Label* title = fontLabel(rm.getLangData(69), 50, 1)) {
        title->setPosition(VisibleRect::center() + eng::Vec2(0, 40) - origin);
        addChild(title, 1);
    }
    auto* cont = eng::Node::create();
    cont->setPosition(VisibleRect::center() + eng::Vec2(110, -110) - origin);
    addChild(cont, 2);
    if (eng::Label* l = fontLabel(rm.getLangData(70), 44, 1)) {
        l->setAnchorPoint(eng::Vec2(0, 0.5f));
        cont->addChild(l);
    }
    // The continue button takes taps 120 further to its left, over its label.
    if (Button* b = Button::create(asset::FRAME_BATTLE_CONTINUE, Button::MODE_SWAP, -120.f, 0.f, 0.f, 0.f)) {
        b->setPositionX(110);
        // The callback captures nothing and goes through GameContext, so it does not depend on
        // this layer, which closing the pause view may remove.
        b->setTouchEndListener([](eng::Touch*, eng::Event*, Button::Key) {
            if (GameContext::battleScene) GameContext::battleScene->closePauseView();
        });
        cont->addChild(b);
    }
    auto* quit = eng::Node::create();
    quit->setPosition(VisibleRect::leftTop() + eng::Vec2(110, -40) - origin);
    addChild(quit, 2);
    if (eng::Label* l = fontLabel(rm.getLangData(71), 28, 1)) quit->addChild(l, 1);
    if (Button* b = Button::create(asset::FRAME_ARROW, Button::MODE_SWAP, 0.f, 0.f, 0.f, -20.f)) {
        b->setScaleX(1.5f);
        b->setPositionY(-10);
        b->setTouchEndListener([](eng::Touch*, eng::Event*, Button::Key) {
            // The pause view is closed before the scene is switched, while battleScene still
            // refers to the battle that opened it.
            if (GameContext::battleScene) GameContext::battleScene->closePauseView();
            GameContext::switchToMenuScene(-1);
        });
        quit->addChild(b);
    }
}

void ShadowLayer::showDaily() {
    // A count above 0 keeps the empty dark layer up. The default of -1 closes it as soon as the
    // fade is over, and as this type has no flow code the layer removes itself.
    if (dailyCount > 0) return;
    shadowContentExit();
}

}  // namespace zel
