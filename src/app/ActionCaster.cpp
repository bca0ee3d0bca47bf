/*
 * Puts short-lived nodes on screen: a cast builds a label, sprite or skeleton, adds it to a given
 * parent, the running scene or the battle HUD, and in most cases runs a sequence ending in
 * RemoveSelf. The combo counter and the guide hands have no such sequence and stay until hidden,
 * freed or reset. init has to run first, since the battle numbers use the actions and textures it
 * stores. Queued tips pass through updatePromptTips into castPrompt, and prompts share their lists
 * with achievement banners.
 */
#include "app/ActionCaster.h"

#include <algorithm>

#include "app/Consts.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "battle/GameScene.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/Animation.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gui/GameFont.h"
#include "gui/ShadowLayer.h"
#include "gui/SingleFlash.h"
#include "info/GlobalInfo.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

eng::Node* runningScene() { return eng::Director::instance().getRunningScene(); }

// A missing sheet is logged and skipped; callers go on and rely on the null check of the sprite
// they create next.
void loadSheet(const std::string& name) {
    const std::string path = eng::FileUtils::instance().fullPathFor(name + ".plist");
    if (path.empty()) {
        ENG_ERROR("sprite sheet \"%s.plist\" not found", name.c_str());
        return;
    }
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(name + ".plist");
}

}  // namespace

ActionCaster& ActionCaster::instance() {
    // Lives for the whole process (reachable until exit, so nodes are never released late).
    static ActionCaster* caster = new ActionCaster();
    return *caster;
}

// The clear calls run while the lists still hold their references, so the nodes can leave the
// screen before they are let go. Afterwards the action and texture tables are empty, and
// castDamage shows nothing until init runs again.
void ActionCaster::reset() {
    clearPrompt();
    clearFrameAnimation();
    for (auto& [id, hand] : guideHands) hand->removeFromParent();
    guideHands.clear();
    freedHandIds.clear();
    banners.clear();
    for (auto* n : {static_cast<eng::Node*>(comboSprite.get()), static_cast<eng::Node*>(comboNumber.get())})
        if (n) n->removeFromParent();
    comboSprite.reset();
    comboNumber.reset();
    delayNodes.clear();
    textures.clear();
    actions.clear();
    tipTimer = 0;
    if (scheduled) eng::Director::instance().getScheduler()->unscheduleUpdate(this);
    scheduled = false;
}

void ActionCaster::init() {
    const float height = eng::Director::instance().getVisibleSize().height;
    // The stored actions are prototypes that fetchAction clones. The rise is a quarter of the
    // visible height, so 640 gives 160 units, and it is fixed here until init runs again.
    actions[ACTION_DAMAGE_MOVE] = eng::EaseExponentialInOut::create(eng::MoveBy::create(1.2f, eng::Vec2(0, height / 4)));
    // The fade takes the same 1.2 seconds as the move and then removes the node; a node cast with
    // the move alone would stay on its parent.
    actions[ACTION_DAMAGE_FADE] =
        eng::Sequence::create(eng::EaseExponentialInOut::create(eng::FadeOut::create(1.2f)), eng::RemoveSelf::create());
    // The reverse undoes the growth, so the combo number goes from 0.7 to 0.84 and back within 0.1
    // seconds.
    auto* pulse = eng::ScaleBy::create(0.05f, 1.2f);
    actions[ACTION_COMBO_SCALE] = eng::Sequence::create(pulse, pulse->reverse());

    auto& cache = eng::TextureCache::instance();
    const char* const files[] = {"Number/damage.png", "Number/combo.png", "Number/comNum.png", "Number/critical.png"};
    // The id is also the index into files, so the order of the names has to match the TEXTURE_
    // constants. An image that fails to load gets no entry, and the casts that need it draw
    // nothing.
    for (int id = TEXTURE_DAMAGE; id <= TEXTURE_CRITICAL; ++id) {
        if (eng::Texture* t = cache.addImage(files[id])) textures[id] = t;
    }
    tipTimer = 0;
    // Deferred nodes go every frame, whichever scene runs; after the frame's other updates.
    auto* scheduler = eng::Director::instance().getScheduler();
    if (scheduled) scheduler->unscheduleUpdate(this);
    scheduler->scheduleUpdate(this, 1 << 20, false, [this](float) { performDelay(); });
    scheduled = true;
}

