/*
 * Simulates a dropped item from burst to pickup. PickupObjFactory::make builds and initialises a
 * drop; update then runs it by pickState: updateDrop flies and bounces it until it lands and the
 * hero is credited, autoPickup steers it to the hero, and pickup plays the sound and hands it to
 * destroy. Because the credit falls on landing, the later flight adds no items. Positions are x
 * along the map, height y and depth z, which refreshDisplay turns into sprite places.
 */
#include "objects/PickupObj.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "battle/Map.h"
#include "engine/media/Sprite.h"
#include "items/Item.h"
#include "objects/BattleRandom.h"
#include "objects/Initialized.h"
#include "objects/Player.h"
#include "progress/AchievementManager.h"
#include "resource/TuningGlobals.h"
#include "resource/CodeAssets.h"
#include "app/SoundNames.h"

namespace zel {

namespace {
unsigned g_pickupSerial = 0;
constexpr float SIDE_MARGIN = 40.f;

void dropSprite(eng::RefPtr<eng::Sprite>& s) {
    if (!s) return;
    s->removeFromParent();
    s.reset();
}
}  // namespace

PickupObj::PickupObj(int item, int n, unsigned serial) : Object(TYPE_PICKUP, serial), itemId(item), count(n) {}

PickupObj::~PickupObj() {
    dropSprite(icon);
    dropSprite(shadow);
}

bool PickupObj::init(int item, int n, float x, float y, float z) {
    itemId = item;
    count = n;
    if (n < 1) return false;
    icon = Item::getIcon(item == GOLD ? goldIconId(n) : item);
    if (icon) {
        // Anchor and scale come first because the bounding box read below depends on both.
        icon->setAnchorPoint({0.5f, 0.f});
        if (item != 2200 && item != 2210) icon->setScale(0.8f);
        const eng::Rect r = icon->getBoundingBox();
        box = {r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY()};
    }
    shadow = eng::Sprite::createWithSpriteFrameName(asset::FRAME_SHADOW);
    if (shadow) shadow->setScale(0.5f);
    pickState = DROPPING;
    setPos({x, std::fabs(std::trunc(y)), z});
    vy = 600.f + static_cast<float>(battleRandom(300));
    vx = 250.f + static_cast<float>(battleRandom(250));
    if (battleRandom(100) > 50) vx = -vx;
    vz = 50.f + static_cast<float>(battleRandom(50));
    if (battleRandom(100) > 50) vz = -vz;
    return true;
}

// Overlap is tested in x and height only, so depth does not matter; boxes that merely touch do not
// count.
bool PickupObj::canPickup(const Rect2D& other) const {
    const Rect2D b{box.minX + pos.x, box.minY + pos.y, box.maxX + pos.x, box.maxY + pos.y};
    return b.minX < other.maxX && b.minY < other.maxY && b.maxX > other.minX && b.maxY > other.minY;
}

void PickupObj::update(float dt) {
    switch (pickState) {
        case DROPPING: updateDrop(dt); break;
        case LANDED: autoPickup(); break;
        case PICKED: return;
        case REMOVED:
            pos.y += vy * dt;
            if (icon) icon->setOpacity(static_cast<uint8_t>(std::max(0.f, (1.f - pos.y / 50.f) * 255.f)));
            break;
        default: break;
    }
    refreshDisplay();
}

void PickupObj::updateDrop(float dt) {
    const float g = physics::env::gravity;
    pos.x += vx * dt;
    pos.z += vz * dt;
    const float minVx = physics::env::minAirXVelocity;
    // Air friction slows the sideways speed down to minAirXVelocity but no further and keeps its
    // direction; depth speed is not slowed.
    if (std::fabs(vx) > minVx) {
        const float slowed = std::max(minVx, std::fabs(vx) - physics::env::frictionAir * dt);
        vx = vx < 0.f ? -slowed : slowed;
    }
    if (scene) {
        const float width = scene->getCurrentMapSize().width > 0.f ? scene->getCurrentMapSize().width
                            : scene->map ? scene->map->actRect.origin.x + scene->map->actRect.size.width
                                         : 0.f;
        // With a width of 1000 the drop stays between 40 and 960; a width of 60 gives lo 40 and hi
        // 20, so it is held at 30.
        const float lo = SIDE_MARGIN, hi = width - SIDE_MARGIN;
        // A map narrower than the two margins holds the drop at its middle.
        if (lo > hi) {
            pos.x = width * 0.5f;
            vx = 0.f;
        } else if (pos.x < lo || pos.x > hi) {
            pos.x = std::clamp(pos.x, lo, hi);
            vx = 0.f;
        }
    }
    const float vy2 = vy - 1.5f * g * dt;
    const float h = pos.y + vy2 * dt;
    if (h >= 0.f) {
        vy = vy2;
        pos.y = h;
        return;
    }
    // A fall faster than 200 bounces at half its speed, cut to a whole number: -501 goes back up
    // at 250. A slower one ends the flight.
    if (vy2 < -200.f) {
        vy = static_cast<float>(static_cast<int>(std::fabs(vy2)) / 2);
        pos.y = 0.001f;
        return;
    }
    vy = 10.f;
    vx = vz = 0.f;
    pos.y = 0.f;
    pickState = LANDED;
    // Credited once, on landing, whatever happens to the flight.
    if (!credited && scene) {
        if (Player* hero = scene->heroUnit()) {
            credited = true;
            hero->addItem(itemId, count);
        }
    }
}

void PickupObj::autoPickup() {
    Player* hero = scene ? scene->heroUnit() : nullptr;
    if (!hero) return;
    if (canPickup(hero->getBodyBox())) {
        pickup(hero);
        return;
    }
    const Vec3 to{hero->pos.x, 50.f, hero->pos.z};
    // Each frame covers the remaining distance divided by the frames left, so the steps are even
    // towards a hero who stands still and still reach one who moves: 300 away with 30 frames left
    // gives 10, then 290 / 29 gives 10 again.
    if (flyFrames >= 1) {
        const float n = static_cast<float>(flyFrames);
        pos.x += (to.x - pos.x) / n;
        pos.y += (to.y - pos.y) / n;
        pos.z += (to.z - pos.z) / n;
        --flyFrames;
    } else {
        pos = to;
    }
}

void PickupObj::pickup(Unit*) {
    pickState = PICKED;
    Audio::playEffect(sound::PICKUP, false, 1.f, 0.f, 1.f);
    AchievementManager::instance().onPickItem();
    if (icon) {
        icon->setScale(0.6f);
        icon->setVisible(false);
    }
    destroy();
}

void PickupObj::destroy() {
    // A drop already taken out of the scene is left alone, so a repeated call has no effect.
    if (removedFromScene) return;
    pickState = REMOVED;
    if (scene) scene->removePickupObj(this);
}

void PickupObj::refreshDisplay() {
    if (icon) {
        icon->setPosition(static_cast<float>(getViewX()), static_cast<float>(getViewY()));
        icon->setLocalZOrder(1000 - static_cast<int>(pos.z));
    }
    if (shadow) {
        // The shadow shrinks with height: scale 0.5 on the ground, 0.25 at 200. Above 400 the
        // height counts as 300, giving 0.125, so the scale never turns negative.
        const float h = pos.y > 400.f ? 300.f : pos.y;
        shadow->setPosition(pos.x, pos.z * 0.5f + 7.f);
        shadow->setScale((400.f - h) / 400.f * 0.5f);
    }
}

void PickupObj::onEnterScene(const Vec3& position) {
    setPos(position);
    if (eng::Node* view = GameContext::getBattleView()) {
        if (shadow && !shadow->getParent()) view->addChild(shadow.get());
        if (icon && !icon->getParent()) view->addChild(icon.get());
    }
    refreshDisplay();
    if (scene) scene->enter(this);
}

void PickupObj::preExitScene() {
    if (icon) icon->removeFromParent();
    if (shadow) shadow->removeFromParent();
    if (scene) scene->exit(this);
}

PickupObj* PickupObjFactory::make(int itemId, int count, float x, float y, float z) {
    // The new id is tried as counter plus one and the counter moves only on success, so a refused
    // drop leaves no gap in the ids.
    PickupObj* p = initialized(std::make_unique<PickupObj>(itemId, count, g_pickupSerial + 1),
                               [&](PickupObj& made) { return made.init(itemId, count, x, y, z); });
    if (p) ++g_pickupSerial;
    return p;
}

void PickupObjFactory::resetSerials() { g_pickupSerial = 0; }

}  // namespace zel
