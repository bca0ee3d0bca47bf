#pragma once
// The scene of one battle, created for a level id: the world layer (map, units, effects and
// weather), the HUD, the on-screen controls, the modal overlay, the story layer and the battle
// model. It runs on the game context's battle scheduler, so pausing that scheduler's targets
// pauses the whole battle world; the loading view and the gift offer keep the engine's
// scheduler and run on while the battle is paused.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {
struct Color4B;
class LayerColor;
class Sprite;
namespace skel { class SkeletonAnimation; }
}  // namespace eng

namespace zel {

class BattleLayer;
class BattleUILayer;
class GameScene;
class InputLayer;
class Player;
class PlotLayer;
class ScreenSqureEffect;
class ShadowLayer;
class UnitSprite;
struct CutSceneData;

class BattleScene : public eng::Scene {
public:
    static constexpr const char* NAME = "BattleScene";
    // The loading view's local z and the gift offer's name: both keep running while paused.
    static constexpr int LOADING_VIEW_Z = 3001;
    static constexpr const char* GIFT_PANEL_NAME = "GiftPanel";
    static constexpr float BOSS_DIALOG_DELAY = 15.f;
    // Frames the HUD's pick-up log stays before it is cleared.
    static constexpr int EQU_TEXT_FRAMES = 150;
    static constexpr int HUD_Z = 1, INPUT_Z = 2, SNAPSHOT_Z = 4, OVERLAY_Z = 5, EFFECT_Z = 6, PLOT_Z = 6;

    static BattleScene* create(int levelId);
    // What a battle needs of the tables: the level with its scenes and its description. An
    // error line names what is missing.
    static bool canCreate(int levelId);

    BattleScene();
    ~BattleScene() override;
    virtual bool init(int levelId);
    void onEnter() override;
    void cleanup() override;
    // The battle model and everything it holds go; the scene shows an empty world.
    void releaseModel();
    using eng::Node::addChild;
    void addChild(eng::Node* child, int z, const std::string& name) override;
    // The tag form always runs on the battle's scheduler, whatever the child's name or z.
    void addChild(eng::Node* child, int z, int tag);

    // From the model's battle start: HUD, controls, no overlay; the battle runs.
    virtual void battleStart();
    virtual void battleCountStart();
    virtual void battleCountEnd();
    virtual void showInputLayer();
    // Pauses every target of the battle scheduler; with a snapshot, a blurred picture of the
    // world covers it.
    virtual void battlePause(bool withSnapshot);
    // The blurred picture of the world over it, once per pause (a pause held first for a reason
    // without one gets it from a later reason that asks for it).
    virtual void takePauseSnapshot();
    virtual void clearPause();
    virtual void battleResume();
    virtual void showPauseView();
    virtual void closePauseView();

    // A battle pauses for several reasons at once. The first reason held pauses it
    // (battlePause); it runs again (battleResume) only when the last one is released.
    // Each holder releases only what it held: a release of a reason not held does nothing. A
    // reason held with the snapshot while the battle is already paused adds the snapshot.
    enum PauseReason { PAUSE_MENU, PAUSE_HERO_DEATH, PAUSE_TIME_OUT, PAUSE_OFFER, PAUSE_DIALOG, PAUSE_PET_CUT_IN,
                       PAUSE_STORY, PAUSE_ACCOUNT, PAUSE_REASON_COUNT };
    void holdPause(PauseReason reason, bool withSnapshot = true);
    void releasePause(PauseReason reason);
    bool isPaused() const;
    int pauseHolds(PauseReason reason) const { return pauseHolds_[reason]; }

    // ---- Overlays ---------------------------------------------------------------------------
    // Hides the controls and the HUD and makes an overlay of the type (not yet added).
    ShadowLayer* makeShadow(int type);
    // Removes the overlay and the dark layer; the controls and the HUD show again.
    virtual void clearShadow();
    virtual void showReviveDialog();
    virtual void showContinueDialog();
    virtual void battleEnd();
    virtual void battleAccount();
    virtual void showPrelog(const std::string& title, const std::string& subtitle);
    virtual void showDialog(const CutSceneData* row, bool isNew);
    virtual void clearDialog();
    // An overlay or a result screen is up.
    virtual bool hasOverlay() const { return overlay != nullptr; }

