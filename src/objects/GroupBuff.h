#pragma once
// Group buffs act on every enemy of the battle at once; the battle model owns them
// (GameScene::addGroupBuff / removeGroupBuff).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zel {

struct BuffData;
class GameScene;
class Unit;

class GroupBuff {
public:
    enum Kind : int { KIND_PROP = 1001, KIND_STATE = 1002 };
    static constexpr int KIND_BATTLE = 2;  // the only group kind in use: the whole battle

    GroupBuff(const BuffData* row, int level, Unit* sender, int kind);
    virtual ~GroupBuff() = default;
    GroupBuff(const GroupBuff&) = delete;
    GroupBuff& operator=(const GroupBuff&) = delete;

    virtual void addSingleTarget(Unit*) {}
    virtual void removeSingleTarget(Unit*) {}
    virtual void applySingleTarget(Unit*, int) {}

    void add();
    // Undoes the effect on every target and the sender's record; the model calls it once,
    // before it deletes the group buff. Afterwards the group buff takes no targets.
    void remove();
    void apply();
    void update(float dt);
    void addTarget(Unit* unit);
    void removeTarget(Unit* unit);
    // A further sender of this id: the effect is not applied again, and it lasts until its last
    // sender is gone.
    void addSender(Unit* unit);
    void removeSender(Unit* unit);
    // A unit that is being deleted: forgotten without callbacks into it.
    void forgetUnit(const Unit* unit);
    std::string getBuffName() const;
    float amount(int i) const;
    int property(int i) const;

    bool active = true;
    bool acceptsTargets = true;
    std::map<int, Unit*> targets;  // by instance id
    Unit* sender = nullptr;
    std::vector<Unit*> moreSenders;  // the senders of later group buffs of this id
    GameScene* scene = nullptr;  // the battle model that holds it: the sender's
    int type = 0;
    int id = 0;
    int level = 0;
    const BuffData* data = nullptr;
    int kind = 0;
    int state = 0;
    float lastTime = 0.f, elapsed = 0.f, period = 0.f, lastTickTime = 0.f;
    int64_t createdMs = 0;  // the wall clock at creation, milliseconds
    int applyCount = 0, maxCount = 0, sType = 0;

private:
    void requestRemoval();
};

class PropGroupBuff : public GroupBuff {
public:
    using GroupBuff::GroupBuff;
    void addSingleTarget(Unit* unit) override;
    void removeSingleTarget(Unit* unit) override;
};

class StateGroupBuff : public GroupBuff {
public:
    using GroupBuff::GroupBuff;
    void addSingleTarget(Unit* unit) override;
    void removeSingleTarget(Unit* unit) override;
};

}  // namespace zel
