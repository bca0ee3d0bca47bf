/*
 * Builds and runs the objects standing in a battle scene: breakable things, traps, gift boxes and
 * portals. Each is a small state machine in which an idle animation belongs to the current state
 * and an action animation leads to the next. Skeleton callbacks only queue events and count
 * completions; update advances the skeleton and then delivers them, and the acting flag decides
 * whether the action or the idle handler answers. Subclasses change what a hit, an event or a
 * completion does, while the base keeps the display, the loot draw and the removal.
 */
#include "objects/Reactor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "info/GlobalInfo.h"
#include "objects/BattleRandom.h"
#include "objects/Initialized.h"
#include "objects/Player.h"
#include "objects/ShownInBattle.h"
#include "objects/Skill.h"
#include "plot/PlotManager.h"
#include "progress/AchievementManager.h"
#include "progress/LottoManager.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "sprites/SkeletonEvents.h"

namespace zel {

namespace {
unsigned g_reactorSerial = 0;
constexpr int ENDLESS_LEVEL_TYPE = 6;

bool overlaps(const Rect2D& a, const Rect2D& b) {
    return a.minX < b.maxX && a.minY < b.maxY && a.maxX > b.minX && a.maxY > b.minY;
}
}  // namespace

// The row is kept by pointer and must outlive the reactor. The loot lists stay as text until lotto
// splits them.
Reactor::Reactor(const ReactorData* row, unsigned serial)
    : Object(TYPE_REACTOR, serial), reactorId(row->id), data(row), flags(row->flags), reactorType(row->type),
      lottoIds(row->lottoId.str()), lottoPercents(row->lottoPer.str()), state(row->initState),
      portalName(row->portalName.str()) {}

Reactor::~Reactor() {
    if (display) display->removeFromParent();
}

bool Reactor::init(float x, float y, float z, int f) {
    setPos({x, y, z});
    display = eng::Node::create();
    anim = ResourceManager::instance().makeSkeletonAnimation(data->sprite.str());
    if (!anim) {
        ENG_ERROR("reactor.json: reactor %d names no skeleton \"%s\"; it is not built", reactorId,
                  data->sprite.str().c_str());
        return false;
    }
    anim->setUpdateSelf(false);  // advanced by update(), in the battle's frame
    display->addChild(anim);
    // Both callbacks run inside the skeleton's update, so they only take notes; deliverQueued acts
    // on them afterwards.
    anim->setCompleteListener([this](int, int) { ++completions_; });
    anim->setEventListener([this](int, const eng::skel::SkeletonEvent& e) {
        queued_.push_back({0, e.name(), e.intValue, e.floatValue, {}});
    });
    sp::getBoudingBox(bodyBox, anim, "bd", "bd");
    switchTo(data->initState);
    refreshDisplay();
    // 0 leaves the default facing in place.
    if (f != 0) facing = f < 0 ? FACING_LEFT : FACING_RIGHT;
    return true;
}

bool Reactor::isValidState(int s) const { return s >= 0 && s < data->stateNum; }

// Enters a state at once and makes the reactor idle. transferTo is the slow way: it plays the
// present state's action first and gets here when that completes.
void Reactor::switchTo(int s) {
    state = s;
    acting = false;
    playStateAnim(s);
}

void Reactor::transferTo(int s) {
    nextState = s;
    // Set before the animation is started, because playAnimation reads it when the animation is
    // missing.
    acting = true;
    playActionAnim(state);
}

void Reactor::playAnimation(const std::string& name, int times) {
    const bool has = anim && anim->hasAnimation(name);
    // Done even when the wanted animation is missing, so the old one does not keep running and
    // report completions for the new state.
    if (anim) anim->clearTracks();
    if (!has) {
        // Without the animation an action counts as complete, delivered after this call.
        if (acting) ++completions_;
        return;
    }
    // 1 plays once, a larger number is passed on as the loop count, and 0 or less asks for an
    // endless loop.
    if (times == 1)
        anim->setAnimation(0, name, false);
    else
        anim->setAnimation(0, name, true, times > 1 ? times : 0, times <= 0);
}

void Reactor::deliverQueued() {
    // Blocks a nested call while handlers are running, so one completion is not handled in the
    // middle of another.
    if (inPlay_) return;
    inPlay_ = true;
    std::vector<SpriteEvent> events;
    events.swap(queued_);
    for (const SpriteEvent& e : events)
        if (acting) handleActionEvent(e);
    // A handler may start an action without an animation, which adds a completion that this same
    // loop then handles. It stops as soon as the reactor is destroyed, and the rest is thrown away
    // below.
    while (completions_ > 0 && !removed) {
        --completions_;
        if (acting)
            handleActionAnimComplete();
        else
            handleIdleAnimComplete();
    }
    completions_ = 0;
    inPlay_ = false;
}

void Reactor::handleActionAnimComplete() { switchTo(nextState); }

bool Reactor::canBeAttacked() const { return (flags & 1u) != 0; }

void Reactor::update(float dt) {
    if (anim) anim->update(dt);
    deliverQueued();
}

void Reactor::refreshDisplay() {
    if (!display) return;
    display->setPosition(static_cast<float>(getViewX()), static_cast<float>(getViewY()));
    display->setLocalZOrder(1000 - static_cast<int>(pos.z));
}

void Reactor::destroy() {
    if (removed) return;
    // Set first, so the achievement counts the reactor once even if destroy is called again.
    removed = true;
    AchievementManager::instance().onDestroy(1);
    if (scene) scene->removeReactor(this);
}

Rect2D Reactor::getBodyBox() const {
    return {bodyBox.minX + pos.x, bodyBox.minY + pos.y, bodyBox.maxX + pos.x, bodyBox.maxY + pos.y};
}

void Reactor::lotto() {
    // The text "-1" stands for no loot.
    if (lottoIds == "-1" || !scene) return;
    std::vector<std::string> ids, percents;
    strsplit(lottoIds, '|', ids);
    strsplit(lottoPercents, '|', percents);
    // Lists of different lengths pair up only as far as the shorter goes.
    const size_t n = std::min(ids.size(), percents.size());
    for (size_t i = 0; i < n; ++i) {
        // Each pair is rolled on its own, so several can win or none. With ids "7|8" and percents
        // "50|100", 7 drops about half the time.
        if (battleRandom(100) >= std::atoi(percents[i].c_str())) continue;
        std::vector<Reward> rewards;
        LottoManager::lotto(std::atoi(ids[i].c_str()), rewards, 5);
        scene->genPickupObjs(rewards, this, 20.f, 0.f);
    }
}

std::string Reactor::skeletonName() const { return data->sprite.str(); }

void Reactor::onEnterScene(const Vec3& position) { enterShown(*this, position); }

void Reactor::preExitScene() { exitShown(*this); }

// ---- Breakable ------------------------------------------------------------------------------

bool SceneObj::init(float x, float y, float z, int f) {
    if (!Reactor::init(x, y, z, f)) return false;
    // A row without a positive value keeps the member's default.
    if (data->toughness > 0) toughness = data->toughness;
    return true;
}

// Once the toughness is used up, further hits are refused, also while the last action is still
// playing.
bool SceneObj::canBeAttacked() const { return toughness >= 1 && (flags & 1u); }

// Each hit costs one point whatever its damage. With one state and toughness 3, two hits play the
// action and return to state 0; the third makes next 1, which is past the last state. With flag 8
// that draws the loot and leads to removal; without it the object goes back to state 0.
void SceneObj::beAttacked(Object*) {
    if (!canBeAttacked()) return;
    --toughness;
    int next = state;
    if (toughness <= 0) {
        next = state + 1;
        if (next >= data->stateNum) {
            if (flags & 8u)
                lotto();
            else
                next = 0;
        }
    }
    transferTo(next);
}

void SceneObj::handleActionAnimComplete() {
    // A nextState equal to stateNum is no real state but the mark for removal set by beAttacked,
    // so it must not reach switchTo.
    if (nextState < data->stateNum) {
        Reactor::handleActionAnimComplete();
        return;
    }
    acting = false;
    destroy();
    if (scene && scene->levelData) {
        // When a breakable is destroyed, missionStart is called for each scene row of the endless
        // type in this level.
        for (const auto& [n, sceneRow] : scene->levelData->scenes)
            if (sceneRow && sceneRow->levelType == ENDLESS_LEVEL_TYPE)
                if (Level* level = LevelManager::instance().getLevel()) level->missionStart();
    }
}

// Moves on at once, without the action animation that transferTo would play. Clearing acting makes
// the next completion count as an idle one.
void PointObj::openPortal() {
    ++state;
    acting = false;
    playStateAnim(state);
}

// ---- Trap -----------------------------------------------------------------------------------

TrapObj::~TrapObj() = default;

bool TrapObj::init(float x, float y, float z, int f) {
    if (!Reactor::init(x, y, z, f)) return false;
    // Measured once here; updateReactor later shifts it by the root bone.
    if (anim) sp::getBoudingBox(attackBox, anim, "ba", "box0");
    // A row naming no skill gives a trap that never strikes.
    skill = data->skillId ? Skill::makeSkill(data->skillId) : nullptr;
    return true;
}

// The trap drives itself: each finished idle animation starts the next action. With three states
// the order is 0, 1, 2 and back to 0.
void TrapObj::handleIdleAnimComplete() {
    const int next = state + 1 >= data->stateNum ? 0 : state + 1;
    transferTo(next);
    if (skill) {
        // The skill is given its owner before each cast.
        skill->setROwner(this);
        skill->rStartCast();
    }
}

void TrapObj::handleActionAnimComplete() {
    // Closes the strike window even if the action had no "attack_end", so an idle trap cannot hurt
    // anyone.
    trapFlags &= ~2;
    Reactor::handleActionAnimComplete();
}

void TrapObj::handleActionEvent(const SpriteEvent& e) {
    // strValue holds the event's name here, because Reactor::init queues it that way.
    if (e.strValue == "attack_begin") {
        // A new number opens a new strike, so units hit by the previous one can be hit again.
        nextAttackSeqno();
        trapFlags |= 2;
    } else if (e.strValue == "attack_end") {
        trapFlags &= ~2;
    }
}

void TrapObj::update(float dt) {
    // The skeleton goes first, so a window opened in this frame already strikes in this frame.
    Reactor::update(dt);
    updateReactor();
    refreshDisplay();
}

void TrapObj::updateReactor() {
    if (!skill || !(trapFlags & 2) || !scene) return;
    float bx = 0.f, by = 0.f;
    if (anim)
        if (auto* root = anim->findBone("root")) bx = root->x, by = root->y;
    const Rect2D box{attackBox.minX + pos.x + bx, attackBox.minY + pos.y + by, attackBox.maxX + pos.x + bx,
                     attackBox.maxY + pos.y + by};
    const uint64_t key = guid.key();
    const float zTol = skill->zTolerance();
    scene->forEachUnitMeeting(box, pos.z, zTol, [&](Unit* u) {
        if (!isHostile(u)) return true;
        auto rec = u->hitRecords.find(key);
        const unsigned last = rec == u->hitRecords.end() ? 0 : rec->second;
        // Within one strike window a unit is hit once, although this test runs every frame.
        if (last >= attackSeqno || std::fabs(u->pos.z - pos.z) > zTol || !u->canBeAttacked()) return true;
        if (!overlaps(box, u->getBodyBox())) return true;
        u->recordHit(key, attackSeqno);
        skill->rAttack(u);
        return true;
    });
}

// ---- Gift box -------------------------------------------------------------------------------

bool GiftObj::init(float x, float y, float z, int f) {
    // For a gift box the row's loot field holds the kind of gift, 1 or 2, not a list for lotto.
    giftType = std::atoi(data->lottoId.str().c_str());
    const GlobalInfo* account = GameContext::globalInfo.get();
    // An account that already owns the pack gets no box: init fails before any listener is
    // registered.
    if (account && ((giftType == 1 && account->isMars) || (giftType == 2 && account->isPet))) return false;
    // Its own purchase only, through listeners it owns.
    petListener = ListenerHandle::listen("BuyPetSuccess", [this] { payCallBack("BuyPetSuccess"); });
    marsListener = ListenerHandle::listen("BuyMarsSuccess", [this] { payCallBack("BuyMarsSuccess"); });
    return Reactor::init(x, y, z, f);
}

void GiftObj::update(float dt) {
    Reactor::update(dt);
    if (touchCooldown > 0.f) touchCooldown -= dt;
    // While the cooldown runs, touched is left alone, so a hero who steps away is noticed only
    // after it has ended.
    if (touchCooldown > 0.f || !scene) return;
    Player* hero = scene->heroUnit();
    const bool touching = hero && std::fabs(hero->pos.z - pos.z) <= 50.f && overlaps(getBodyBox(), hero->getBodyBox());
    // Opens on arrival only. A hero who stays on the box does not open it again; he has to leave
    // and come back.
    if (touching && !touched) {
        touched = true;
        touchCooldown = 1.5f;
        toDo();
    } else if (!touching) {
        touched = false;
    }
}

// The story chapter comes first and the panel follows in its callback. Once the chapter has been
// played, the panel opens directly.
void GiftObj::toDo() {
    const int chapter = giftType == 1 ? 201 : giftType == 2 ? 101 : -1;
    if (PlotManager::instance().isPloted(chapter)) {
        openGift();
        return;
    }
    const GUID me = guid;
    GameScene* model = scene;
    PlotManager::instance().startChapter(chapter, true, 0.f, [model, me] {
        // The box is found again by its id, since it may have been removed while the chapter was
        // running.
        if (model && model->findObject(me)) static_cast<GiftObj*>(model->findObject(me))->openGift();
    });
}

void GiftObj::openGift() { GameContext::castGiftPanel(giftType); }

void GiftObj::payCallBack(const std::string& event) {
    // Only a box the hero has touched answers to a purchase.
    if (!touched || removed) return;
    // Only the purchase of this box's own pack.
    const char* own = giftType == 1 ? "BuyMarsSuccess" : giftType == 2 ? "BuyPetSuccess" : "";
    if (event != own) return;
    if (giftType == 1)
        PlotManager::instance().startChapter(202, true, 3.f, nullptr);
    else
        PlotManager::instance().startChapter(102, true, 0.f, nullptr);
    destroy();
}

void GiftObj::destroy() {
    // The listeners go first, so a later purchase cannot call into a box on its way out.
    petListener.reset();
    marsListener.reset();
    Reactor::destroy();
}

// ---- Factory --------------------------------------------------------------------------------

Reactor* ReactorFactory::make(int id, float x, float y, float z, int facing) {
    const ReactorData* row = ResourceManager::instance().getReactorData(id);
    if (!row) return nullptr;
    std::unique_ptr<Reactor> r;
    // The counter itself moves only after the type is known, so a row with an unknown type uses up
    // no serial. One whose init fails does.
    const unsigned serial = g_reactorSerial + 1;
    switch (row->type) {
        case Reactor::KIND_PLAIN: r = std::make_unique<Reactor>(row, serial); break;
        case Reactor::KIND_BREAKABLE: r = std::make_unique<SceneObj>(row, serial); break;
        case Reactor::KIND_TRAP: r = std::make_unique<TrapObj>(row, serial); break;
        case Reactor::KIND_GIFT: r = std::make_unique<GiftObj>(row, serial); break;
        case Reactor::KIND_POINT: r = std::make_unique<PointObj>(row, serial); break;
        default: return nullptr;
    }
    ++g_reactorSerial;
    // A trap ignores the facing asked for and keeps its default.
    const int faces = row->type == Reactor::KIND_TRAP ? 0 : facing;
    return initialized(std::move(r), [&](Reactor& made) { return made.init(x, y, z, faces); });
}

void ReactorFactory::resetSerials() { g_reactorSerial = 0; }

}  // namespace zel
