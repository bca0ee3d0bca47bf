/*
 * Plays a unit's state and skill animations and turns what the skeleton reports into sprite events
 * for the unit. A skill is a list of actions: switchAnimation starts one, and the completion of
 * its last loop calls switchAnimation again until the list is used up. State and skill animations
 * share loopDone and loopCount, and isSkillAnim tells the listeners which of the two is running.
 * update() runs the base sprite first, then the tint, the after-images and the effects; an ended
 * effect is parked in a list of its own and removed at the end of the same update.
 */
#include "sprites/UnitSprite.h"

#include <cstdlib>

#include "app/ActionCaster.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/media/DrawNode.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/SpriteEvent.h"
#include "objects/Unit.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/SpriteEventTypes.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

// Uniform in [0, 1) from the cosmetic stream: sparks and floating texts never move game draws.
float cosmetic01() {
    return std::uniform_real_distribution<float>(0.f, 1.f)(eng::cosmeticRandom());
}

SpriteEvent madeEvent(int type, int intValue = 0) {
    SpriteEvent e;
    e.type = type;
    e.intValue = intValue;
    return e;
}

}  // namespace

UnitSprite* UnitSprite::createWithData(SkeletonDataPtr data, float scale, Unit* unit) {
    return eng::createWith(new UnitSprite(unit), [&](UnitSprite& s) { return s.init(std::move(data), scale); });
}

UnitSprite* UnitSprite::createWithName(const std::string& name, int skin, float scale, Unit* unit) {
    return eng::createWith(new UnitSprite(unit), [&](UnitSprite& s) { return s.init(name, skin, scale); });
}

UnitSprite::UnitSprite(Unit* u) : unit(u) {
    if (option::visualbox) {
        auto* anchor = eng::DrawNode::create();
        anchor->drawDot({0, 0}, 1, {1, 0, 0, 1});
        addChild(anchor, 0, "debug");
    }
}

// The effects' listeners capture this sprite, so they are cleared before the effects are let go;
// an effect still held elsewhere can't call back into a dead sprite. The shadow node stands beside
// the sprite, not under it, so it has to be taken off its parent here.
UnitSprite::~UnitSprite() {
    for (auto* list : {&effects, &hitEffects, &endedEffects}) {
        for (size_t i = 0; i < list->size(); ++i) {
            list->at(i)->setEndListener(nullptr);
            list->at(i)->removeFromParent();
        }
        list->clear();
    }
    if (shadowNode) {
        shadowNode->removeFromParent();
        shadowNode.reset();
    }
    unit = nullptr;
}

bool UnitSprite::init(const std::string& name, int skin, float s) {
    skeletonName = name;
    skinId = skin;
    prepareMainUnit(ResourceManager::instance().getSkeletonData(name, skin), s);
    // The skin's name is SKIN_NAME with the number appended, so skin 2 asks for SKIN_NAME followed
    // by "2".
    if (animation) animation->setSkin(SKIN_NAME + std::to_string(skin));
    selfUpdate();
    return true;
}

void UnitSprite::setupMainUnit() {
    BaseSprite::setupMainUnit();
    rootBone = findBone("root");
    if (rootBone && animation) {
        // Shifts the skeleton by the negated root translation: a root at (12, 5) gives (-12, -5).
        // tipPosition adds this offset back in.
        position = {-rootBone->x, -rootBone->y};
        animation->setPosition(position);
    }
    tipBone = findBone("htgr");
}

// Works once: later calls return at the first test, so the type given first stays. shadowSprite
// and ring are plain pointers that live as children of shadowNode, which the sprite holds by
// reference.
void UnitSprite::initShadow(int type) {
    if (shadowNode) return;
    shadowNode = eng::Node::create();
    const float unitScale = unit ? unit->scale * unit->shadowScale : 1.f;
    // A unit scale of 1.5 with a shadowScale of 1 gives the node a scale of 1.2.
    shadowNode->setScale(unitScale * 0.8f);
    shadowSprite = eng::Sprite::createWithSpriteFrameName(asset::FRAME_SHADOW);
    if (shadowSprite) shadowNode->addChild(shadowSprite);
    if (type == SHADOW_ONLY) return;
    ring = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_RING);
    if (!ring) return;
    ring->setScaleY(0.4f);
    ring->setAnimation(0, "ring", true, 1, true);
    // SHADOW_RING matches neither test and keeps the skeleton's own colours.
    if (type == SHADOW_RED_RING) ring->setColor({255, 0, 0});
    if (type == SHADOW_GREEN_RING) ring->setColor({0, 255, 0});
    shadowNode->addChild(ring);
}

