/*
 * Drives the hero in battle from the hero record and the joystick. init builds the sprite, the
 * combo and skillChain, which holds the skill id behind each of the four skill buttons; update
 * then refills SP, refreshes the physics and passes queued key events to the handlers. Those check
 * stance, SP and cooldown as each needs and end in startAttack, in entering an aid or in using a
 * potion. Skill, aid and pet cooldowns share the one cooldowns store, so their ids must not
 * collide.
 */
#include "objects/Player.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "app/Utils.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "app/LayoutCfg.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "input/Joystick.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "objects/Aid.h"
#include "objects/Initialized.h"
#include "objects/Mob.h"
#include "objects/Skill.h"
#include "progress/AchievementManager.h"
#include "progress/GuideManager.h"
#include "progress/PetMgr.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/KindSprites.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

constexpr int LANG_NO_SP = 48;
constexpr int LANG_COOLING = 50;
constexpr int LANG_FULL = 194;
constexpr int LANG_POTION_OFFER = 303;
// init teaches these to a hero whose record is not fake; they lie in the 50000 to 59999 range that
// its skill loop passes over, so the loop puts none on a button.
constexpr int TALENTS[] = {50000, 50100, 50200, 50300};
constexpr const char* SKILL4_EVENT = "Cast_SKill4";

void prompt(int langId) {
    ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(langId),
                                        eng::Director::instance().getRunningScene(), false);
}

SlotList* bag() { return BagMgr::instance().bag.get(); }
int bagCount(int itemId) { return bag() ? bag()->getItemNum(itemId) : 0; }


// The decimal digits of a followed by those of b, as a number.
int joinDigits(int a, int b) {
    const std::string s = std::to_string(a) + std::to_string(b);
    const long long v = std::atoll(s.c_str());
    // Two long ids can together exceed an int, so the result is capped; 12 and 34 give 1234.
    return v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}

}  // namespace

Player::Player(unsigned serial) : Unit(TYPE_PLAYER, serial) {
    camp = CAMP_HERO;
    if (const AidData* aid = ResourceManager::instance().getAidData(0)) {
        // The aid's cooldown lives among those of the skills, so it gets a key joined from both
        // ids: skill 300 and aid 5 would give 3005. Seconds become milliseconds; without row 0
        // both stay 0.
        aidCooldownId = joinDigits(aid->skillId, aid->id);
        aidCooldownMs = static_cast<int>(aid->cooldown * 1000.f);
    }
    walkSpeed = static_cast<int>(physics::env::walkSpeed);
}

Player::~Player() = default;

PlayerSprite* Player::playerSprite() const { return dynamic_cast<PlayerSprite*>(sprite.get()); }

bool Player::init(CharInfo* record) {
    if (!record) return false;
    charInfo = record;
    jobId = record->prof;
    auto data = ResourceManager::instance().getSkeletonData(record->getAvatarName(), -1);
    if (PlayerSprite* s = PlayerSprite::createWithData(data, 1.f, this)) {
        setSprite(s);
        s->setFacing(FACING_LEFT);
        s->setPosition(VisibleRect::center());  // until the hero stands on the map
        s->initShadow(1);
        s->swapWeaponById(record->weaponId);
    } else {
        // A missing skeleton is only logged and init goes on, so a hero may have no sprite; other
        // methods test for that.
        ENG_ERROR("hero: no skeleton \"%s\"", record->getAvatarName().c_str());
    }
    facing = FACING_LEFT;
    hitAnims = {"hit0", "hit1"};
    if (const ComboActionData* c = ResourceManager::instance().getComboActionData(record->prof)) {
        comboData = *c;
        hasCombo = comboData.count > 0;
        for (int i = 0; i < comboData.count && i < 5; ++i) addSkillOnce(comboData.skill[i]);
    }
    // A fake record gets fixed stats and returns below before refreshProps, so they stay as set;
    // it also gets no talents here and no skill 4 listener.
    if (record->isFake) {
        baseAtk = 2600;
        baseDef = 2900;
        baseMaxHp = hp = 15000;
        maxSp = sp = 15000;
    } else {
        for (int t : TALENTS) record->learnSkill(t);
    }
    for (int& id : record->skills) {
        if (id == 0 || (id >= 50000 && id <= 59999)) continue;
        const int chain = chainOf(id);
        if (chain < 1 || chain > 4) continue;
        // Each chain keeps its highest id. id refers into the record, so a lower id met later is
        // erased there: with 10203 in chain 2, 10201 becomes 0. A lower id met first stays and
        // only loses the button.
        if (id < skillChain[chain - 1]) {
            id = 0;
            continue;
        }
        skillChain[chain - 1] = id;
        addSkillOnce(id);
    }
    addSkillOnce(record->prof * 1000 + 10500);
    if (record->isFake) return true;
    refreshProps();
    hp = maxHp();
    sp = maxSp;
    skill4Listener_ = ListenerHandle::listen(SKILL4_EVENT, [this] { castSkill4(); });
    return true;
}

