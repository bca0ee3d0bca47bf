#include "objects/Mob.h"

#include <cstdlib>

#include "app/Utils.h"
#include "battle/GameScene.h"
#include "objects/BattleRandom.h"
#include "objects/MobAI.h"
#include "resource/ResourceManager.h"

namespace zel {

Mob::Mob(unsigned id, unsigned serial) : Unit(TYPE_MOB, serial), mobId(id) {
    camp = CAMP_MOB;
    hp = baseMaxHp = 1000;
}

Mob::~Mob() = default;

bool Mob::init() {
    mobData = ResourceManager::instance().getMobData(static_cast<int>(mobId));
    if (!mobData) return false;
    const MobData& row = *mobData;
    scale = row.scale > 0.f ? row.scale : 1.f;
    shadowScale = row.shadowScale > 0.f ? row.shadowScale : 1.f;
    unitFlags = static_cast<int>(row.flags);
    rank = row.sType;
    hp = baseMaxHp = row.HP;
    baseAtk = row.ATK;
    baseDef = row.DEF;
    walkSpeed = row.walkSpeed;
    mobBuffId = mobBuffLevel = 0;
    if (!row.buffId.view().empty()) {
        std::vector<std::string> entries, parts;
        strsplit(row.buffId.str(), '|', entries);
        if (!entries.empty()) {
            strsplit(entries[static_cast<size_t>(battleRandom(static_cast<int>(entries.size())))], '_', parts);
            if (parts.size() == 2) {
                mobBuffId = std::atoi(parts[0].c_str());
                mobBuffLevel = std::atoi(parts[1].c_str());
            }
        }
    }
    refreshCombatPower();
    ai.reset(MobAI::createAI(row.templateID, this));
    hitAnims = {"hit0", "hit1"};
    if (unitFlags & 1) walkAnim = riseAnim = jumpUpAnim = landAnim = "idle";
    if (!row.walk.view().empty()) walkAnim = row.walk.str();
    return true;
}

void Mob::onEnterScene(const Vec3& position) {
    setPos(position);
    physics->reset(position.x, position.y, position.z);
    if (scene) scene->enter(this);
}

void Mob::preExitScene() {
    if (scene) scene->exit(this);
}

void Mob::update(float dt) {
    Unit::update(dt);
    if (isAlive() && ai && scene && scene->mobsActive) ai->update(dt);
    updateBody(dt);
}

bool Mob::canotFall() const { return mobData && mobData->canNotFall == 1; }

}  // namespace zel