// f becomes the x scale itself, so it should be 1 or -1: another value would change the sprite's
// width as well as its direction.
void UnitSprite::setFacing(int f) { setScaleX(static_cast<float>(f)); }

// A smaller depth gives a higher z order and so is drawn in front. Depth 120 gives the sprite 880
// and its shadow 879, which puts the shadow just behind its own sprite.
void UnitSprite::setDepth(float depth) {
    setLocalZOrder(1000 - static_cast<int>(depth));
    if (shadowNode) shadowNode->setLocalZOrder(1000 - static_cast<int>(depth + 1));
}

void UnitSprite::updateShadow(float x, float height, float depth) {
    if (!shadowNode) return;
    // The shadow shrinks as the unit rises: height 0 gives scale 1 and 200 gives 0.5. A height
    // above 400 counts as 300, so 500 gives 0.25 and the scale can't turn negative.
    const float h = height > 400 ? 300 : height;
    if (shadowSprite) shadowSprite->setScale((400 - h) / 400);
    // The y comes from the depth alone, so the shadow stays on the ground while the unit is in the
    // air.
    shadowNode->setPosition(x, depth * 0.5f);
}

// ---- animations -------------------------------------------------------------------------

void UnitSprite::playStateAnimation(const std::string& name, int loop) {
    // Clearing the flag abandons a running skill: switchAnimation then returns at once instead of
    // starting the next action.
    isSkillAnim = false;
    animName = name;
    loopDone = 0;
    loopCount = loop;
    currentAction = nullptr;
    // With loop at 0 or below, loopCount is not above 0 either, so the completion listener neither
    // counts nor freezes the pose and just sends COMPLETE each time.
    if (loop > 0) setAnimation(0, name, loop != 1, loop, false);
    else setAnimation(0, name, true, 1, true);
}

// Only the pointer is kept, so the skill must outlive its playback. A null skill leaves the
// present animation running.
void UnitSprite::playSkillAnimation(const SkillData* skill) {
    if (!skill) return;
    isSkillAnim = true;
    skillAnim = skill;
    skillId = skill->id;
    actionIndex = 0;
    switchAnimation();
}

// Takes one step through the skill. With two actions, the first call starts action 0, the second
// action 1, and the third sends COMPLETE.
void UnitSprite::switchAnimation() {
    if (!isSkillAnim || !skillAnim) return;
    currentAction = nullptr;
    if (actionIndex < skillAnim->actionCount) {
        const auto& action = skillAnim->actions[actionIndex];
        loopDone = 0;
        loopCount = action.loop;
        playAnimationStart(&action);
        // The event carries the index of the action just started, so it goes out before the
        // increment.
        sendToUnit(madeEvent(SpriteEventType::NEXT_ACTION, actionIndex));
        ++actionIndex;
    } else {
        sendToUnit(madeEvent(SpriteEventType::COMPLETE));
    }
}

void UnitSprite::playAnimationStart(const SkillAnimationData::AnimationData* action) {
    currentAction = action;
    setAnimation(1, action->act.str(), true, action->loop, false);
    playCurrAniEff();
}

void UnitSprite::playCurrAniEff() {
    // A state animation comes here between its loops and has no effects to play. With three loops,
    // COMPLETE is sent from here after the first and the second, and by eventCompleteListener
    // after the third.
    if (!isSkillAnim || !currentAction) {
        sendToUnit(madeEvent(SpriteEventType::COMPLETE));
        return;
    }
    // The effects start again with every loop of the action, as the completion listener calls this
    // method between loops. No more than four are played, whatever effectCount says.
    for (int i = 0; i < currentAction->effectCount && i < 4; ++i) {
        const auto& eff = currentAction->effects[i];
        auto data = ResourceManager::instance().getSkeletonData(eff.eff.str(), -1);
        if (data) playEffect(std::move(data), eff.ani.str(), eff.type == 1);
    }
}

void UnitSprite::eventStartListener(int /*track*/) {
    sendToUnit(madeEvent(SpriteEventType::START));
    // Undoes the 0 that eventCompleteListener sets to hold the last pose; without it the new
    // animation would stand still.
    setTimeScale(1);
}

