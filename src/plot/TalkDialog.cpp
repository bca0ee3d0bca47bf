/*
 * Builds the dialogue box once and replays it for every line of talk. A call to show hides the
 * arrow and the name, loads the text while it is transparent and slides the portrait in; the end
 * of the slide leads to introCharMoveEnd, which reveals the name, starts the typewriter and runs
 * the start callback. The text's own callback then leads to talkEnd, which shows the arrow. The
 * child pointers are set in init, so init must have succeeded before any other method is used.
 */
#include "plot/TalkDialog.h"

#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "plot/ScrollDailog.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

// A sprite of a sheet frame, or an empty sprite after an error line naming the frame.
eng::Sprite* frameSprite(const std::string& name) {
    if (eng::SpriteFrameCache::instance().getSpriteFrameByName(name))
        if (eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(name)) return s;
    ENG_ERROR("talk dialog: no sprite frame \"%s\"; drawn without it", name.c_str());
    return eng::Sprite::create();
}

}  // namespace

bool TalkDialog::init() {
    if (!eng::Node::init()) return false;
    background = frameSprite(asset::FRAME_BATTLE_WIN5);
    background->setScaleX(1.5f);
    background->setScaleY(0.8f);
    background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    background->setOpacity(220);
    portrait = eng::Sprite::create();
    FontConfig font = ResourceManager::instance().getFontConfig();
    font.fontSize = 18;
    font.outlineSize = 1;
    talkContent = ScrollDailog::createWithParam(font, 25.f);
    if (!talkContent) return false;
    talkContent->setPosition(-130.f, 20.f);
    nameLabel = eng::Label::createWithTTF(eng::TTFConfig(font.fontFilePath, font.fontSize, font.distanceFieldEnabled,
                                                         font.outlineSize),
                                          "");
    // Falls back to a plain label when the font gives none, because show uses the pointer without
    // a check.
    if (!nameLabel) nameLabel = eng::Label::create();
    nameLabel->setTextColor(eng::Color4B(255, 215, 76, 255));
    nameLabel->setPosition(-130.f, 50.f);
    nameLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    confirmArrow = frameSprite(asset::FRAME_TALK_CONFIRM);
    confirmArrow->setPosition(200.f, -20.f);
    // The two moves cancel out, so the arrow is back at its start after each second and does not
    // drift. The action also runs while the arrow is hidden.
    confirmArrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.5f, eng::Vec2(0.f, -10.f)), eng::MoveBy::create(0.5f, eng::Vec2(0.f, 10.f)))));
    confirmArrow->setVisible(false);
    addChild(background);
    addChild(portrait);
    addChild(talkContent);
    addChild(nameLabel);
    addChild(confirmArrow);
    return true;
}

void TalkDialog::show(int side, const std::string& content, const std::string& name, const std::string& pic,
                      int portraitScaleX, std::function<void()> start) {
    confirmArrow->setVisible(false);
    // Replaces the callback of a show whose slide has not ended; that earlier callback is then
    // never called.
    onStart = std::move(start);
    // A show within the slide of the last one starts its own slide, not on top of it.
    portrait->stopAllActions();
    bool shown = false;
    if (pic != "-1") {
        const std::string frame = "Talk/" + pic + ".png";
        if (eng::SpriteFrameCache::instance().getSpriteFrameByName(frame)) {
            portrait->setSpriteFrame(frame);
            shown = true;
        } else {
            ENG_ERROR("talk dialog: no portrait frame \"%s\"; the dialogue goes on without it", frame.c_str());
        }
    }
    portrait->setVisible(shown);
    // Without a picture the width is 0 and the slide covers no distance, but it still takes
    // SLIDE_TIME and ends in introCharMoveEnd, so the text starts either way.
    const float w = shown ? portrait->getContentSize().width : 0.f;
    const float W = VisibleRect::getVisibleRect().size.width;
    const float dir = side == TALK_DIALOG_LEFT ? 1.f : -1.f;
    // Starts just outside the screen edge and moves in by the portrait's own width. With W = 960,
    // w = 200 and the left side, a centred portrait goes from x = -580 to -380, where its outer
    // edge meets the screen edge at -480.
    portrait->setPosition(-dir * (W / 2.f + w / 2.f), 140.f);
    portrait->runAction(eng::Sequence::create(eng::MoveBy::create(SLIDE_TIME, eng::Vec2(dir * w, 0.f)),
                                              eng::CallFunc::create([this] { introCharMoveEnd(); })));
    // A fade left over from the last show would make the new text visible before its portrait has
    // arrived.
    talkContent->stopAllActions();
    talkContent->setOpacity(0);
    talkContent->resetDailog();
    // 51 bytes hold 17 characters of three bytes each in UTF-8, or 51 ASCII characters.
    talkContent->setContent(content, 51, 0.f);
    talkContent->setCallBackFunc([this] { talkEnd(); });
    portrait->setScaleX(static_cast<float>(portraitScaleX));
    nameLabel->setString(name);
    nameLabel->setVisible(false);
}

void TalkDialog::introCharMoveEnd() {
    nameLabel->setVisible(true);
    talkContent->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeTo::create(0.2f, 255)));
    talkContent->startDailog();
    if (onStart) {
        // Moved out and cleared before the call, so the callback can call show again without its
        // new onStart being wiped.
        const std::function<void()> cb = std::move(onStart);
        onStart = nullptr;
        cb();
    }
}

void TalkDialog::talkEnd() { confirmArrow->setVisible(true); }

// The text is started in introCharMoveEnd, so during the slide of a first show this is still
// false.
bool TalkDialog::isStarted() const { return talkContent->isRunning(); }

void TalkDialog::endDailog() { talkContent->endDailog(); }

}  // namespace zel
