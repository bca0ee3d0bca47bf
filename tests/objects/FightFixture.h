#pragma once
// A small fight on the pack's test skeletons: a hero "warrior" against enemies "pup" (1101) and
// "stalker" (1102) in a battle model without a battle scene, on a plain 4000 x 400 area,
// stepped with a fixed time step. Sprites are ticked before the model, as the battle
// scheduler does in the game. Shared by the combat tests and the battle-frame benchmark.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/Map.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "objects/Skill.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "sprites/KindSprites.h"

namespace zel::fight {

// Starts the skill when the unit may: alive, not cooling, standing or walking.
inline bool tryCast(Unit* u, int skillId) {
    Skill* s = u->getSkill(skillId);
    if (!s || !u->isAlive() || u->isSkillCooling(skillId) || !u->canAttack(skillId)) return false;
    u->startAttack(s);
    return true;
}

// Points the files at the bundled pack and loads the tables a fight reads.
inline void loadPack() {
    auto& files = eng::FileUtils::instance();
    files.setRoot(ZEL_ASSETS);
    files.setSearchPaths({"data", "spine"});
    auto& rm = ResourceManager::instance();
    rm.loadSkillData();
    rm.loadMobData();
    rm.loadBuffData();
    rm.loadLevelDescData();
    rm.loadProjctileData();
}

class Fight {
public:
    static constexpr int PUP = 1101;
    static constexpr int STALKER = 1102;
    static constexpr int HERO_COMBO[] = {10001, 10002, 10003, 10004};
    static constexpr int HERO_SKILL = 10100;  // two actions, root motion
    static constexpr float DT = 1.0f / 60.0f;

    explicit Fight(unsigned seed) {
        eng::seedAll(seed);
        GameScene::resetProcessState();
        scene = std::make_unique<GameScene>(0, nullptr);
        scene->map = std::make_unique<Map>("");
        scene->map->actRect = eng::Rect(0, 0, 4000, 400);
        scene->battlePhase = 1;
    }
    ~Fight() {
        scene.reset();  // deletes every object it holds
        GameScene::resetProcessState();
    }

    Player* addHero(float x, float depth) {
        auto* h = new Player(++heroSerial_);  // distinct guids: hit records are kept by them
        h->setSprite(PlayerSprite::createWithName("warrior", -1, 1.0f, h));
        h->baseMaxHp = h->hp = 4000;
        h->baseAtk = 60;
        h->baseDef = 10;
        h->baseCrtRate = 10;
        for (int id : HERO_COMBO) h->addSkill(id);
        h->comboData = {0, {HERO_COMBO[0], HERO_COMBO[1], HERO_COMBO[2], HERO_COMBO[3], 0}, 4};
        h->hasCombo = true;
        h->addSkill(HERO_SKILL);
        h->enterScene(scene.get(), {x, 0, depth});
        hero = h;
        return h;
    }

    Mob* addEnemy(int mobId, float x, float depth) {
        auto* m = new Mob(static_cast<unsigned>(mobId), ++serial_);
        if (!m->init()) {
            delete m;
            return nullptr;
        }
        m->setSprite(MobSprite::createWithName(m->mobData->avatar.str(), -1, m->scale, m));
        m->addSkill(mobId == PUP ? 41011 : 41021);
        m->addSkill(mobId == PUP ? 41013 : 41023);
        m->enterScene(scene.get(), {x, 0, depth / 2});  // entered at map depth: it stands at depth
        enemies.push_back(m);
        return m;
    }

    // One frame: every live sprite, then the model.
    void step() {
        for (Unit* u : scene->units.live) {
            if (u->sprite) u->sprite->update(DT);
        }
        scene->update(DT);
        eng::AutoreleasePool::instance().drain();
        ++frame;
    }

    std::unique_ptr<GameScene> scene;
    Player* hero = nullptr;
    std::vector<Mob*> enemies;
    int frame = 0;

private:
    unsigned serial_ = 0;
    unsigned heroSerial_ = 0;
};

}  // namespace zel::fight
