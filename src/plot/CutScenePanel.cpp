/*
 * Draws the dialogue of a cut scene and takes each entry through stages counted in sidesPending
 * and viewStage. updateCutSceneView() slides out a replaced speaker, and each side adds one to
 * sidesPending once it is settled. At two, update() places both sides, and each adds one to
 * viewStage, taking it from -3 to -1. The next update() starts the line and sets stage 0, where
 * taps count. Closing the line sets stage 1, and update() goes back to -3 and calls the line-end
 * callback.
 */
#include "plot/CutScenePanel.h"

#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "gui/Button.h"
#include "plot/ScrollDailog.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

const eng::Color3B LIT(255, 255, 255);
const eng::Color3B DIMMED(128, 128, 128);

// The known speakers and the language texts of their names.
constexpr std::pair<const char*, int> SPEAKERS[] = {{"hero", 53},  {"girl", 54},  {"heroine", 55}, {"boss3", 56},
                                                    {"boss1", 57}, {"boss2", 58}, {"boss4", 59}};

}  // namespace

std::string getCharName(const std::string& key) {
    for (const auto& [name, id] : SPEAKERS)
        if (key == name) return ResourceManager::instance().getLangData(id);
    return ResourceManager::instance().getLangData(0);
}

bool isSpeakerKey(const std::string& key) {
    for (const auto& [name, id] : SPEAKERS)
        if (key == name) return true;
    return false;
}

CutScenePanel::~CutScenePanel() = default;

bool CutScenePanel::init() {
    if (!eng::Node::init()) return false;
    FontConfig font = ResourceManager::instance().getFontConfig();
    const eng::TTFConfig ttf(font.fontFilePath, 28, font.distanceFieldEnabled, 1);
    auto* holder = eng::Node::create();
    holder->setPosition(-290.f, 205.f);
    addChild(holder, 2);
    if (eng::Label* skipText = eng::Label::createWithTTF(ttf, ResourceManager::instance().getLangData(68))) {
        // Beside the arrow, not over it: the text starts 8 points right of the arrow's edge.
        const eng::SpriteFrame* arrow = eng::SpriteFrameCache::instance().getSpriteFrameByName("Battle/arrow.png");
        // Anchored at its left middle, so x is where the text begins: an arrow 60 wide gives 60 *
        // 0.5 + 8 = 38, a missing arrow frame gives 8.
        skipText->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        skipText->setPosition((arrow ? arrow->getOriginalSize().width * 0.5f : 0.f) + 8.f, -10.f);
        skipText->setTextColor(eng::Color4B(255, 255, 255, 255));
        skipText->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        holder->addChild(skipText, 1);
    }
    if (Button* skip = Button::create(asset::FRAME_ARROW, 0, 0, 0, 0, -20, true)) {
        skip->setScaleX(1.f);
        skip->setPositionY(-10.f);
        // The level flow's skip does nothing: the arrow only marks where to tap.
        skip->setTouchEndListener([](eng::Touch*, eng::Event*, int) {});
        holder->addChild(skip, 0);
    }
    font.fontSize = 22;
    font.outlineSize = 1;
    talkContent = ScrollDailog::createWithParam(font, 30.f);
    // The panel can't do without this child, as update() and onSkipClick() use it unchecked. A
    // missing skip text, arrow or forward sprite is just left out.
    if (!talkContent) return false;
    talkContent->setPosition(-190.f, -100.f);
    addChild(talkContent, 3);
    if (eng::SpriteFrameCache::instance().getSpriteFrameByName(asset::FRAME_FORWARD)) {
        eng::Sprite* forward = eng::Sprite::createWithSpriteFrameName(asset::FRAME_FORWARD);
        forward->setPosition(145.f, -205.f);
        addChild(forward, 5);
    } else {
        ENG_ERROR("cut-scene panel: no sprite frame \"Battle/forward.png\"; drawn without it");
    }
    fetchContentLabel();
    scheduleUpdate();
    return true;
}

void CutScenePanel::fetchContentLabel() {
    if (nameLabel) nameLabel->removeFromParent();
    nameLabel.reset(eng::Label::createWithTTF(eng::TTFConfig("fonts/Zorv.ttf", 26, true, 1), "",
                                              eng::TextHAlignment::CENTER, 500.f));
    // Falls back to a plain label, as the lines below and updateCutSceneView() use nameLabel
    // unchecked.
    if (!nameLabel) nameLabel.reset(eng::Label::create());
    nameLabel->setAnchorPoint(eng::Vec2(0.f, 0.f));
    nameLabel->setTextColor(eng::Color4B(255, 255, 255, 255));
    nameLabel->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    // With y counted from the middle of the screen, this is 160 above the bottom edge: a visible
    // height of 640 gives 160 - 320 = -160.
    nameLabel->setPosition(-190.f, 160.f - VisibleRect::getVisibleRect().size.height / 2.f);
    addChild(nameLabel.get(), 1);
}