void UnitSprite::eventEndListener(int /*track*/) {}

// With a loopCount of 2, the first completion resets the root motion, replays the effects and
// returns. The second frees the root, stops time and lets switchAnimation go on with the skill.
void UnitSprite::eventCompleteListener(int /*track*/, int /*runtimeLoops*/) {
    if (loopCount > 0) {
        ++loopDone;
        resetRootBone();
        if (loopDone < loopCount) {
            playCurrAniEff();
            return;
        }
        freeRootBone();
        // Has to come before switchAnimation, which sets loopCount for the next action; clearing
        // afterwards would wipe that count.
        loopDone = loopCount = 0;
        setTimeScale(0);  // the last pose holds until the next animation starts
        switchAnimation();
        // For a skill, switchAnimation has already sent NEXT_ACTION or COMPLETE, so the event
        // below is for state animations.
        if (isSkillAnim) return;
    }
    sendToUnit(madeEvent(SpriteEventType::COMPLETE));
}

void UnitSprite::eventCustomListener(int track, const eng::skel::SkeletonEvent& event) {
    ENG_LOG("%d event: %s, %d, %f, %s", track, event.name().c_str(), event.intValue, event.floatValue,
            event.stringValue.c_str());
    const int type = spriteEventType(event.name());
    // A skeleton event whose name makes no type is logged and then dropped.
    if (type < 0) return;
    SpriteEvent e;
    e.type = type;
    e.strValue = event.stringValue;
    e.intValue = event.intValue;
    e.floatValue = event.floatValue;
    // Only the start of an attack carries a box, looked up by the event's text; for other types
    // e.box stays as SpriteEvent made it.
    if (type == SpriteEventType::ATTACK_BEGIN) getCustomBoundingBox(event.stringValue, e.box, BOUNDING_BOX_ATTACK);
    sendToUnit(e);
}

void UnitSprite::sendToUnit(const SpriteEvent& e) {
    if (unit) unit->handleAnimationEvent(e);
}

// ---- root motion ------------------------------------------------------------------------

// The root goes back to its setup translation whenever it is locked or freed: a locked action
// ends on its last key, which sets the bone, and the unit has already moved by that much.
void UnitSprite::lockRootBone() {
    if (!rootBone) return;
    rootBone->x = rootBone->data().x;
    rootBone->y = rootBone->data().y;
    rootBone->lockMotion();
}

void UnitSprite::resetRootBone() {
    if (rootBone) rootBone->resetMotion();
}

void UnitSprite::freeRootBone() {
    if (!rootBone) return;
    // A root that was never locked keeps the pose its animation gave it.
    if (rootBone->motionLocked()) {
        rootBone->x = rootBone->data().x;
        rootBone->y = rootBone->data().y;
    }
    rootBone->freeMotion();
}

eng::Vec2 UnitSprite::getDeltaRootPos() const {
    return rootBone ? eng::Vec2(rootBone->deltaX(), rootBone->deltaY()) : eng::Vec2(0, 0);
}

void UnitSprite::getBodyBox(Rect2D& rect) const {
    getCustomBoundingBox(BOUNDING_BOX_BATTACK, rect, BOUNDING_BOX_BATTACK);
}

// ---- effects ----------------------------------------------------------------------------

void UnitSprite::effectStart(eng::skel::SkeletonAnimation* effect, const std::string& name, bool keep, int z) {
    if (!effect->hasAnimation(name)) return;  // nothing to play: it would never end
    (keep ? effects : hitEffects).pushBack(effect);
    // The runtime's end only marks the effect; update() moves it (never inside the runtime).
    effect->setEndListener([this, effect](int) { ended_.push_back(effect); });
    effect->setUpdateSelf(false);  // advanced by this sprite, in its own frame
    effect->setAnimation(0, name, false, 1, true);
    addChild(effect, z);
}

void UnitSprite::playEffect(SkeletonDataPtr data, const std::string& name, bool behind) {
    if (!data) return;
    auto* effect = eng::skel::SkeletonAnimation::createWithData(std::move(data));
    if (!effect) return;
    effect->setScale(scale);
    // The negative z draws the effect before children at z 0, the positive one after them.
    effectStart(effect, name, true, behind ? -1 : 1);
}

