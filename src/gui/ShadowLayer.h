#pragma once
// The modal overlay host: a full-screen dark layer holding one piece of content chosen by its
// type (title card, dialogue, one of the four result views, a guide step, the pause view, or
// nothing). It stops every touch from reaching what lies below it. When its content is done
// it posts the type's flow code, whose listener decides what comes next, or removes itself.
#include <memory>
#include <string>
#include <utility>

#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"
#include "resource/MetaData.h"

namespace eng {
class Touch;
class Event;
}  // namespace eng

namespace zel {

struct CutSceneData;
class BattleResultPanel;
class CutScenePanel;
class TalkDialog;

class ShadowLayer : public eng::LayerColor {
public:
    enum SHADOW_TYPE {
        SHADOW_PRELOG = 0,
        SHADOW_DIALOG = 1,
        SHADOW_FAILED = 2,
        SHADOW_SUCCESS = 3,
        SHADOW_GUIDE = 4,
        SHADOW_DAILY = 6,
        SHADOW_PAUSE = 7,
        SHADOW_TIMEOUT = 8,
        SHADOW_ACCOUNT = 9,
        SHADOW_MASK = 10,
    };
    static constexpr float FADE_TIME = 0.8f;
    static constexpr uint8_t DIM = 140;
    static constexpr uint8_t SUCCESS_DIM = 75;

    static ShadowLayer* create(int type);
    bool init(int type);
    ~ShadowLayer() override;

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch*, eng::Event*) {}

    void paramSetPrelog(const std::string& title, const std::string& description);
    void paramSetDialog(const CutSceneData* line) { dialogData = line; }
    void updateDailog(const CutSceneData* line);
    void shadowContentEnter();
    // The close handed to every content: posts the type's flow code or removes the layer.
    void shadowContentExit();
    // The flow code a type posts on closing, or -1 when it removes itself instead.
    static int flowCodeFor(int type);

    BattleResultPanel* getResultPanel() const { return resultPanel; }
    CutScenePanel* getCutScenePanel() const { return cutScenePanel; }
    TalkDialog* getTalkDialog() const { return talkDialog; }

    int shadowType = -1;
    std::unique_ptr<std::pair<std::string, std::string>> prelogTexts;
    const CutSceneData* dialogData = nullptr;  // not owned
    int dailyCount = -1;
    const GuideData* guideData = nullptr;  // not owned
    // The guide step's rectangle as shown: the record's, or where the step's item lies.
    GuideRect guideRect;
    static constexpr int GUIDE_CREST_STEP = 103;
    static constexpr int GUIDE_CREST_ITEM = 10112;
    // A guide step's talk box: its centre above the screen's bottom, how high the box and its
    // speaker's name reach from the bottom, and its centre below the top when it goes there.
    static constexpr float TALK_LIFT = 50, TALK_REACH = 110, TALK_TOP_DROP = 70;
    static constexpr const char* PAUSE_SHEET = "BattleFinished.plist";
    static constexpr const char* PAUSE_SHEET_IMAGE = "BattleFinished.png";

private:
    void showPrelog();
    void showPrelogDesc();
    // A black text outlined in white, fading in above the screen's centre.
    void fadeInPrelogText(const std::string& text, float size, int outline, float aboveCentre);
    void showDailog();
    void showResult(int resultType);
    void showGuide();
    void showPause();
    void showDaily();
    // The guide step's hole, in world points.
    eng::Rect guideHole() const;

    BattleResultPanel* resultPanel = nullptr;  // children
    CutScenePanel* cutScenePanel = nullptr;
    TalkDialog* talkDialog = nullptr;
    ListenerHandle touchListener;
};

}  // namespace zel
