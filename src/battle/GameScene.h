#pragma once
// The battle model. So far only its battle HUD, where the combo counter goes.
namespace eng { class Node; }

namespace zel {

class GameScene {
public:
    eng::Node* getBattleUI() const { return battleUI; }

    eng::Node* battleUI = nullptr;  // the battle HUD (not owned)
};

}  // namespace zel