// ---- Casting ---------------------------------------------------------------------------------

void ActionCaster::cast(eng::Node* node, eng::Node* parent, int actionId, const eng::Vec2* pos, int z) {
    // A second call for the same node only adds another action, because the node already has a
    // parent; castDamage, castLang and castPic use this to run the move and the fade side by side.
    // An id with no stored action leaves the node standing still.
    if (!node) return;
    if (pos) node->setPosition(*pos);
    if (!node->getParent() && parent) parent->addChild(node, z);
    if (actionId != -1)
        if (eng::Action* a = fetchAction(actionId)) node->runAction(a);
}

// An action holds the progress of the one node it runs on, so each node gets its own clone and the
// stored action is never run.
eng::Action* ActionCaster::fetchAction(int id) const {
    auto it = actions.find(id);
    return it == actions.end() ? nullptr : it->second->clone();
}

eng::Texture* ActionCaster::fetchTexture(int id) const {
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second.get();
}

eng::Label* ActionCaster::makeGoldLabel(const std::string& text, float size) const {
    eng::Label* label = eng::Label::createWithTTF(gameFontConfig(size, 1), text, eng::TextHAlignment::CENTER);
    if (label) label->setTextColor(Consts::TUHAO_GOLD);
    return label;
}

// ---- Prompts ---------------------------------------------------------------------------------

void ActionCaster::castPrompt(const std::string& text, eng::Node* parent, bool withBack) {
    eng::Label* label = makeGoldLabel(text, withBack ? 24.f : 26.f);
    if (!label) return;
    const eng::Vec2 at = VisibleRect::center() + eng::Vec2(0, 50);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    // Listed before the parent check, so promptTexts also reports a prompt that has no parent to
    // show it on.
    promptLabels.emplace_back(label);
    if (!parent) return;
    parent->addChild(label, 100001);
    // Builds new actions at each call, because the label and its backing each need their own. Both
    // wait 0.7 seconds; the fade ends at 1.7 and the move at 1.9, when RemoveSelf takes away a
    // node that is already invisible.
    auto floatAway = [] {
        return eng::Spawn::create(
            eng::Sequence::create(eng::DelayTime::create(0.7f), eng::MoveBy::create(1.2f, eng::Vec2(0, 50)),
                                  eng::RemoveSelf::create()),
            eng::Sequence::create(eng::DelayTime::create(0.7f), eng::FadeTo::create(1.f, 0)));
    };
    label->runAction(floatAway());
    if (!withBack) return;
    loadSheet("Lotto");
    eng::Sprite* back = eng::Sprite::createWithSpriteFrameName(asset::FRAME_TIP_BACK);
    if (!back) return;
    const eng::Size size = label->getContentSize();
    back->setPosition(at);
    back->setOpacity(180);
    // Stretches the backing to the text, with 80 by 15 as the size for scale 1: a label of 160 by
    // 30 gives 2 and 2.
    back->setScale(size.width / 80.f, size.height / 15.f);
    back->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    parent->addChild(back, 1000);
    back->runAction(floatAway());
    promptBacks.emplace_back(back);
}

void ActionCaster::updatePromptTips(float dt) {
    // A small tolerance so that steps summing to the interval count as reaching it.
    constexpr float kSlack = 1e-4f;
    // The timer stops at the interval, so waiting time is not saved up: after a long idle spell
    // one tip shows at once and the next still waits 0.8 seconds.
    if (tipTimer + kSlack < TIP_INTERVAL) tipTimer += dt;
    if (tipTimer + kSlack < TIP_INTERVAL) return;
    tipTimer = TIP_INTERVAL;
    if (tipQueue.empty()) return;
    const std::string text = tipQueue.front();
    tipQueue.pop_front();
    castPrompt(text, runningScene(), true);
    tipTimer = 0;
}

// Achievement banners sit in the same two lists, so they leave the screen here too. Tips still
// waiting are dropped, and the next one waits the full interval.
void ActionCaster::clearPrompt() {
    tipTimer = 0;
    for (auto& l : promptLabels) l->removeFromParent();
    for (auto& b : promptBacks) b->removeFromParent();
    promptLabels.clear();
    promptBacks.clear();
    tipQueue.clear();
    banners.clear();
}