    // ---- Screen effects ---------------------------------------------------------------------
    virtual void enableWarning(bool on);
    virtual void enableCharming(bool on);
    virtual void playCharming();
    // After 15 s the boss's story step starts and the enemies stop acting.
    void showBossDialog();
    void callBossDialog();

    virtual PlotLayer* getPlotLayer();
    // The world layer, where the map, the units' sprites and the battle's effects live.
    virtual eng::Node* getBattleView();
    // A unit's sprite and its companion node (the shadow) on the world layer, and off again.
    void addUnitSprite(UnitSprite* sprite);
    void removeUnitSprite(UnitSprite* sprite);
    void setMap(eng::Node* node, int z);
    void removeMap(eng::Node* node);
    // A one-shot effect on the world layer, released the frame after its animation completes.
    void playSkeletonAnim(eng::skel::SkeletonAnimation* anim, const std::string& name);

    // ---- HUD, controls and offers, for the battle model ---------------------------------------
    // The model reaches the screens only through these relays; each does nothing while the
    // HUD or the controls are absent.
    void setHeroHp(int oldPercent, int newPercent);
    void updateHeroHp();
    void setHeroSp(int oldPercent, int newPercent);
    void setHeroLv();
    void updateHeroLv();
    void updateBonus(int coins, int equipments);
    void setBossHp(int oldHp, int hp, int hpPerBar, const std::string& name);
    void setMobHp(int oldPercent, int newPercent);
    void setMobHpVisible(bool visible);
    void updateTimeMeter(float remaining);
    void setTimeMeterVisible(bool visible);
    void setEquipGetString(const std::string& itemName, const eng::Color4B& colour);
    void setBuffString(const std::string& text);
    void updateLevelMSG(int progress);
    void setTitleNum(int wave);
    void updateCooldown(Player* hero, float dt);
    void updateSpView(int sp);
    void setHpBtn(bool enabled);
    void setAidBtn(bool enabled);
    // The HUD as a node (the combo counter's parent), or null.
    eng::Node* hudNode() const;
    // An offer the hero's input opens (a gift pack, a purchase dialog): on the running scene
    // at local z 100 under GIFT_PANEL_NAME, so it runs on while the battle is paused.
    static void showOffer(eng::Node* offer);
    enum class GiftOffer { MARS, STRENGTHEN };
    static void openGiftOffer(GiftOffer offer);

    BattleUILayer* getHud() const { return hud; }
    InputLayer* getInputLayer() const { return inputLayer; }
    GameScene* getModel() const { return model.get(); }
    // Entered and not covered by the pushed pause view.
    bool isEntered() const { return entered; }

    eng::RefPtr<eng::LayerColor> darkLayer;
    bool paused = true;
    std::set<void*> pausedTargets;
    eng::Node* worldLayer = nullptr;    // child (a BattleLayer once init ran)
    BattleUILayer* hud = nullptr;       // child
    InputLayer* inputLayer = nullptr;   // child
    ShadowLayer* overlay = nullptr;     // child
    PlotLayer* plotLayer = nullptr;     // child
    eng::Sprite* pauseSnapshot = nullptr;  // child
    std::vector<eng::RefPtr<eng::Node>> finishedEffects;
    ScreenSqureEffect* warningEffect = nullptr;       // child
    eng::RefPtr<ScreenSqureEffect> charmingEffect;    // kept while charming is on
    int continueDialogs = 0;
    int battleEnds = 0;
    int reviveDialogs = 0;
    bool warningOn = false;

protected:
    void update(float dt) override;
    void addAtOrigin(eng::Node* node, int z);
    void addOverlay(int type);

    bool entered = false;
    std::unique_ptr<GameScene> model;
    int levelId = 0;

private:
    std::array<int, PAUSE_REASON_COUNT> pauseHolds_{};
};

}  // namespace zel
