#pragma once
// The battle model. So far only the revive a purchase asks for and the battle HUD, where the
// combo counter goes.
namespace eng { class Node; }

namespace zel {

class GameScene {
public:
    void heroRevive() { ++revives; }
    eng::Node* getBattleUI() const { return battleUI; }

    int revives = 0;
    eng::Node* battleUI = nullptr;  // the battle HUD (not owned)
};

}  // namespace zel