std::vector<std::string> ActionCaster::promptTexts() const {
    std::vector<std::string> out;
    for (const auto& l : promptLabels) out.push_back(l->getString());
    return out;
}

// Maps the code to a language text id; a code outside 0 to 8 falls to id 0 and still casts a
// prompt.
void ActionCaster::castErrorPrompt(int code, int /*amount*/) {
    int textId = 0;
    switch (code) {
        case 0: return;
        case 1: textId = 193; break;
        case 2:
            textId = 188;
            // The gift panel is skipped only when globalInfo exists with isStrengthen set; the
            // prompt follows either way.
            if (!GameContext::globalInfo || !GameContext::globalInfo->isStrengthen) GameContext::castGiftPanel(3);
            break;
        case 3: textId = 189; break;
        case 4: textId = 243; break;
        case 5: textId = 191; break;
        case 6: textId = 192; break;
        case 7: textId = 200; break;
        case 8: textId = 215; break;
        default: textId = 0; break;
    }
    castPrompt(ResourceManager::instance().getLangData(textId), runningScene(), false);
}

// ---- Battle numbers --------------------------------------------------------------------------

void ActionCaster::castDamage(int value, eng::Node* parent, bool isCritical, bool isHero, const eng::Vec2& pos,
                              int /*dir*/) {
    // Only critical hits show a number.
    if (!isCritical || !parent) return;
    eng::Texture* digits = fetchTexture(TEXTURE_DAMAGE);
    eng::Texture* critical = fetchTexture(TEXTURE_CRITICAL);
    if (!digits || !critical) return;
    eng::Label* number = eng::Label::createWithCharMap(digits, 25, 36, '0');
    if (!number) return;
    number->enableShadow(eng::Color4B::BLACK, eng::Size(2, -2));
    number->setString(std::to_string(value));
    number->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Vec2 at = pos + eng::Vec2(0, 100);
    number->setPosition(at);
    if (isHero) {
        number->setColor(eng::Color3B(244, 148, 42));
        number->setScale(0.6f);
    }
    eng::Sprite* mark = eng::Sprite::createWithTexture(critical);
    if (!mark) return;
    // Half of each unscaled content height separates the two centres, with the mark below: heights
    // of 36 and 20 put it 28 lower.
    const eng::Vec2 markAt = at - eng::Vec2(0, number->getContentSize().height / 2 + mark->getContentSize().height / 2);
    cast(number, parent, ACTION_DAMAGE_MOVE, nullptr, 100);
    cast(number, parent, ACTION_DAMAGE_FADE, nullptr, 100);
    cast(mark, parent, ACTION_DAMAGE_MOVE, &markAt, 100);
    cast(mark, parent, ACTION_DAMAGE_FADE, nullptr, 100);
}

// Hiding detaches the two nodes but keeps the references, so the next count reuses them; finding
// no parent, it places and adds them again.
void ActionCaster::castCombo(int count, bool hide) {
    if (hide) {
        if (comboSprite) comboSprite->removeFromParent();
        if (comboNumber) comboNumber->removeFromParent();
        return;
    }
    eng::Node* hud = GameContext::gameScene ? GameContext::gameScene->getBattleUI() : nullptr;
    if (!hud) return;  // outside a battle
    if (!comboNumber) {
        eng::Texture* digits = fetchTexture(TEXTURE_COMBONUM);
        eng::Texture* picture = fetchTexture(TEXTURE_COMBO);
        if (!digits || !picture) return;
        comboNumber = eng::LabelAtlas::create("0", digits, 51, 65, '0');
        comboSprite = eng::Sprite::createWithTexture(picture);
        // Both or neither: later code tests comboNumber alone and then uses comboSprite unchecked,
        // so half a pair must not remain.
        if (!comboNumber || !comboSprite) {
            comboNumber.reset();
            comboSprite.reset();
            return;
        }
        comboNumber->setAnchorPoint(eng::Vec2(1.f, 0.5f));
    }
    // A count that arrives during a pulse finds the nodes enlarged, and ScaleBy starts from the
    // current scale, so without this reset quick hits would make the counter grow.
    comboSprite->setScale(1.f);
    comboNumber->setScale(0.7f);
    comboNumber->setString(std::to_string(count));
    if (!comboNumber->getParent()) {
        // The number's parent stands for both nodes, so the sprite is detached separately before
        // addChild, which expects a node without a parent.
        if (comboSprite->getParent()) comboSprite->removeFromParent();
        comboSprite->setPosition(VisibleRect::leftTop() + eng::Vec2(125, -135));
        comboNumber->setPosition(VisibleRect::leftTop() + eng::Vec2(105, -130));
        hud->addChild(comboSprite.get(), 100);
        hud->addChild(comboNumber.get(), 100);
    }
    for (eng::Node* n : {static_cast<eng::Node*>(comboSprite.get()), static_cast<eng::Node*>(comboNumber.get())}) {
        n->stopAllActions();
        if (eng::Action* a = fetchAction(ACTION_COMBO_SCALE)) n->runAction(a);
    }
}

