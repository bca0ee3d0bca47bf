#include "objects/Reactor.h"

#include "battle/GameScene.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {
unsigned g_reactorSerial = 0;
}  // namespace

Reactor::Reactor(const ReactorData* row, unsigned serial)
    : Object(TYPE_REACTOR, serial), reactorId(row->id), data(row), reactorType(row->type), state(row->initState) {}

bool Reactor::init(float x, float y, float z, int f) {
    setPos({x, y, z});
    if (f != 0) facing = f < 0 ? FACING_LEFT : FACING_RIGHT;
    return true;
}

bool Reactor::canBeAttacked() const { return (data->flags & 1u) != 0; }

std::string Reactor::skeletonName() const { return data->sprite.str(); }

void Reactor::onEnterScene(const Vec3& position) {
    setPos(position);
    if (scene) scene->enter(this);
}

void Reactor::preExitScene() {
    if (scene) scene->exit(this);
}

Reactor* ReactorFactory::make(int id, float x, float y, float z, int facing) {
    const ReactorData* row = ResourceManager::instance().getReactorData(id);
    if (!row || row->type < Reactor::KIND_PLAIN || row->type > Reactor::KIND_POINT) return nullptr;
    Reactor* r = row->type == Reactor::KIND_POINT ? new PointObj(row, ++g_reactorSerial) : new Reactor(row, ++g_reactorSerial);
    if (!r->init(x, y, z, row->type == Reactor::KIND_TRAP ? 0 : facing)) {
        delete r;
        return nullptr;
    }
    return r;
}

void ReactorFactory::resetSerials() { g_reactorSerial = 0; }

}  // namespace zel
