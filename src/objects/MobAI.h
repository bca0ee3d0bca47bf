#pragma once
// The enemy AI.
//
// Stand-in: answers whether its enemy faces the hero and records a defend; the AI's states,
// chasing and skill choice come with the AI.
namespace zel {

class Mob;

class MobAI {
public:
    explicit MobAI(Mob* mob) : mob(mob) {}
    virtual ~MobAI() = default;
    static MobAI* createAI(int templateId, Mob* mob);

    virtual void update(float) {}
    // The enemy looks toward the hero (false without a hero).
    bool isFaceToHero() const;
    void startDefend() { ++defends; }

    Mob* mob = nullptr;
    int defends = 0;
};

}  // namespace zel