void ActionCaster::castLang(const std::string& text, eng::Node* parent, const eng::Vec2& pos, int z) {
    eng::Label* label = makeGoldLabel(text, 26.f);
    if (!label || !parent) return;
    cast(label, parent, ACTION_DAMAGE_MOVE, &pos, z);
    cast(label, parent, ACTION_DAMAGE_FADE, nullptr, z);
}

void ActionCaster::castPic(eng::Node* parent, int kind, const eng::Vec2& pos, int z) {
    eng::Sprite* pic = eng::Sprite::createWithSpriteFrameName(kind == 2 ? asset::FRAME_UNSTOPPED : asset::FRAME_SHIELD);
    if (!pic || !parent) return;
    cast(pic, parent, ACTION_DAMAGE_MOVE, &pos, z);
    cast(pic, parent, ACTION_DAMAGE_FADE, nullptr, z);
}

// ---- Power gain and achievement banner -------------------------------------------------------

void ActionCaster::powerAddAct(int oldPower, int newPower) {
    // An old power of 0 shows nothing, nor does an equal or lower new power, so d is at least 1
    // from here on.
    if (oldPower == 0 || oldPower >= newPower) return;
    eng::Node* scene = runningScene();
    if (!scene) return;
    const int d = newPower - oldPower;
    const float shift = d < 1000 ? -10.f : -40.f;
    const eng::Size visible = eng::Director::instance().getVisibleSize();

    eng::Node* box = eng::Node::create();
    box->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    box->setPosition(eng::Vec2(visible.width / 2, visible.height / 2));
    box->setName("powerAdd");
    scene->addChild(box, 100);
    if (eng::Sprite* plus = eng::Sprite::create("Number/powerPlus.png")) {
        plus->setPosition(eng::Vec2(shift, -40));
        box->addChild(plus);
    }
    eng::Node* digits = eng::Node::create();
    digits->setPosition(eng::Vec2(0, -40));
    digits->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    box->addChild(digits, 100);
    // Counts the digits of d, up to four: 250 gives 1 + 1 + 1 + 0 = 3, placed at x 50, 70 and 90,
    // while 12000 still rolls four.
    const int count = 1 + (d > 9) + (d > 99) + (d > 999);
    for (int i = 0; i < count; ++i) {
        eng::skel::SkeletonAnimation* roll = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_POWER_ROLL);
        if (!roll) break;
        roll->setAnimation(0, "number", false);
        roll->setAnchorPoint(eng::Vec2(0, 0));
        roll->setPosition(eng::Vec2(shift + 60 + 20 * i, 0));
        digits->addChild(roll);
    }
    // At 0.6 seconds the real number replaces the rolling digits. The captured pointers depend on
    // box and its child digits still being there, so the removal below, at 1.1 seconds, has to
    // stay later than this step.
    box->runAction(eng::Sequence::create(eng::DelayTime::create(0.6f), eng::CallFunc::create([box, digits, d] {
        digits->removeFromParent();
        if (eng::Label* n = eng::Label::createWithCharMap("Number/powerNum.png", 20, 26, '0')) {
            n->setString(std::to_string(d));
            n->setAnchorPoint(eng::Vec2(0, 0.5f));
            n->setPosition(eng::Vec2(40, -40));
            box->addChild(n);
        }
    })));
    box->runAction(eng::Sequence::create(eng::DelayTime::create(1.1f), eng::RemoveSelf::create()));
}