// ---- Frame ----------------------------------------------------------------------------------

void Player::update(float dt) {
    Unit::update(dt);
    spTimer -= dt;
    if (spTimer < 0.f) {
        // Adding a second instead of setting one keeps the overshoot, so refills do not drift. A
        // long frame gives one refill, and the frames after it catch up.
        spTimer += 1.f;
        int gain = option::spRefillRate;
        if (GameContext::globalInfo && GameContext::globalInfo->isVip) gain = static_cast<int>(gain * 1.5f);
        addSp(gain);
    }
    physics->refresh(dt);
    handleInput();
    updateAttack();
    updateStateAnimation();
    refreshDisplay(dt);
}

void Player::handleInput() {
    Joystick& joy = Joystick::instance();
    std::array<int, 3> petSkills{-1, -1, -1}, petIds{-1, -1, -1};
    PetMgr::instance().getActvieSkillId(petSkills);
    PetMgr::instance().getUsedPet(petIds);
    physics->stopPositive();
    if (isAlive()) {
        if (joy.left) physics->keyLeft = true;
        // With opposite directions held, right wins over left and down over up.
        if (joy.right) physics->keyRight = true, physics->keyLeft = false;
        if (joy.up) physics->keyUp = true;
        if (joy.down) physics->keyDown = true, physics->keyUp = false;
        // A handler may start a skill or end the battle: walk a copy.
        const std::vector<Joystick::KeyEvent> events = joy.events;
        joy.clearEvents();
        for (const Joystick::KeyEvent& e : events) {
            if (!isAlive()) break;
            switch (e.key) {
                case Joystick::KEY_ATTACK: onAttackKeyDown(); break;
                case Joystick::KEY_SKILL1:
                case Joystick::KEY_SKILL2:
                case Joystick::KEY_SKILL3:
                case Joystick::KEY_SKILL4: {
                    // Relies on the skill keys following KEY_ATTACK one by one: the third gives n
                    // 3, slot 300 and skillChain[2].
                    const int n = e.key - Joystick::KEY_ATTACK;
                    if (checkHasSkill(100 * n)) onSkillKeyDown(skillChain[n - 1], 100 * n);
                    break;
                }
                case Joystick::KEY_AID:
                    // The aid item is taken only after the cast succeeded, so a refused cast costs
                    // nothing.
                    if (bagCount(AID_ITEM) >= 1 && onCastAid()) {
                        bag()->removeItem(AID_ITEM, 1);
                        if (BattleScene* c = GameContext::battleScene) c->setAidBtn(bagCount(AID_ITEM) > 0);
                    }
                    break;
                case Joystick::KEY_HP: useHpPotion(); break;
                case Joystick::KEY_PET1:
                case Joystick::KEY_PET2:
                case Joystick::KEY_PET3: {
                    const int i = e.key - Joystick::KEY_PET1;
                    if (petSkills[i] != -1) onCastPetSkill(petSkills[i], petIds[i]);
                    break;
                }
                default: break;
            }
        }
    }
    // Also drops presses made while the hero is dead or added by a handler, so they do not fire in
    // a later frame.
    joy.clearEvents();
}

