/*
 * Carries out the steps of a story, one clip for each step. ActionClipFactory::make picks the clip
 * for an action type, action() does the step's work, and actionComplete leads at once or through a
 * timer to doActionComplete, which reports to the callback. A step with missing arguments is
 * logged and does nothing, yet still completes so that the story can go on. The timer refers to
 * the clip by a bare pointer, so cancel must remove it before the clip is gone.
 */
#include "plot/ActionClip.h"

#include <cstdlib>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "plot/PlotLayer.h"
#include "plot/PlotManager.h"
#include "progress/GuideManager.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

// Together with the clip's address this key names the timer, so the key used to schedule and to
// unschedule must stay the same.
constexpr const char* COMPLETE_TIMER = "doActionComplete";

// Text that does not start with a number reads as 0 and raises no error.
int toInt(const std::string& s) { return std::atoi(s.c_str()); }
float toFloat(const std::string& s) { return static_cast<float>(std::atof(s.c_str())); }

// The live enemies of the running battle whose enemy id is mobId, walked from a copy.
std::vector<Mob*> mobsOf(unsigned mobId) {
    // Callers attack with or kill these enemies only after the scene's own walk is over. The list
    // is empty when no battle is running.
    std::vector<Mob*> out;
    if (GameScene* scene = GameContext::gameScene)
        scene->foreachMob([&](Mob* m) {
            if (m->mobId == mobId) out.push_back(m);
        });
    return out;
}

}  // namespace

ActionClip::~ActionClip() { cancel(); }

// The plain clip has no effect of its own and just waits out the delay.
void ActionClip::action(const std::string*, const std::string*, float delay) { actionComplete(delay); }

void ActionClip::actionComplete(float delay) {
    // With no delay the callback runs before action() returns, so whoever starts the clip must
    // have set the callback and its own state beforehand.
    if (delay == 0.f) {
        doActionComplete(0.f);
        return;
    }
    if (eng::Scheduler* s = PlotManager::scheduler())
        s->schedule([this](float dt) { doActionComplete(dt); }, static_cast<void*>(this), 0.f, 0, delay, false,
                    COMPLETE_TIMER);
}

void ActionClip::doActionComplete(float) {
    // Removes a timer that may still be pending when completion comes by another way, so that it
    // cannot report the same step again.
    if (eng::Scheduler* s = PlotManager::scheduler()) s->unschedule(COMPLETE_TIMER, static_cast<void*>(this));
    // The callback may release this clip: keep it until the call returns.
    eng::RefPtr<ActionClip> hold(this);
    if (actionCompleteCallBack) {
        // Calls a copy because the callback may cancel this clip, which clears the member;
        // destroying a function object while it runs is not allowed.
        const CompleteCallBack cb = actionCompleteCallBack;
        cb(this);
    }
}

void ActionClip::cancel() {
    // Clearing the callback also silences a completion that comes from elsewhere, such as the one
    // a talk scene holds, which unscheduling the timer does not stop.
    actionCompleteCallBack = nullptr;
    if (eng::Scheduler* s = PlotManager::scheduler()) s->unschedule(COMPLETE_TIMER, static_cast<void*>(this));
}

bool ActionClip::fields(const std::string* var1, size_t n, std::vector<std::string>& out) const {
    out.clear();
    if (var1) strsplit(*var1, '|', out);
    // Only the number of fields is checked, not their content. Two fields where 4 are needed log
    // "lacks field 3 of 4", and a null var1 counts as no fields. Extra fields are passed on, which
    // lets a step have optional ones.
    if (out.size() >= n) return true;
    ENG_ERROR("plot.json: row %d: \"var1\" lacks field %zu of %zu; the step is skipped", rowId, out.size() + 1, n);
    return false;
}

bool ActionClip::needTarget(const std::string* target) const {
    if (target && !target->empty()) return true;
    ENG_ERROR("plot.json: row %d: no \"target\"; the step is skipped", rowId);
    return false;
}

