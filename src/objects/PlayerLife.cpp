// The hero's pick-ups, experience, level, look, death and revive, and its two own sprite
// events: the pull of enemies together and the pet cut-in.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "data/DataCenter.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/KindSprites.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

constexpr int GOLD_SOURCE = 1010;

// Into the bag when there is room; the HUD names what was gained.
void bagItem(Player* hero, int itemId, int count) {
    // The raw pointer is borrowed for this call only. With no bag, or one that refuses the item,
    // nothing is stored.
    SlotList* bag = BagMgr::instance().bag.get();
    if (bag && bag->canAddItem(itemId, count)) bag->addItem(itemId, count);
    if (hero->scene) hero->scene->updateEquipString(Item::getName(itemId), Item::getColor4B(itemId));
}

}  // namespace

// The id alone picks the branch and the first match wins. Healing items act at once and never
// reach the bag, and the small heals ignore count: 20102 gives 5 HP whether count is 1 or 3.
// Without a scene stats is null, so each counter is guarded while the heal, the bag and the money
// still work.
void Player::addItem(int itemId, int count) {
    BattleStatistics* stats = scene ? &scene->battleStats : nullptr;
    if (itemId == 2200) {
        // The cast drops the fraction: a maximum of 333 gives 99.9, so 99 HP.
        addHp(static_cast<int>(maxHp() * 0.3f));
        if (sprite) sprite->playEffect(asset::HEAL_HP.skeleton, asset::HEAL_HP.animation, false);
    } else if (itemId == 2210) {
        addSp(static_cast<int>(maxSp * 0.3f));
        if (sprite) sprite->playEffect(asset::HEAL_SP.skeleton, asset::HEAL_SP.animation, false);
    } else if (itemId == POTION_ITEM) {
        bagItem(this, itemId, count);
        if (stats) ++stats->potionsPicked;
        if (BattleScene* s = GameContext::battleScene) s->setHpBtn(true);
    } else if (itemId == 21002) {
        bagItem(this, itemId, count);
        if (stats) ++stats->item21002Picked, ++stats->item21002Count;
    } else if (itemId >= 20101 && itemId <= 20103) {
        addHp(5);
    } else if (itemId >= 20111 && itemId <= 20113) {
        addHp(20);
    } else if (itemId >= 20121 && itemId <= 20123) {
        addHp(50);
    } else if (itemId == 20131) {
        addSp(10);
    } else if (itemId == 20132) {
        addSp(20);
    } else if (itemId == 20133) {
        addSp(50);
    } else if (itemId == 99994 || itemId == 99995) {
    } else if (itemId >= 99996 && itemId <= 99998) {
        // For these ids count is an amount of money, not a number of pieces. It goes to the
        // battle's total and, separately, to the account, which is credited even without a scene.
        if (stats) stats->goldGained += count;
        if (GameContext::globalInfo) GameContext::globalInfo->addMoney(count, GOLD_SOURCE);
    } else if (itemId == 99999) {
        if (stats) stats->item99999Gained += count;
    } else {
        // An id that no branch above names is stored as one piece whatever count says, and the
        // loot list grows by one entry together with its counter.
        bagItem(this, itemId, 1);
        if (stats) stats->lootItemIds.push_back(itemId), ++stats->lootCount;
    }
    // Reached for every id, including the two that do nothing above.
    if (scene) scene->updateBonus();
}

void Player::addExp(int n) {
    if (!charInfo || charInfo->isFake || level() >= MAX_LEVEL) return;
    // The bonus is added before the scene's total is updated, so expGained includes it. With a
    // ratio of 0.5, 100 points become 150; a fraction is cut off.
    if (petSpecial0) n = static_cast<int>(n + n * option::incExpRatio);
    if (scene) scene->expGained += n;
    // CharInfo::addExp may change the level, so the old value is kept to detect a rise. A gain
    // worth several levels still runs the block below once.
    const int before = charInfo->level;
    charInfo->addExp(n);
    if (charInfo->level > before) {
        if (scene) scene->updateHeroLv(false);
        // Must come before the refill: addHp and addSp are given the limits that this call has
        // just reloaded. The other way round the hero would be refilled by the old level's
        // amounts.
        refreshProps();
        addHp(maxHp());
        addSp(maxSp);
    }
}

