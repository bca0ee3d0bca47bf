#include "support/TestPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "battle/Map.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gui/Button.h"
#include "gui/GiftPanel.h"
#include "gui/InputLayer.h"
#include "gui/JoystickPad.h"
#include "gui/ShadowLayer.h"
#include "gui/SkillButton.h"
#include "info/CharInfo.h"
#include "objects/Cooldown.h"
#include "objects/Player.h"
#include "objects/Reactor.h"
#include "plot/CutSceneManager.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "support/PlayState.h"

namespace test {

namespace {

using Kind = host::ScriptEvent::Kind;

constexpr int STICK = 0, BUTTON = 1, OVERLAY = 2;
constexpr float PUSH = 40.f;         // how far from its centre the stick is pushed
constexpr float DEPTH_LINE = 3.f;    // lined up in depth within this
constexpr float LOW_HEALTH = 40.f;   // per cent: a potion below it
constexpr float SKILL_REACH = 1.5f;  // skills are cast at up to this many combo reaches
constexpr long STUCK_FRAMES = 40, SIDESTEP_FRAMES = 45;
constexpr long OVERLAY_TAP_EVERY = 12;
constexpr float CLOSE_REACH = 90.f;
constexpr float GIFT_REACH = 55.f;  // a gift box opens its offer within 50 in depth
const eng::Vec2 OVERLAY_TAP(400.f, 300.f);  // clear of every control: stories and overlays take any tap

host::ScriptEvent event(Kind kind, long frame, eng::Vec2 at, int finger) {
    host::ScriptEvent e;
    e.kind = kind;
    e.frame = frame;
    e.x = at.x;
    e.y = at.y;
    e.finger = finger;
    return e;
}

// Where a control is on the screen, as the player sees it.
eng::Vec2 onScreen(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool shown(const eng::Node* node) {
    if (!node || !node->getParent()) return false;
    for (const eng::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

int sign(float v) { return v > 0.f ? 1 : v < 0.f ? -1 : 0; }

// How close the hero stands to strike along x (a blade's swing, as seen on the screen; a skill's
// range row is how far it looks for targets), and the depth tolerance of his first combo attack.
void comboReach(const zel::Player* hero, float& reach, float& depth) {
    reach = CLOSE_REACH;
    depth = 10.f;
    const zel::SkillData* s = zel::ResourceManager::instance().getSkillData(hero->comboData.skill[0]);
    if (s && s->range > 0) reach = std::min(reach, static_cast<float>(s->range));
    if (s && s->zTolerance > 0.f) depth = s->zTolerance;
}

// A story, a dialogue or an overlay of the battle waits for a tap.
bool waitsForTap(const zel::BattleScene* battle) {
    if (zel::GameContext::isPloting) return true;
    if (zel::LevelManager::instance().cutScene().waiting) return true;
    const zel::ShadowLayer* overlay = battle->overlay;
    return overlay && (overlay->shadowType == zel::ShadowLayer::SHADOW_PRELOG ||
                       overlay->shadowType == zel::ShadowLayer::SHADOW_DIALOG);
}

const eng::Node* findNamed(const eng::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (const eng::Node* child : node->getChildren())
        if (const eng::Node* n = findNamed(child, name)) return n;
    return nullptr;
}

// The centre of a widget on the screen.
eng::Vec2 centreOf(const eng::Node* widget) {
    const eng::Size size = widget->getContentSize();
    return widget->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace

void TestPlayer::play(long frame, std::vector<host::ScriptEvent>& out) {
    frame_ = frame;
    zel::BattleScene* battle = zel::GameContext::battleScene;
    const eng::Scene* running = eng::Director::instance().getRunningScene();
    if (!battle || running != battle || !battle->getModel()) {
        letGo(out);
        return;
    }
    // The gift offer a gift box opens: closed with its BtnClose.
    if (const zel::GiftPanel* offer = shownPanelOf<zel::GiftPanel>(battle)) {
        letGo(out);
        const eng::Node* close = findNamed(offer, "BtnClose");
        if (close && frame >= overlayTapAt_) {
            out.push_back(event(Kind::Tap, frame, centreOf(close), OVERLAY));
            overlayTapAt_ = frame + OVERLAY_TAP_EVERY;
        }
        return;
    }
    if (waitsForTap(battle)) {
        letGo(out);
        if (frame >= overlayTapAt_) {
            out.push_back(event(Kind::Tap, frame, OVERLAY_TAP, OVERLAY));
            overlayTapAt_ = frame + OVERLAY_TAP_EVERY;
        }
        return;
    }
    fight(frame, battle, out);
}

void TestPlayer::fight(long frame, zel::BattleScene* battle, std::vector<host::ScriptEvent>& out) {
    zel::GameScene* model = battle->getModel();
    zel::Player* hero = model->heroUnit();
    zel::InputLayer* controls = battle->getInputLayer();
    if (!hero || !hero->isAlive() || battle->hasOverlay() || !controls || !shown(controls->getPad())) {
        letGo(out);
        return;
    }
    const eng::Vec2 place(hero->pos.x, hero->pos.z);
    if (!stickHeld_ || place.distance(lastPlace_) > 0.5f) {
        lastPlace_ = place;
        stillSince_ = frame;
    }

    float reach = 0.f, depthTolerance = 0.f;
    comboReach(hero, reach, depthTolerance);
    const float line = std::min(DEPTH_LINE, depthTolerance * 0.5f);
    const zel::Object* t = target(battle, hero);
    int sx = 0, sz = 0;
    bool inReach = false;
    float dx = 0.f;
    if (t) {
        dx = t->pos.x - hero->pos.x;
        const float dz = t->pos.z - hero->pos.z;
        const float ax = std::fabs(dx);
        if (std::fabs(dz) > line) sz = sign(dz);
        if (ax > reach * 0.8f) sx = sign(dx);
        else if (ax < std::min(25.f, reach * 0.3f)) sx = -sign(dx);  // too close to strike: back off
        inReach = ax <= reach && std::fabs(dz) <= depthTolerance * 0.5f;
        // Turned away: a touch of the stick toward it.
        const bool facesIt = (dx >= 0.f) == (hero->facing == zel::Object::FACING_RIGHT);
        if (inReach && !facesIt && sx == 0) sx = sign(dx);
    } else {
        float goalX = model->maxX(), goalZ = (model->minZ() + model->maxZ()) * 0.5f;
        if (model->map) {
            for (const auto& [name, portal] : model->map->portals) {
                if (portal->getActivate() != zel::Portal::ACTIVE &&
                    !(portal->getActivate() == zel::Portal::NONE && model->isNoMob()))
                    continue;
                goalX = portal->getRect().getMidX();
                goalZ = portal->getRect().getMidY();
                break;
            }
        }
        if (std::fabs(goalX - hero->pos.x) > 10.f) sx = sign(goalX - hero->pos.x);
        if (std::fabs(goalZ - hero->pos.z) > 10.f) sz = sign(goalZ - hero->pos.z);
    }
    // A gift box on the way opens its offer at a touch: it is passed more than its reach away in depth.
    for (const zel::Reactor* r : model->reactors.live) {
        if (!dynamic_cast<const zel::GiftObj*>(r) || sx == 0) continue;
        const float ahead = (r->pos.x - hero->pos.x) * static_cast<float>(sx);
        const float dz = hero->pos.z - r->pos.z;
        if (ahead < -60.f || ahead > 120.f || std::fabs(dz) > GIFT_REACH) continue;
        const bool roomAbove = r->pos.z + GIFT_REACH + 5.f < model->maxZ();
        const int away = dz > 0.f ? (roomAbove ? 1 : -1) : (r->pos.z - GIFT_REACH - 5.f > model->minZ() ? -1 : 1);
        sz = away;
        if (std::fabs(dz) < GIFT_REACH * 0.8f && ahead > 0.f && ahead < 70.f) sx = 0;  // clear it before going on
        break;
    }
    // Held in place with the stick pushed: step aside in depth for a while.
    if (frame < sidestepUntil_) {
        sz = sidestepZ_;
    } else if (stickHeld_ && (sx || sz) && !inReach && frame - stillSince_ > STUCK_FRAMES) {
        const float middle = (model->minZ() + model->maxZ()) * 0.5f;
        sidestepZ_ = hero->pos.z > middle ? -1 : 1;
        sidestepUntil_ = frame + SIDESTEP_FRAMES;
        stillSince_ = frame;
        sz = sidestepZ_;
    }
    stick(sx, sz, battle, out);

    // Finger 1: the potion, a ready skill, else the attack held while the target is in reach.
    if (frame < buttonFreeAt_) return;
    zel::SkillButton* potion = controls->getHpButton();
    if (hero->hpPercent() < LOW_HEALTH && shown(potion) && potion->isEnabled()) {
        tapButton(onScreen(potion), out);
        return;
    }
    if (t && std::fabs(dx) <= reach * SKILL_REACH && std::fabs(t->pos.z - hero->pos.z) <= depthTolerance * 0.5f) {
        for (int i = 0; i < 4; ++i) {
            zel::SkillButton* b = controls->getSkillButton(i);
            const zel::Cooldown* cd = hero->getSkillCooldown(100 * (i + 1));
            // A skill not learned (the skill panel shows it locked) only opens an offer.
            const zel::CharInfo* record = zel::GameContext::charInfo;
            if (!record || !record->hasSkill(100 * (i + 1))) continue;
            if (!shown(b) || !b->isEnabled() || (cd && !cd->isReady())) continue;
            tapButton(onScreen(b), out);
            return;
        }
    }
    attack(inReach, battle, out);
}

const zel::Object* TestPlayer::target(const zel::BattleScene* battle, const zel::Player* hero) const {
    const zel::GameScene* model = battle->getModel();
    const zel::Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](const zel::Object* o) {
        const float dx = o->pos.x - hero->pos.x, dz = o->pos.z - hero->pos.z;
        const float d = dx * dx + dz * dz;
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    };
    std::vector<zel::Unit*> enemies;
    model->getOppositeUnits(hero, enemies);
    for (const zel::Unit* u : enemies)
        if (u->isAlive()) consider(u);
    if (best) return best;
    std::vector<zel::Reactor*> breakables;
    model->getAttackableObject(hero, breakables);
    for (const zel::Reactor* r : breakables)
        if (!dynamic_cast<const zel::GiftObj*>(r)) consider(r);  // a gift box is opened, not broken
    return best;
}

void TestPlayer::stick(int sx, int sz, const zel::BattleScene* battle, std::vector<host::ScriptEvent>& out) {
    if (sx == 0 && sz == 0) {
        if (stickHeld_) {
            const eng::Vec2 centre = onScreen(battle->getInputLayer()->getPad());
            out.push_back(event(Kind::Up, frame_, centre, STICK));
        }
        stickHeld_ = false;
        stickX_ = stickZ_ = 0;
        return;
    }
    if (stickHeld_ && sx == stickX_ && sz == stickZ_) return;
    const eng::Vec2 centre = onScreen(battle->getInputLayer()->getPad());
    const eng::Vec2 at = centre + eng::Vec2(PUSH * static_cast<float>(sx), PUSH * static_cast<float>(sz));
    out.push_back(event(stickHeld_ ? Kind::Move : Kind::Down, frame_, at, STICK));
    stickHeld_ = true;
    stickX_ = sx;
    stickZ_ = sz;
}

void TestPlayer::attack(bool hold, const zel::BattleScene* battle, std::vector<host::ScriptEvent>& out) {
    if (hold == attackHeld_) return;
    const zel::Button* button = battle->getInputLayer()->getAttackButton();
    if (hold && !shown(button)) return;
    const eng::Vec2 at = button ? onScreen(button) : eng::Vec2();
    out.push_back(event(hold ? Kind::Down : Kind::Up, frame_, at, BUTTON));
    attackHeld_ = hold;
    if (!hold) buttonFreeAt_ = frame_ + 1;
}

void TestPlayer::tapButton(eng::Vec2 at, std::vector<host::ScriptEvent>& out) {
    if (attackHeld_) {
        // Lift the attack first; the tap follows once the finger is up.
        out.push_back(event(Kind::Up, frame_, at, BUTTON));
        attackHeld_ = false;
        buttonFreeAt_ = frame_ + 1;
        return;
    }
    out.push_back(event(Kind::Tap, frame_, at, BUTTON));
    buttonFreeAt_ = frame_ + 3;  // down, up on the next frame, then free
}

void TestPlayer::letGo(std::vector<host::ScriptEvent>& out) {
    if (stickHeld_) out.push_back(event(Kind::Cancel, frame_, {}, STICK));
    if (attackHeld_) out.push_back(event(Kind::Cancel, frame_, {}, BUTTON));
    stickHeld_ = attackHeld_ = false;
    stickX_ = stickZ_ = 0;
}

}  // namespace test