// ---- Combo and skills -----------------------------------------------------------------------

void Player::onAttackKeyDown() {
    if (!hasCombo) return;
    const int64_t now = getMillisecond();
    // A press within 350 ms of lastAttackMs takes the next step and a later one starts again at 0;
    // with three steps the order is 0, 1, 2, 0. lastAttackMs begins far in the past, so the first
    // press starts at 0.
    int index = lastAttackMs + COMBO_WINDOW_MS < now ? 0 : comboIndex + 1;
    if (index >= comboData.count || index < 0) index = 0;
    const int skillId = comboData.skill[index];
    // A refused press leaves index and time alone, so the next try picks up from the same step.
    if (!canAttack(skillId)) return;
    comboIndex = index;
    lastAttackMs = now;
    normalAttack(skillId);
}

void Player::handleAnimationStunEnd(const SpriteEvent& e) {
    // For a skill of type 0 the combo window counts again from here, not from the key press. The
    // test comes before Unit's handler so that it sees the state and skill the event found.
    if (battleState == BATTLE_ATTACK && curSkill && curSkill->type() == 0) lastAttackMs = getMillisecond();
    Unit::handleAnimationStunEnd(e);
}

void Player::normalAttack(int skillId) {
    if (Skill* s = addSkillOnce(skillId)) startAttack(s);
}

bool Player::checkHasSkill(int slot) {
    if (charInfo && charInfo->hasSkill(slot)) return true;
    // Asking for slot 400 without owning it has a side effect: it opens the gift offer.
    if (slot == 400) BattleScene::openGiftOffer(BattleScene::GiftOffer::MARS);
    return false;
}

bool Player::hurtStanding() const {
    const int stance = curStance();
    return battleState == BATTLE_HURT && (stance == STANCE_STAND || stance == STANCE_WALK || stance == STANCE_SHIFT);
}

std::optional<int> Player::readySkillCost(const Skill& skill, int skillId) {
    const int cost = skill.data ? skill.data->conSp : 0;
    // SP is checked before the cooldown, so a skill held back by both shows one prompt. Nothing is
    // deducted here; the caller pays, and a cost of 0 is still a valid result, distinct from none.
    if (!option::disableSP && sp < cost) {
        prompt(LANG_NO_SP);
        GameContext::enableWarningSp();
        return std::nullopt;
    }
    if (!option::disableCD && isSkillCooling(skillId)) {
        prompt(LANG_COOLING);
        return std::nullopt;
    }
    return cost;
}

void Player::onSkillKeyDown(int skillId, int slot) {
    // The fourth button also works while hurt in a standing stance, where the others need
    // canAttack.
    if ((slot == 400 && hurtStanding()) || canAttack(skillId)) skillStart(skillId, slot);
}

void Player::skillStart(int skillId, int /*slot*/) {
    auto it = skills.find(skillId);
    if (it == skills.end() || !it->second) return;
    Skill* s = it->second.get();
    const std::optional<int> cost = readySkillCost(*s, skillId);
    if (!cost) return;
    if (!option::disableSP) addSp(-*cost);
    startAttack(s);
    if (GuideManager::instance().isInGuideLevel()) option::disableCD = 0;
}

void Player::startAttack(Skill* skill) {
    if (!skill) return;
    const int chain = chainOf(skill->id);
    if (chain >= 1 && chain <= 4) AchievementManager::instance().onCastSkill();
    Unit::startAttack(skill);
}

Skill* Player::addSkillOnce(int skillId) {
    auto it = skills.find(skillId);
    // Reusing the stored object keeps pointers to it, such as curSkill, valid; replacing it would
    // not.
    if (it != skills.end()) return it->second.get();
    return Unit::addSkill(skillId);
}