std::string ActionCaster::achievementText(const std::string& text, int value, int type) {
    std::string out = text;
    if (type == 1) {
        // A chapter has ten levels and value counts from 1: 10 gives chapter 1, level 10, and 11
        // gives chapter 2, level 1. Subtracting 1 first keeps the tenth level in its own chapter.
        strreplace(out, "{0}", std::to_string((value - 1) / 10 + 1));
        strreplace(out, "{1}", std::to_string((value - 1) % 10 + 1));
    } else if (type == 5 || type == 10) {
        // The name is read from the language table at an offset: value 1 takes id 143.
        strreplace(out, "{0}", ResourceManager::instance().getLangData(value + 142));
    } else {
        strreplace(out, "{0}", std::to_string(value));
    }
    return out;
}

// Labels come first, then backings and banners. The pointers are borrowed from the lists, so do
// not keep them across clearPrompt.
std::vector<eng::Node*> ActionCaster::promptNodes() const {
    std::vector<eng::Node*> out;
    for (const auto& l : promptLabels) out.push_back(l.get());
    for (const auto& b : promptBacks) out.push_back(b.get());
    return out;
}

void ActionCaster::achComAct(const std::string& text, int value, int type) {
    banners.push_back({text, value, type});
    eng::Node* scene = runningScene();
    if (!scene) return;
    eng::Sprite* banner = eng::Sprite::createWithSpriteFrameName(asset::FRAME_ACHIEVEMENT_TIP);
    if (!banner) return;
    eng::Label* label =
        eng::Label::createWithTTF(gameFontConfig(11.f, 0), achievementText(text, value, type), eng::TextHAlignment::CENTER);
    if (!label) return;
    // The medal stands in the banner's left end; the text takes the rest, wrapped to it.
    const eng::Size plate = banner->getContentSize();
    constexpr float PAD = 5.f;
    float textLeft = PAD;
    if (eng::Sprite* medal = eng::Sprite::createWithSpriteFrameName(asset::FRAME_ACHIEVEMENT_ICON)) {
        const eng::Size m = medal->getContentSize();
        medal->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        medal->setPosition(eng::Vec2(PAD, plate.height / 2));
        banner->addChild(medal);
        // A medal 30 wide on a plate 200 wide gives textLeft 40, textWidth 200 - 40 - 5 = 155 and
        // a text centre at 117.5.
        textLeft = PAD + m.width + PAD;
    }
    const float textWidth = std::max(1.f, plate.width - textLeft - PAD);
    label->setDimensions(textWidth, 0.f);
    label->setTextColor(eng::Color4B(63, 38, 28, 255));
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(eng::Vec2(textLeft + textWidth / 2, plate.height / 2));
    banner->addChild(label);
    const float midX = eng::Director::instance().getDesignResolutionSize().width / 2;
    banner->setPosition(eng::Vec2(midX, -170));
    banner->setScale(0.f);
    scene->addChild(banner, 10000);
    promptLabels.emplace_back(label);
    promptBacks.emplace_back(banner);
    eng::Label* text_ = label;
    // The banner comes in for 0.5 seconds and stands for 1.5. The callback then starts two fades
    // that the sequence does not wait for, so the last delay gives them their second before
    // RemoveSelf.
    banner->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.5f, 1.f), eng::MoveTo::create(0.5f, eng::Vec2(midX, ACHIEVEMENT_TOAST_Y))),
        eng::DelayTime::create(1.5f), eng::CallFunc::create([banner, text_] {
            banner->runAction(eng::FadeOut::create(1.f));
            text_->runAction(eng::FadeOut::create(1.f));
        }),
        eng::DelayTime::create(1.f), eng::RemoveSelf::create()));
}

// ---- Frame animations ------------------------------------------------------------------------

eng::Node* ActionCaster::castItemLevelupFeedback(const std::string& spriteName, float scale) {
    eng::Node* scene = runningScene();
    if (!scene) return nullptr;
    SingleFlash* flash = SingleFlash::createWithSpriteName(spriteName, scale);
    if (!flash) return nullptr;
    flash->setPosition(VisibleRect::center());
    scene->addChild(flash, 1000);
    return flash;
}