void UnitSprite::playEffect(const std::string& name, const std::string& animationName, bool behind) {
    playEffect(ResourceManager::instance().getSkeletonData(name, -1), animationName, behind);
}

void UnitSprite::playTrigEffect(const std::string& name, const std::string& animationName, float s, float rotation) {
    auto data = ResourceManager::instance().getSkeletonData(name, -1);
    if (!data) return;
    auto* effect = eng::skel::SkeletonAnimation::createWithData(std::move(data));
    if (!effect) return;
    effect->setScale(s * scale);
    effect->setRotation(rotation);
    const float r1 = cosmetic01();
    const float r2 = cosmetic01();
    const eng::Vec2 tip = tipPosition();
    // Scatters the sparks around the tip, by -5 to 5 across and -3 to 3 in height, so that
    // repeated hits don't cover each other. Draws of 0.5 and 0.5 land exactly on the tip.
    effect->setPosition(tip.x + r1 * 10 - 5, tip.y + r2 * 6 - 3);
    // Not kept: the spark goes to hitEffects, which clearEffect leaves alone even when all is
    // true, so it plays to its end.
    effectStart(effect, animationName, false, 1);
}

void UnitSprite::playHit(const std::string& name, float s, float rotation) { playTrigEffect(name, HIT_ANIM_NAME, s, rotation); }

void UnitSprite::clearEffect(bool all) {
    auto drop = [](eng::RefVector<eng::skel::SkeletonAnimation>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            // Without its listener a removed effect can't be marked in ended_ any more, where its
            // plain pointer might outlive it.
            list[i]->setEndListener(nullptr);
            list[i]->removeFromParent();
        }
        list.clear();
    };
    drop(endedEffects);
    if (!all) return;
    // A kept effect may have ended this frame: forget its mark with it.
    for (size_t i = 0; i < effects.size(); ++i) std::erase(ended_, effects[i]);
    drop(effects);
}

void UnitSprite::updateEffects(float dt) {
    for (auto* list : {&effects, &hitEffects}) {
        // Copy: an effect may end (and be marked) while the list is walked.
        std::vector<eng::skel::SkeletonAnimation*> running(list->size());
        for (size_t i = 0; i < list->size(); ++i) running[i] = list->at(i);
        for (auto* e : running) e->update(dt);
    }
    for (auto* e : ended_) {
        for (auto* list : {&effects, &hitEffects}) {
            // An effect marked twice is moved once: at the second mark it is in neither list.
            if (list->contains(e)) {
                // Added to the new list before it leaves the old one, so that a list holds a
                // reference throughout.
                endedEffects.pushBack(e);
                list->eraseObject(e);
                break;
            }
        }
    }
    ended_.clear();
}

void UnitSprite::enableAfterImage(bool on) {
    afterImageOn = on;
    afterImageTimer = 0;
    // Distance is measured from here, so a unit that stands still after the switch leaves no
    // image.
    afterImageX = getPositionX();
    afterImageY = getPositionY();
}

// Draws the skeleton into a texture the size of the visible area and leaves it in the world as a
// tinted sprite, which fades out over 1 s and removes itself.
void UnitSprite::triggerAfterImage() {
    if (!animation || !getParent()) return;
    const eng::Rect visible = VisibleRect::getVisibleRect();
    auto* rt = eng::RenderTexture::create(static_cast<int>(visible.size.width), static_cast<int>(visible.size.height));
    if (!rt) return;
    eng::Node* world = getParent();
    rt->beginWithClear(0, 0, 0, 0);
    // Drawn where it stands on screen: the sprite's place in the world layer plus the layer's.
    const eng::Vec2 saved = animation->getPosition();
    animation->setPosition(getPosition() + world->getPosition() + saved);
    rt->visit(animation);
    // The shift was for this one drawing; tipPosition and the normal drawing need the old place
    // back.
    animation->setPosition(saved);
    rt->end();
    auto* image = eng::Sprite::createWithTexture(rt->getTexture());
    if (!image) return;
    // A render texture holds its picture upside down, so the sprite is flipped to stand upright.
    image->setFlippedY(true);
    image->setColor({60, 180, 220});
    image->setOpacity(200);
    // Taking off the layer's position cancels its scroll: with the middle at x 480 and the layer
    // at -200, the image gets 680 in the layer, which is 480 on screen.
    image->setPosition(visible.getMidX() - world->getPositionX(), visible.getMidY() - world->getPositionY());
    image->runAction(eng::Sequence::create(eng::FadeTo::create(1.0f, 0), eng::RemoveSelf::create()));
    // One step lower than the sprite, so the trail stays behind it.
    world->addChild(image, getLocalZOrder() - 1);
}