void Player::activitySkill(int skillId) {
    const int chain = chainOf(skillId);
    // A button only moves up its chain here: with 10203 on it, 10201 is added to the skills but
    // not put on the button.
    if (chain >= 1 && chain <= 4 && skillId > skillChain[chain - 1]) skillChain[chain - 1] = skillId;
    addSkillOnce(skillId);
}

void Player::castSkill4() {
    // Sets the button outright, whatever id it held, and starts the skill with no SP or cooldown
    // test here.
    skillChain[3] = 10400;
    if (Skill* s = addSkillOnce(10400)) startAttack(s);
}

// ---- Aid and pets ---------------------------------------------------------------------------

bool Player::onCastAid() {
    if (!option::disableCD) {
        const Cooldown* cd = cooldowns.getCooldown(aidCooldownId);
        if (cd && !cd->isReady()) {
            prompt(LANG_COOLING);
            shake(5, 0, 0.5f);
            return false;
        }
    }
    // An aid without its row, sprite or skill would enter the battle empty: nothing is spent.
    Aid* aid = initialized(std::make_unique<Aid>(aidId),
                           [this](Aid& made) { return made.init(aidLevel, this) && scene; });
    if (!aid) return false;
    cooldowns.start(aidCooldownId, aidCooldownMs, scene->battleTimeMs());
    aid->enterScene(scene, pos);
    return true;
}

void Player::onCastPetSkill(int skillId, int /*petId*/) {
    if (!hurtStanding() && !canAttack(skillId)) return;
    Skill* s = addSkillOnce(skillId);
    if (!s) return;
    const std::optional<int> cost = readySkillCost(*s, skillId);
    if (!cost) return;
    const int now = scene ? scene->battleTimeMs() : 0;
    cooldowns.start(skillId, s->cooldown(), now);
    std::array<int, 3> petSkills{-1, -1, -1};
    PetMgr::instance().getActvieSkillId(petSkills);
    for (int other : petSkills) {
        // The other pet skills get a shared wait of 3000 ms, but one already cooling keeps its own
        // time, which might be longer.
        if (other != -1 && other != skillId && !isSkillCooling(other)) cooldowns.start(other, PET_SKILL_SHARED_CD_MS, now);
    }
    if (!option::disableSP) addSp(-*cost);
    // The cast starts the cooldown again, less the unit's cooldown cut, as for every skill.
    startAttack(s);
}

// ---- HP potion ------------------------------------------------------------------------------

void Player::useHpPotion() {
    if (bagCount(POTION_ITEM) < 1) {
        if (GameContext::globalInfo && GameContext::globalInfo->isStrengthen)
            openPotionOffer();
        else
            BattleScene::openGiftOffer(BattleScene::GiftOffer::STRENGTHEN);
        return;
    }
    // Full is the hero's own HP and SP, never what a bar shows.
    if (hp >= maxHp() && sp >= maxSp) {
        prompt(LANG_FULL);
        return;
    }
    // Either value being short is enough to use a potion, which restores half of both maxima: a
    // hero with full HP still gains SP.
    addHp(maxHp() / 2);
    addSp(maxSp / 2);
    bag()->removeItem(POTION_ITEM, 1);
    if (BattleScene* c = GameContext::battleScene) c->setHpBtn(bagCount(POTION_ITEM) > 0);
    if (sprite) {
        sprite->playEffect(asset::HEAL_HP.skeleton, asset::HEAL_HP.animation, false);
        sprite->playEffect(asset::HEAL_SP.skeleton, asset::HEAL_SP.animation, false);
    }
}