// The name is both the sheet to load and the prefix of its frames: frameCount 3 plays name0.png,
// name1.png and name2.png once. Without the first frame or a parent, null comes back.
eng::Sprite* ActionCaster::castFrameAnimation(const std::string& name, eng::Node* parent, int frameCount, float delay,
                                              const eng::Vec2& pos, int z, bool keep) {
    loadSheet(name);
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name + "0.png");
    if (!sprite || !parent) return nullptr;
    eng::Animation* animation = eng::Animation::create();
    animation->setDelayPerUnit(delay);
    for (int i = 0; i < frameCount; ++i) animation->addSpriteFrameWithName(name + std::to_string(i) + ".png");
    sprite->setPosition(pos);
    parent->addChild(sprite, z);
    sprite->runAction(eng::Sequence::create(eng::Animate::create(animation), eng::RemoveSelf::create()));
    // The kept reference lets clearFrameAnimation stop the sprite early; otherwise the caller
    // should not hold the returned pointer past the end of the animation.
    if (keep) frameAnimations.emplace_back(sprite);
    return sprite;
}

void ActionCaster::clearFrameAnimation() {
    for (auto& s : frameAnimations) {
        s->stopAllActions();
        s->removeFromParent();
    }
    frameAnimations.clear();
}

// ---- Guide hands -----------------------------------------------------------------------------

void ActionCaster::castGuideHand(int guideId, int kind, const eng::Vec2& pos) {
    const GuideData* row = ResourceManager::instance().getGuideData(guideId);
    if (!row) return;
    eng::Node* host = row->scene == 1 ? runningScene() : static_cast<eng::Node*>(GameContext::modalOverlay_.get());
    if (!host) host = runningScene();
    if (!host) return;
    eng::skel::SkeletonAnimation* hand = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_GUIDE_HAND);
    if (!hand) return;

    // A recast replaces the earlier hand, which leaves the screen too; the id is no longer
    // waiting to be cleared, so the new hand survives the next clearGuideHands.
    if (auto it = guideHands.find(guideId); it != guideHands.end()) {
        it->second->stopAllActions();
        it->second->removeFromParent();
    }
    std::erase(freedHandIds, guideId);
    guideHands[guideId] = hand;

    hand->setPosition(pos + VisibleRect::getLayerOrigin());
    host->addChild(hand, 10000);
    hand->setAnimation(0, kind == 0 ? "click" : "drag", true);
    // The hand is already animating on its host but stays hidden until Show runs after 0.2
    // seconds.
    hand->setVisible(false);
    hand->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::Show::create()));
}

// Takes the hand off the screen but leaves it in guideHands, so getGuideHand goes on returning it
// until clearGuideHands erases the noted ids. Freeing an id twice notes it once.
void ActionCaster::freeGuideHand(int guideId) {
    auto it = guideHands.find(guideId);
    if (it == guideHands.end()) return;
    it->second->stopAllActions();
    it->second->removeFromParent();
    if (std::find(freedHandIds.begin(), freedHandIds.end(), guideId) == freedHandIds.end())
        freedHandIds.push_back(guideId);
}

void ActionCaster::clearGuideHands() {
    for (int id : freedHandIds) guideHands.erase(id);
    freedHandIds.clear();
}

// Reaches freed hands too, as they stay in the map, but without a parent those do not show.
void ActionCaster::visibleGuideHands(bool visible) {
    for (auto& [id, hand] : guideHands) hand->setVisible(visible);
}

eng::skel::SkeletonAnimation* ActionCaster::getGuideHand(int guideId) const {
    auto it = guideHands.find(guideId);
    return it == guideHands.end() ? nullptr : it->second.get();
}

// ---- Deferred release ------------------------------------------------------------------------

void ActionCaster::pushDelayNode(eng::Node* node) {
    // The list takes its own reference, so a node removed from its parent in the middle of its own
    // callback lives on until performDelay.
    if (node) delayNodes.emplace_back(node);
}

// The references go when due leaves scope, and a node that nothing else holds is destroyed at that
// point.
void ActionCaster::performDelay() {
    // Swapped out first: a release may run code that pushes again (kept for the next frame).
    std::vector<eng::RefPtr<eng::Node>> due;
    due.swap(delayNodes);
}

}  // namespace zel