// Caps the level at MAX_LEVEL and recomputes the CharInfo. The hero's own copies, such as baseAtk
// and maxSp, are not touched here; refreshProps carries them over.
void Player::setLevel(int l) {
    if (!charInfo) return;
    charInfo->setLevel(std::min(l, MAX_LEVEL));
    charInfo->updateProp();
}

// A fake character counts as MAX_LEVEL whatever its stored level is, and a hero without a CharInfo
// counts as level 1.
int Player::level() const {
    if (!charInfo) return 1;
    return charInfo->isFake ? MAX_LEVEL : charInfo->level;
}

// Copies the CharInfo's figures into the fields the hero fights with. They are a snapshot, so a
// later change in the CharInfo shows only after another call. Current hp and sp stay as they are;
// the combat power comes last, once the fields hold the new values.
void Player::refreshProps() {
    if (!charInfo) return;
    baseAtk = charInfo->atk();
    baseDef = charInfo->def();
    baseMaxHp = charInfo->maxHp();
    maxSp = charInfo->maxSp();
    baseCrtRate = charInfo->crtRate();
    refreshCombatPower();
}

// The hero's side effects run before Unit::setLiveState because the branches compare against the
// state being left. If the base call came first, the corpse and dead branches would find the new
// state already set and skip their work.
void Player::setLiveState(LiveState s) {
    if (s == LIVE_ALIVE) {
        setBattleState(BATTLE_NONE);
        physics->stopForcedStance();
    } else if (s == LIVE_CORPSE) {
        // Only the step from alive to corpse starts the slow motion and the fall; a repeated
        // corpse call adds nothing here.
        if (liveState == LIVE_ALIVE) {
            if (scene) scene->startSlowMotion(2, 0.7f);
            if (sprite) sprite->clearEffect(true);
            deathStance = STANCE_FALL;
            const int stance = curStance();
            if (stance != STANCE_JUMP && stance != STANCE_FALL) {
                // A hero on the ground is thrown against the way he faces. One already jumping or
                // falling keeps his present motion and only has states 1 and 4 cleared.
                playStateAnimation("fell", 1, true);
                physics->fall(-facingSign() * physics::combat::floatDieVx, physics::combat::floatDieVy);
            } else {
                specialState.clearState(1);
                specialState.clearState(4);
            }
        }
    } else if (s == LIVE_DEAD) {
        // heroDie runs on the first entry into this state, and only for the unit the scene holds
        // as its hero. The slow motion begun at the corpse stage is ended first.
        if (liveState != LIVE_DEAD && scene && scene->hero == this) {
            scene->resetSlowMotion();
            scene->heroDie();
        }
    }
    // The unit's rule keeps the order alive -> corpse -> dead; the hero makes no death report.
    Unit::setLiveState(s);
}

// Fills hp and sp before the state changes, so the hero is never alive with the hp he died with.
// The skill id follows the job: job 2 casts 12500.
void Player::revive() {
    hp = maxHp();
    sp = maxSp;
    setLiveState(LIVE_ALIVE);
    skillStart(jobId * 1000 + 10500, -1);
}

// ---- Look -----------------------------------------------------------------------------------

void Player::swapWeaponById(int id) {
    if (PlayerSprite* ps = playerSprite()) ps->setSlotVisible(id);
}

void Player::swapFashionById(int) {
    if (sprite) sprite->setSkin("skin1");
}

void Player::setSkin() {
    if (!sprite) return;
    // Job 0 reads its own document; every other job shares the one with the prefix of id 2.
    auto* doc = DataCenter::instance().getCacheDoc(DataCenter::getJobPreById(jobId == 0 ? 0 : 2) + "Base");
    bool dressed = false;
    if (doc && doc->IsObject()) {
        // The type is checked before GetInt, which rapidjson allows on integers only. A missing
        // document or member, another type, or 0 all give "skin1".
        auto it = doc->FindMember("fashionId");
        dressed = it != doc->MemberEnd() && it->value.IsInt() && it->value.GetInt() != 0;
    }
    sprite->setSkin(dressed ? "skin2" : "skin1");
}