eng::RefPtr<ActionClip> ActionClipFactory::make(int type) {
    ActionClip* clip = nullptr;
    switch (type) {
        case ACTION_CREATE_NPC: clip = new ActionClipCreateNpc(); break;
        case ACTION_TALK_DIALOG: clip = new ActionClipTalkDialog(); break;
        case ACTION_END_PLOT: clip = new ActionClipEndPlot(); break;
        case ACTION_TRIGGER_GUIDE: clip = new ActionClipTriggerGuide(); break;
        case ACTION_NPC_ATTACK: clip = new ActionClipNpcAttack(); break;
        case ACTION_MOB_DIE: clip = new ActionClipMobDie(); break;
        case ACTION_HIDE_TALK_DIALOG: clip = new ActionClipHideTalkDialog(); break;
        case ACTION_DELAY: clip = new ActionClipDelay(); break;
        case ACTION_TO_MENU_SCENE: clip = new ActionClipToMenuScene(); break;
        case ACTION_TRANSITION_EFFECT: clip = new ActionClipTransitionEffect(); break;
        case ACTION_TALK_SCENE: clip = new ActionClipTalkScene(); break;
        case ACTION_MOVE_CAMERA: clip = new ActionClipMoveCamera(); break;
        case ACTION_SCENE_EFFECT: clip = new ActionClipSceneEffect(); break;
        case ACTION_SHAKE: clip = new ActionClipShake(); break;
        // An unlisted type gets the plain clip, so the result is never null and an unknown row
        // only costs its delay.
        default: clip = new ActionClip(); break;
    }
    return eng::RefPtr<ActionClip>::adopt(clip);
}

// ---- The actions -------------------------------------------------------------------------

void ActionClipCreateNpc::action(const std::string* target, const std::string* var1, float delay) {
    std::vector<std::string> f;
    GameScene* scene = GameContext::gameScene;
    if (needTarget(target) && fields(var1, 4, f) && scene) {
        // The fifth field is optional and defaults to 1. "200|0|50|-1" passes 200, 0 and 50 to
        // genMob with effect 1 and turns the enemy left; a fourth field of 0 or more turns it
        // right.
        const int effect = f.size() > 4 ? toInt(f[4]) : 1;
        Mob* mob = scene->genMob(toInt(*target), toFloat(f[0]), toFloat(f[1]), toFloat(f[2]), 0.2f, effect);
        if (mob)
            mob->setFacing(toInt(f[3]) < 0 ? Object::FACING_LEFT : Object::FACING_RIGHT);
        else
            ENG_ERROR("plot.json: row %d: no enemy %s made", rowId, target->c_str());
    }
    actionComplete(delay);
}

void ActionClipTalkDialog::action(const std::string*, const std::string* var1, float delay) {
    std::vector<std::string> f;
    if (fields(var1, 5, f)) {
        // The row's field order differs from the parameter order: the third field goes first. A
        // '|' inside a value would shift the fields after it. The delay alone ends the step, as no
        // callback is handed over.
        if (PlotLayer* layer = GameContext::getPlotLayer())
            layer->showTalkDialog(f[2], f[0], f[1], f[3], toInt(f[4]), nullptr);
    }
    actionComplete(delay);
}

void ActionClipTriggerGuide::action(const std::string*, const std::string* var1, float delay) {
    std::vector<std::string> f;
    // The step does not wait for the guide to end; its delay starts right after guideStart
    // returns.
    if (fields(var1, 1, f)) GuideManager::instance().guideStart(toInt(f[0]));
    actionComplete(delay);
}

void ActionClipNpcAttack::action(const std::string* target, const std::string* var1, float delay) {
    std::vector<std::string> f;
    if (needTarget(target) && fields(var1, 1, f)) {
        const int skillId = toInt(f[0]);
        // "self" means the hero, who casts through onCastPetSkill; any other target is read as an
        // enemy id, and every live enemy with that id attacks. An enemy without the skill is
        // logged and the rest still attack.
        if (*target == "self") {
            if (GameScene* scene = GameContext::gameScene)
                if (Player* hero = scene->heroUnit()) hero->onCastPetSkill(skillId, -1);
        } else {
            for (Mob* mob : mobsOf(static_cast<unsigned>(toInt(*target)))) {
                if (Skill* skill = mob->getSkill(skillId))
                    mob->startAttack(skill);
                else
                    ENG_ERROR("plot.json: row %d: enemy %s has no skill %d; it does not attack", rowId,
                              target->c_str(), skillId);
            }
        }
    }
    actionComplete(delay);
}

