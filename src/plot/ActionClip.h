#pragma once
// Story steps: one clip per story action kind, made by ActionClipFactory. A clip does its
// effect in action() and completes with actionComplete(delay), which calls its completion
// callback at once or after delay seconds on the story scheduler. A step whose "target" or
// "var1" fields are missing is skipped with an error line naming the row and the field.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace zel {

enum ActionType : int {
    ACTION_CREATE_NPC = 0,
    ACTION_TALK_DIALOG = 1,
    ACTION_END_PLOT = 2,
    ACTION_TRIGGER_GUIDE = 3,
    ACTION_NPC_ATTACK = 4,
    ACTION_MOB_DIE = 5,
    ACTION_HIDE_TALK_DIALOG = 6,
    ACTION_DELAY = 7,
    ACTION_TO_MENU_SCENE = 8,
    ACTION_TRANSITION_EFFECT = 9,
    ACTION_TALK_SCENE = 10,
    ACTION_MOVE_CAMERA = 11,
    ACTION_SCENE_EFFECT = 12,
    ACTION_SHAKE = 13,
};

class ActionClip : public eng::Node {
public:
    using CompleteCallBack = std::function<void(ActionClip*)>;
    ~ActionClip() override;

    bool init() override { return true; }
    // target and var1 are null when the row lacks them.
    virtual void action(const std::string* target, const std::string* var1, float delay);
    // Unused by the game.
    virtual void preLoad(const std::string*, const std::string*) {}
    virtual void doActionComplete(float dt);
    // The clip asks for the end of the story once its step has returned.
    virtual bool endsPlot() const { return false; }

    void setActionCompleteCallBack(CompleteCallBack cb) { actionCompleteCallBack = std::move(cb); }
    void actionComplete(float delay);
    // Cancels the completion timer and drops the callback: nothing reaches the clip's owner.
    void cancel();

    int rowId = 0;  // the story row, for error lines

protected:
    // The "|" fields of var1 when it holds at least n; otherwise an error line naming the
    // missing field and false.
    bool fields(const std::string* var1, size_t n, std::vector<std::string>& out) const;
    bool needTarget(const std::string* target) const;

    CompleteCallBack actionCompleteCallBack;
};

class ActionClipFactory {
public:
    // A new clip for the action kind; a plain clip for an unknown one.
    static eng::RefPtr<ActionClip> make(int type);
};

#define ZEL_ACTION_CLIP(Name)                                                           \
    class Name : public ActionClip {                                                    \
    public:                                                                             \
        void action(const std::string* target, const std::string* var1, float delay) override; \
    }

ZEL_ACTION_CLIP(ActionClipCreateNpc);
ZEL_ACTION_CLIP(ActionClipTalkDialog);
ZEL_ACTION_CLIP(ActionClipTriggerGuide);
ZEL_ACTION_CLIP(ActionClipNpcAttack);
ZEL_ACTION_CLIP(ActionClipMobDie);
ZEL_ACTION_CLIP(ActionClipHideTalkDialog);
ZEL_ACTION_CLIP(ActionClipToMenuScene);
ZEL_ACTION_CLIP(ActionClipTransitionEffect);
ZEL_ACTION_CLIP(ActionClipMoveCamera);
ZEL_ACTION_CLIP(ActionClipSceneEffect);
ZEL_ACTION_CLIP(ActionClipShake);
#undef ZEL_ACTION_CLIP

// Waits for its delay.
class ActionClipDelay : public ActionClip {};

// Ends the story: "PLOT_END" is posted once the step has returned; the clip never completes.
class ActionClipEndPlot : public ActionClip {
public:
    void action(const std::string*, const std::string*, float) override {}
    bool endsPlot() const override { return true; }
};

// The full-screen typewriter text; completes `delay` after the text is out, hiding it first.
class ActionClipTalkScene : public ActionClip {
public:
    void action(const std::string* target, const std::string* var1, float delay) override;
    void doActionComplete(float dt) override;
};

}  // namespace zel