void Player::upgradeWeapon(int id) {
    const WeaponData* row = ResourceManager::instance().getWeaponData(id);
    // An unknown id keeps the present weapon, so weaponData is never replaced by null here.
    if (!row) return;
    weaponData = row;
    refreshProps();
}

void Player::upgradeFashion(int id) {
    const FashionData* row = ResourceManager::instance().getFashionData(id);
    if (!row) return;
    fashionData = row;
    refreshProps();
}

// ---- Sprite events --------------------------------------------------------------------------

void Player::handleGatherMobStart(const SpriteEvent& e) {
    std::vector<std::string> parts;
    strsplit(e.strValue, '_', parts);
    if (parts.size() != 3 || !scene) return;
    const float x = pos.x + static_cast<float>(std::atof(parts[0].c_str())) * facingSign();
    const float depth = pos.z + static_cast<float>(std::atof(parts[1].c_str()));
    const int ms = std::atoi(parts[2].c_str());
    // There is no distance test: each living mob the scene walks over is pulled.
    scene->foreachMob([&](Mob* m) {
        if (m->isAlive()) m->beGather(x, depth, ms);
    });
}

// The flag and the pause set here belong together and are both undone by the callback at the end.
// A second cut-in event arriving in between is dropped.
void Player::handleSkillPause(const SpriteEvent& e) {
    if (!scene || cutInRunning_) return;
    cutInRunning_ = true;
    scene->pauseFor(GameScene::PAUSE_CUT_IN, false);
    // The shield at z 1500 holds the cut-in until it is removed.
    GameContext::enterShield(1500, false, 0);
    eng::Node* layer = GameContext::shieldNode();
    if (!layer) layer = eng::Director::instance().getRunningScene();
    eng::Node* root = eng::Node::create();
    if (layer) layer->addChild(root);
    const eng::Size win = eng::Director::instance().getVisibleSize();
    root->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 180)));
    for (const auto& [file, dy] : {std::pair<const char*, float>{"yujing1.plist", 200.f}, {"yujing2.plist", 210.f}}) {
        if (eng::ParticleSystem* p = eng::ParticleSystem::create(file)) {
            p->setPosition({0.f, win.height / 2 - dy});
            root->addChild(p, 2);
        }
    }
    eng::Node* holder = eng::Node::create();
    holder->setAnchorPoint({0.f, 0.f});
    // The holder sits at the screen's centre, so its children use coordinates relative to that
    // point. The picture therefore starts at the right edge and slides to the middle.
    holder->setPosition({win.width / 2, win.height / 2});
    root->addChild(holder);
    auto& rm = ResourceManager::instance();
    if (auto* a = rm.makeSkeletonAnimation(asset::SKEL_PET_CUT_IN)) {
        holder->addChild(a);
        a->setAnimation(0, "yujing_2", true);
    }
    if (auto* a = rm.makeSkeletonAnimation(asset::SKEL_PET_CUT_IN_BIRD)) {
        a->setScale(0.5f);
        holder->addChild(a);
        a->setAnimation(0, "yujing_bird", false);
    }
    char frame[48];
    // "7" gives "PetImage/7.png", and text that is no number gives 0. The longest int needs 25
    // characters with the terminator, well within the buffer.
    std::snprintf(frame, sizeof frame, "PetImage/%d.png", std::atoi(e.strValue.c_str()));
    if (eng::Sprite* pic = eng::Sprite::createWithSpriteFrameName(frame)) {
        pic->setPosition({win.width / 2, 0.f});
        holder->addChild(pic);
        pic->runAction(eng::MoveTo::create(0.2f, {0.f, 0.f}));
    }
    // The owner is held by the battle model until the end of the battle; the callback reads
    // the model through the context, never a hero that may have gone.
    const GUID me = guid;
    root->runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::CallFunc::create([root, me] {
                                              root->removeFromParent();
                                              GameContext::enterShield(1000, true, 0);
                                              GameScene* model = GameContext::gameScene;
                                              if (!model) return;
                                              if (Unit* u = model->findUnit(me)) static_cast<Player*>(u)->cutInRunning_ = false;
                                              // Runs even when the hero was not found, so that his
                                              // absence cannot leave the battle paused for the
                                              // cut-in.
                                              model->resumeFor(GameScene::PAUSE_CUT_IN);
                                          })));
}

}  // namespace zel