void CutScenePanel::updateCutSceneView(const CutSceneData* entry) {
    if (!entry) return;  // an overlay made before its first entry
    fetchContentLabel();
    linesText = entry->lines.str();
    const std::string speaker = entry->charName.str();
    nameLabel->setString(getCharName(speaker));
    leftChanged = rightChanged = false;
    // For a first entry with position 0, the left side has no portrait to slide out and adds one
    // at once, the right side's tint adds the other, and the next update() goes on. A replaced
    // portrait adds its one only after its slide.
    sidesPending = 0;  // each side adds one once settled
    // Counts the side even when it has no sprite; otherwise an entry with one portrait would never
    // reach two.
    auto tint = [&](eng::Sprite* s, const eng::Color3B& c) {
        if (s) s->setColor(c);
        ++sidesPending;
    };
    if (entry->position == 0) {
        if (speaker != leftSpeaker) {
            leftChanged = true;
            leftSpeaker = speaker;
            slidePortraitOut(false);
        } else {
            tint(leftPortrait, LIT);
        }
        tint(rightPortrait, DIMMED);
    } else {
        tint(leftPortrait, DIMMED);
        if (speaker != rightSpeaker) {
            rightChanged = true;
            rightSpeaker = speaker;
            slidePortraitOut(true);
        } else {
            tint(rightPortrait, LIT);
        }
    }
}

void CutScenePanel::slidePortraitOut(bool right) {
    eng::Sprite*& portrait = right ? rightPortrait : leftPortrait;
    if (!portrait) {
        ++sidesPending;
        return;
    }
    eng::Sprite* old = portrait;
    // Cleared at once, so that the new portrait can take the slot and nothing tints the one that
    // is leaving.
    portrait = nullptr;
    const float out = right ? 1.f : -1.f;  // the side's direction off the screen
    const eng::Vec2 away(out * old->getContentSize().width, 0.f);
    old->stopAllActions();
    old->runAction(eng::Sequence::create(eng::MoveBy::create(SLIDE_TIME, away), eng::RemoveSelf::create(),
                                         eng::CallFunc::create([this] { ++sidesPending; })));
}

eng::Sprite* CutScenePanel::makePortrait(const std::string& speaker, bool flipped) {
    const std::string frame = "Char/" + speaker + ".png";
    if (!eng::SpriteFrameCache::instance().getSpriteFrameByName(frame)) {
        ENG_ERROR("cut-scene panel: no portrait frame \"%s\"; the entry goes on without it", frame.c_str());
        return nullptr;
    }
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    if (!s) return nullptr;
    s->setFlippedX(flipped);
    s->setColor(LIT);
    addChild(s, 2);
    return s;
}

void CutScenePanel::placePortrait(bool right, bool changed) {
    const eng::Size vis = VisibleRect::getVisibleRect().size;
    const std::string& speaker = right ? rightSpeaker : leftSpeaker;
    eng::Sprite*& portrait = right ? rightPortrait : leftPortrait;
    const float out = right ? 1.f : -1.f;  // the side's direction off the screen
    // Nobody has spoken on this side yet. Each path through this method must add one to viewStage
    // exactly once, or the line never starts.
    if (speaker.empty()) {
        ++viewStage;
        return;
    }
    if (changed) {
        portrait = makePortrait(speaker, right);
        if (!portrait) {
            ++viewStage;
            return;
        }
        const eng::Size s = portrait->getContentSize();
        // Starts just off the screen and slides in by its own width. On the right, with a visible
        // width of 960 and a portrait 200 wide, x starts at 480 + 100 = 580 and ends at 380, the
        // same place the unchanged branch below works out as 480 - 100.
        portrait->setPosition(out * (vis.width / 2.f + s.width / 2.f), -vis.height / 2.f + s.height / 2.f);
        portrait->runAction(eng::Sequence::create(eng::MoveBy::create(SLIDE_TIME, eng::Vec2(-out * s.width, 0.f)),
                                                  eng::CallFunc::create([this] { ++viewStage; })));
    } else {
        if (portrait) {
            const eng::Size s = portrait->getContentSize();
            portrait->setPosition(out * (vis.width / 2.f - s.width / 2.f), -vis.height / 2.f + s.height / 2.f);
        }
        ++viewStage;
    }
}

void CutScenePanel::delayUpdate() {
    placePortrait(false, leftChanged);
    placePortrait(true, rightChanged);
}

void CutScenePanel::update(float) {
    if (viewStage == -1) {
        talkContent->setContent(linesText, BYTES_PER_LINE, 0.f);
        talkContent->startDailog();
        viewStage = 0;
    }
    // Comes after the test for stage -1, so the line starts one update later even when both sides
    // are placed at once.
    if (sidesPending > 1) {  // both sides settled
        sidesPending = -1;
        delayUpdate();
    }
    if (viewStage >= 1) {
        // Reset before the callback, which may hand in the next entry: its two sides count up from
        // -3 again. It also keeps the callback to one call per closed line.
        viewStage = -3;
        if (lineEndCallback) {
            eng::RefPtr<CutScenePanel> hold(this);  // the callback may close the overlay
            const std::function<void()> cb = lineEndCallback;
            cb();
        }
    }
}

void CutScenePanel::onSkipClick() {
    // Taps are ignored while portraits slide and after the line is closed. In stage 0 the first
    // tap completes a running line and the next one closes it.
    if (viewStage != 0) return;
    if (talkContent->isRunning()) {
        talkContent->endDailog();
    } else {
        viewStage = 1;
        talkContent->resetDailog();
        linesText.clear();
    }
}

}  // namespace zel
