/*
 * Steps through the entries of a cut scene and plays the game's ending. init() loads the entry
 * table and rewinds; update() then shows an entry and sets waiting, which holds it there until
 * nextStep() clears the flag and moves linesIndex on. When no entry is left, finish() clears the
 * dialogue and update() returns true, leaving targetScene and targetPort for the caller. The
 * ending also changes option::disableCD, a global that battleTornDown() puts back.
 */
#include "plot/CutSceneManager.h"

#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "input/Joystick.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"

namespace zel {
namespace {

// The cooldown switch as it was before the ending turned it off; -1 when it is untouched.
int g_savedDisableCD = -1;

}  // namespace

void CutSceneManager::init(int id, int nextScene, const std::string& nextPort) {
    // Stored before init(id), which wipes both again when id is 0.
    targetScene = nextScene;
    targetPort = nextPort;
    init(id);
}

void CutSceneManager::init(int id) {
    elapsed = 0.f;
    if (id == 0) {  // stopped: no scene change left over
        targetScene = 0;
        targetPort.clear();
    }
    cutSceneId = id;
    linesIndex = 1;
    step = 0;
    waiting = false;
    shownAny = false;
    playing = id != 0;
    lines = id != 0 ? ResourceManager::instance().getCutSceneData(id) : nullptr;
    if (id != 0 && !lines) ENG_ERROR("cutScene.json: no cut scene %d; it ends at once", id);
}

bool CutSceneManager::update(float dt) {
    if (!playing) return true;  // nothing runs: back to battle
    if (!lines) {
        finish();
        return true;
    }
    elapsed += dt;
    // At 0.016 s a frame, six frames give 0.096 and the seventh gives 0.112, which passes; the
    // extra 0.012 is dropped.
    if (elapsed < STEP_INTERVAL) return false;
    elapsed = 0.f;
    // The first entry numbered linesIndex or higher. With entries 1, 2 and 5, closing 2 makes
    // linesIndex 3, the lookup finds 5 and linesIndex becomes 5; closing 5 makes it 6 and the cut
    // scene ends.
    const auto next = lines->lower_bound(linesIndex);
    if (next == lines->end()) {
        finish();
        return true;
    }
    if (!waiting) {
        // A story playing has its talk box on screen: the next entry waits for it to end, so
        // two dialogues never show at once.
        if (GameContext::isPloting) return false;
        if (next->first != linesIndex)
            ENG_ERROR("cutScene.json: cut scene %d has no entry %d; entry %d follows", cutSceneId, linesIndex,
                      next->first);
        linesIndex = next->first;
        if (GameScene* scene = GameContext::gameScene) scene->showDialog(next->second.get(), !shownAny);
        shownAny = true;
        waiting = true;
    }
    return false;
}

void CutSceneManager::nextStep() {
    ++linesIndex;
    ++step;
    waiting = false;
}

void CutSceneManager::finish() {
    playing = false;
    if (GameScene* scene = GameContext::gameScene) scene->clearDialog();
    if (targetScene == 0 && cutSceneId == ENDING_ID) playEnding();
}

void CutSceneManager::playEnding() {
    if (eng::Scene* running = eng::Director::instance().getRunningScene()) {
        const eng::Size size = eng::Director::instance().getVisibleSize();
        eng::LayerColor* white = eng::LayerColor::create(eng::Color4B(255, 255, 255, 0), size.width, size.height);
        white->runAction(eng::Sequence::create(eng::DelayTime::create(2.f), eng::FadeTo::create(2.f, 255),
                                               eng::CallFunc::create([] { GameContext::switchToMenuScene(-1); })));
        running->addChild(white, 100);
    }
    // Saved only while untouched, so that a second ending before the teardown doesn't store the 1
    // set below as the old value.
    if (g_savedDisableCD < 0) g_savedDisableCD = option::disableCD;
    option::disableCD = 1;
    Joystick::instance().pressButton(8);
    if (GameScene* scene = GameContext::gameScene) scene->battleResume();
}

void CutSceneManager::battleTornDown() {
    if (g_savedDisableCD >= 0) option::disableCD = g_savedDisableCD;
    g_savedDisableCD = -1;
}

}  // namespace zel
