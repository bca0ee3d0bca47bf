#pragma once
// The battle model of one battle, owned by its battle scene.
//
// Only the operations the game context and the UI observer call; the model itself (registry,
// frame loop, battle flow) comes with the battle model. The operations here do nothing yet
// beyond counting the revives asked for.
namespace eng { class Node; }

namespace zel {

class BattleScene;

class GameScene {
public:
    explicit GameScene(int levelId = 0, BattleScene* scene = nullptr) : levelId(levelId), battleScene(scene) {}
    virtual ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    virtual void battleStart() {}
    virtual void battlePause(bool withSnapshot) { (void)withSnapshot; }
    virtual void battleResume() {}
    virtual void heroRevive() { ++revives; }
    virtual void endRemoveBuff() {}
    virtual void setPortalsActivate(bool on) { (void)on; }

    // The battle HUD, where the combo counter goes (not owned).
    eng::Node* getBattleUI() const { return battleUI; }

    const int levelId;
    BattleScene* const battleScene;  // not owned
    bool mobsActive = true;          // enemies act
    eng::Node* battleUI = nullptr;
    int revives = 0;
};

}  // namespace zel
