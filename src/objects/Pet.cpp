#include "objects/Pet.h"

#include "battle/GameScene.h"

namespace zel {

namespace {
unsigned g_petSerial = 0;
}  // namespace

Pet::Pet(unsigned id, unsigned serial) : Unit(TYPE_PET, serial), petId(id) {
    camp = CAMP_HERO;
    setPhysics(std::make_unique<PetUnitPhysics>(this));
}

Pet::~Pet() = default;

Pet* Pet::create(int id) {
    if (id < 0) return nullptr;
    return new Pet(static_cast<unsigned>(id), ++g_petSerial);
}

void Pet::resetSerials() { g_petSerial = 0; }

void Pet::onEnterScene(const Vec3& position) {
    setPos(position);
    physics->reset(position.x, position.y, position.z);
    if (scene) scene->enter(this);
}

void Pet::preExitScene() {
    if (scene) scene->exit(this);
}

void Pet::setOwner(Unit* unit) {
    if (!unit) return;
    owner = unit;
    camp = unit->camp;
}

void Pet::update(float dt) {
    Unit::update(dt);
    updateBody(dt);
}

}  // namespace zel