void ActionClipMobDie::action(const std::string* target, const std::string*, float delay) {
    if (needTarget(target))
        for (Mob* mob : mobsOf(static_cast<unsigned>(toInt(*target)))) mob->die();
    actionComplete(delay);
}

void ActionClipHideTalkDialog::action(const std::string*, const std::string*, float delay) {
    if (PlotLayer* layer = GameContext::getPlotLayer()) layer->hideTalkDialog();
    actionComplete(delay);
}

void ActionClipToMenuScene::action(const std::string*, const std::string*, float) {
    // The chapter ends (and is recorded) first: leaving the battle pauses the story timers.
    eng::RefPtr<ActionClip> hold(this);
    PlotManager::instance().quitPlot();
    GameContext::switchToMenuScene(-1);
}

void ActionClipTransitionEffect::action(const std::string*, const std::string*, float delay) {
    if (PlotLayer* layer = GameContext::getPlotLayer()) layer->playTransitionEffect();
    // Completion depends on the delay alone, not on the effect's length, so the row's delay has to
    // cover the effect if the next step should wait for it.
    actionComplete(delay);
}

void ActionClipTalkScene::action(const std::string*, const std::string* var1, float delay) {
    std::vector<std::string> f;
    PlotLayer* layer = GameContext::getPlotLayer();
    // With no layer nothing would ever call back, so the step completes here instead of holding up
    // the story.
    if (!fields(var1, 3, f) || !layer) {
        actionComplete(delay);
        return;
    }
    // The callback owns a reference, which keeps the clip alive while the scene is showing. The
    // delay starts to count only when the layer calls back.
    eng::RefPtr<ActionClip> self(this);
    layer->showTalkScene(f[0], toInt(f[1]), toInt(f[2]), 2.0f, [self, delay] { self->actionComplete(delay); });
}

void ActionClipTalkScene::doActionComplete(float dt) {
    // Hidden before the base class reports completion: the callback may open the next talk scene,
    // and hiding afterwards would close that one.
    if (PlotLayer* layer = GameContext::getPlotLayer()) layer->hideTalkScene();
    ActionClip::doActionComplete(dt);
}

void ActionClipMoveCamera::action(const std::string*, const std::string* var1, float delay) {
    std::vector<std::string> f;
    GameScene* scene = GameContext::gameScene;
    if (fields(var1, 2, f) && scene && scene->camera)
        scene->camera->move(static_cast<float>(toInt(f[1])), toFloat(f[0]));
    actionComplete(delay);
}

void ActionClipSceneEffect::action(const std::string*, const std::string* var1, float delay) {
    std::vector<std::string> f;
    GameScene* scene = GameContext::gameScene;
    if (fields(var1, 3, f) && scene) {
        // The first field both selects the animation to load and is passed on when it is played.
        // If none can be made, the step only waits out its delay.
        if (eng::skel::SkeletonAnimation* anim = ResourceManager::instance().makeSkeletonAnimation(f[0])) {
            anim->setPosition(eng::Vec2(toFloat(f[1]), toFloat(f[2])));
            anim->setLocalZOrder(0);
            scene->playSkeletonAnim(anim, f[0]);
        }
    }
    actionComplete(delay);
}

void ActionClipShake::action(const std::string*, const std::string* var1, float delay) {
    std::vector<std::string> f;
    GameScene* scene = GameContext::gameScene;
    if (fields(var1, 2, f) && scene && scene->camera)
        scene->camera->shake(toInt(f[0]), static_cast<float>(toInt(f[1])), 1);
    actionComplete(delay);
}

}  // namespace zel