void UnitSprite::startIronBodyTint(float seconds) {
    ironTintTotal = ironTintLeft = seconds;
    if (animation) animation->setColor({255, 255, 0});
}

// ---- floating texts ---------------------------------------------------------------------

eng::Vec2 UnitSprite::tipPosition() const {
    if (!tipBone || !animation) return {0, 0};
    // The bone's place is in unscaled skeleton space, so it is scaled before the skeleton's own
    // offset is added.
    return animation->getPosition() + eng::Vec2(tipBone->worldX, tipBone->worldY) * scale;
}

void UnitSprite::playDamageNumber(int value, bool critical) {
    const float r1 = cosmetic01();
    const float r2 = cosmetic01();
    // Starts up to 20 to either side of the tip and 15 to 40 above it. The conversion is needed
    // because the text goes on the HUD, which doesn't share the sprite's space.
    const eng::Vec2 pos = convertToWorldSpace(tipPosition() + eng::Vec2(r1 * 40 - 20, r2 * 25 + 15));
    const bool isHero = unit && unit->type == 3;
    // The direction is opposite to the unit's facing, and -1 when there is no unit.
    const int dir = unit ? -unit->facingSign() : -1;
    eng::Node* hud = unit && unit->scene ? unit->scene->getBattleUI() : nullptr;
    ActionCaster::instance().castDamage(value, hud, critical, isHero, pos, dir);
}

void UnitSprite::playPicTips(int kind) {
    const float r1 = cosmetic01();
    const float r2 = cosmetic01();
    // Each kind starts 15 higher than the one before: kind 2 begins 30 to 55 above the tip.
    const eng::Vec2 pos = convertToWorldSpace(tipPosition() + eng::Vec2(r1 * 40 - 20, r2 * 25 + kind * 15));
    eng::Node* hud = unit && unit->scene ? unit->scene->getBattleUI() : nullptr;
    ActionCaster::instance().castPic(hud, kind, pos, 100);
}

void UnitSprite::playBuffTips(int textId, int value) {
    const eng::Vec2 pos = convertToWorldSpace(tipPosition() + eng::Vec2(-20, 25));
    std::string text = ResourceManager::instance().getLangData(textId);
    // The value replaces the mark in the text: "Attack |0|" with 5 becomes "Attack 5".
    strreplace(text, "|0|", std::to_string(value));
    eng::Node* hud = unit && unit->scene ? unit->scene->getBattleUI() : nullptr;
    ActionCaster::instance().castLang(text, hud, pos, 100);
}

// ---- frame ------------------------------------------------------------------------------

void UnitSprite::update(float dt) {
    // An event handled during the update may kill the unit and release this sprite; the extra
    // reference keeps the members valid until the method returns.
    eng::RefPtr<UnitSprite> keep(this);
    BaseSprite::update(dt);
    if (ironTintLeft > 0) {
        ironTintLeft -= dt;
        const float left = std::max(0.f, ironTintLeft);
        // Blue rises from 0 to 255 as time runs out, turning yellow back into white. With a total
        // of 2 s and 1.5 s left it is 63. The total can't be 0 here, as the time left started from
        // the same value.
        const auto blue = static_cast<uint8_t>((1 - left / ironTintTotal) * 255);
        if (animation) animation->setColor({255, 255, blue});
    }
    if (afterImageOn) {
        afterImageTimer += dt;
        // Needs both the time and the distance. The timer goes on growing while the unit is slow
        // or still, so the next move that is long enough leaves an image at once.
        if (afterImageTimer >= 0.1f &&
            (std::abs(getPositionX() - afterImageX) > 30 || std::abs(getPositionY() - afterImageY) > 8)) {
            afterImageTimer = 0;
            afterImageX = getPositionX();
            afterImageY = getPositionY();
            triggerAfterImage();
        }
    }
    updateEffects(dt);
    // Runs right after updateEffects, so effects that ended in this frame are gone before it is
    // over.
    clearEffect(false);
}

}  // namespace zel
