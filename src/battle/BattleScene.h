#pragma once
// The scene of one battle, created for a level id. It runs on the game context's battle
// scheduler, so pausing that scheduler's targets pauses the whole battle world.
//
// Only what the game context and the UI observer call: the scene sets the context's battle
// pointers, owns its battle model and keeps the loading view and the gift offer on the
// engine's scheduler. The world layer, the HUD, the controls, overlays and the story layer come
// with the battle scene; until then the scene shows nothing and the operations do nothing.
#include <array>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class LayerColor;
namespace skel { class SkeletonAnimation; }
}  // namespace eng

namespace zel {

class GameScene;
class BattleUILayer;
class UnitSprite;
struct CutSceneData;
class InputLayer;
class PlotLayer;

class BattleScene : public eng::Scene {
public:
    static constexpr const char* NAME = "BattleScene";
    // The loading view's local z and the gift offer's name: both keep running while paused.
    static constexpr int LOADING_VIEW_Z = 3001;
    static constexpr const char* GIFT_PANEL_NAME = "GiftPanel";

    static BattleScene* create(int levelId);
    // What init needs: the level table holds the level.
    static bool canCreate(int levelId);

    BattleScene();
    ~BattleScene() override;
    virtual bool init(int levelId);
    void onEnter() override;
    void cleanup() override;
    using eng::Node::addChild;
    void addChild(eng::Node* child, int z, const std::string& name) override;

    virtual void battleCountStart() {}
    virtual void battleCountEnd() {}
    virtual void showInputLayer() {}
    virtual void clearShadow() {}
    virtual void clearPause() {}
    virtual void battlePause(bool withSnapshot) { (void)withSnapshot; }
    virtual void battleResume() {}

    // A battle pauses for several reasons at once. The first reason held pauses it
    // (battlePause(true)); it runs again (battleResume) only when the last one is released.
    // Each holder releases only what it held: a release of a reason not held does nothing.
    enum PauseReason { PAUSE_MENU, PAUSE_HERO_DEATH, PAUSE_TIME_OUT, PAUSE_OFFER, PAUSE_DIALOG, PAUSE_PET_CUT_IN,
                       PAUSE_STORY, PAUSE_REASON_COUNT };
    void holdPause(PauseReason reason);
    void releasePause(PauseReason reason);
    bool isPaused() const;
    int pauseHolds(PauseReason reason) const { return pauseHolds_[reason]; }
    virtual void closePauseView() {}
    virtual void enableCharming(bool on) { (void)on; }
    virtual PlotLayer* getPlotLayer() { return nullptr; }
    // The world layer, where the map, the units' sprites and the battle's effects live.
    virtual eng::Node* getBattleView() { return worldLayer; }
    // A unit's sprite and its companion node (the shadow) on the world layer, and off again.
    void addUnitSprite(UnitSprite* sprite);
    void removeUnitSprite(UnitSprite* sprite);
    // A one-shot effect on the world layer, removed when its animation completes.
    void playSkeletonAnim(eng::skel::SkeletonAnimation* anim, const std::string& name);
    // Overlays and screen effects; they come with the battle scene (stand-ins: counted).
    virtual void showContinueDialog() { ++continueDialogs; }
    virtual void showPrelog(const std::string&, const std::string&) {}
    virtual void showDialog(const CutSceneData*, bool) {}
    virtual void clearDialog() {}
    virtual void battleEnd() { ++battleEnds; }
    virtual void enableWarning(bool on) { warningOn = on; }
    virtual void playCharming() {}
    // An overlay or a result screen is up.
    virtual bool hasOverlay() const { return false; }

    BattleUILayer* getHud() const { return hud; }
    InputLayer* getInputLayer() const { return inputLayer; }
    GameScene* getModel() const { return model.get(); }
    // Entered and not covered by the pushed pause view.
    bool isEntered() const { return entered; }

    BattleUILayer* hud = nullptr;       // children (none yet)
    InputLayer* inputLayer = nullptr;
    eng::Node* worldLayer = nullptr;    // child, made by init
    eng::LayerColor* darkLayer = nullptr;  // one reference held
    int continueDialogs = 0;
    int battleEnds = 0;
    bool warningOn = false;

protected:
    bool entered = false;
    std::unique_ptr<GameScene> model;
    int levelId = 0;

private:
    std::array<int, PAUSE_REASON_COUNT> pauseHolds_{};
};

}  // namespace zel