void Player::openPotionOffer() {
    eng::ui::Widget* dialog = vorc::getLayoutCfg("PayCheck.ExportJson");
    if (!dialog) return;  // the loader wrote the error line; the battle goes on
    // The shown price is a literal apart from POTION_PRICE, which the cash test below uses; change
    // both together. A missing label is just skipped.
    if (auto* t = dynamic_cast<eng::ui::Text*>(eng::ui::findWidget(dialog, "TxtDiamon"))) t->setString("50");
    if (auto* t = dynamic_cast<eng::ui::Text*>(eng::ui::findWidget(dialog, "TxtDes1"))) {
        std::string text = ResourceManager::instance().getLangData(LANG_POTION_OFFER);
        strreplace(text, "|0|", "10");
        t->setString(text);
    }
    eng::RefPtr<eng::ui::Widget> held(dialog);
    auto close = [held]() {
        // Pairs with the pauseFor below through the same reason, PAUSE_DIALOG. held keeps the
        // dialog alive while the handler of one of its own buttons removes it.
        if (GameContext::gameScene) GameContext::gameScene->resumeFor(GameScene::PAUSE_DIALOG);
        held->removeFromParent();
    };
    if (eng::ui::Widget* ok = eng::ui::findWidget(dialog, "BtnCheck")) {
        ok->addTouchEventListener([close](eng::Ref*, int phase) {
            if (!GameContext::isTouchEventEnd(phase)) return;
            if (!GameContext::globalInfo || GameContext::globalInfo->getCash() < POTION_PRICE) {
                ActionCaster::instance().castErrorPrompt(3, POTION_PRICE);
                return;
            }
            GameContext::payConfirm(POTION_SHOP_ID, false);
            close();
        });
    } else {
        ENG_ERROR("PayCheck.ExportJson: no widget \"BtnCheck\"");
    }
    if (eng::ui::Widget* cancel = eng::ui::findWidget(dialog, "BtnCancel")) {
        cancel->addTouchEventListener([close](eng::Ref*, int phase) {
            if (GameContext::isTouchEventEnd(phase)) close();
        });
    } else {
        ENG_ERROR("PayCheck.ExportJson: no widget \"BtnCancel\"");
    }
    if (scene) scene->pauseFor(GameScene::PAUSE_DIALOG, true);
    BattleScene::showOffer(dialog);
}

// ---- Cooldowns for the controls -------------------------------------------------------------

const Cooldown* Player::getSkillCooldown(int slot) const {
    return charInfo ? cooldowns.getCooldown(charInfo->getCurSkillIdInChain(slot)) : nullptr;
}
const Cooldown* Player::getAidCooldown() const { return cooldowns.getCooldown(aidCooldownId); }
const Cooldown* Player::getPetSkillCooldown(int skillId) const { return cooldowns.getCooldown(skillId); }

void Player::handleCooldownCdEvent(const SpriteEvent&) { cooldowns.resetAll(); }

// ---- Position -------------------------------------------------------------------------------

void Player::onEnterScene(const Vec3& position) {
    setPos(position);
    physics->reset(position.x, position.y, position.z);
    if (!scene) return;
    scene->enter(this);
    // The pets in use come with the hero into the battle, so that their specials apply.
    if (charInfo && !charInfo->isFake && pets.empty()) {
        // An entry with pets already present spawns none, and -1 marks an unused slot.
        std::array<int, 3> used{-1, -1, -1};
        PetMgr::instance().getUsedPet(used);
        for (int id : used)
            if (id != -1) spawnPet(id, PetMgr::instance().getPetLevel(id));
    }
}

void Player::preExitScene() {
    if (scene) scene->exit(this);
}

void Player::resetPos() {
    if (scene) setPosTo(scene->getHeroSpawnPoint());
}

void Player::setPosTo(eng::Vec2 point) {
    // The point lies on the drawn map, where depth takes half its size, so its y is doubled: (300,
    // 100) becomes x 300, height 0, depth 200.
    placeAt({point.x, 0.f, point.y * 2.f});
}

void Player::stopMove() {
    physics->stopPositive();
    // Held keys are cleared as well as movement paused; resumeMove lifts only the pause, and the
    // next handleInput sets the keys anew.
    physics->setPause(true);
}

void Player::resumeMove() { physics->setPause(false); }

void Player::levelUpEffect() {
    if (sprite) sprite->playEffect(asset::LEVEL_UP.skeleton, asset::LEVEL_UP.animation, false);
}

}  // namespace zel
