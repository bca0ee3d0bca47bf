/*
 * Runs story chapters over the battle, section by section. startChapter() leads, at once or after
 * a delay, to prePlot(), which freezes the battle, and to gotoChapter(), which hands the section's
 * rows to plotPlay. When they are done, endSection() either marks the layer as ended, so that the
 * player's tap comes back as SECTION_NEXT, or calls quitPlot(), which releases the battle and
 * notes the chapter as played. chapterId is -1 while no chapter is pending or playing.
 */
#include "plot/PlotManager.h"

#include "app/ActionCaster.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "objects/Mob.h"
#include "objects/Player.h"
#include "plot/PlotLayer.h"
#include "progress/GuideManager.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

constexpr const char* START_TIMER = "delayStartChapter";
constexpr const char* STOP_HERO_TIMER = "stopHeroMove";
constexpr float STOP_HERO_DELAY = 0.5f;

}  // namespace

PlotManager& PlotManager::instance() {
    static PlotManager* manager = new PlotManager();  // lives until the process ends
    return *manager;
}

PlotManager::PlotManager() : plotPlay(eng::RefPtr<PlotPlay>::adopt(new PlotPlay())) { plotPlay->init(); }

PlotManager::~PlotManager() = default;

eng::Scheduler* PlotManager::scheduler() {
    return GameContext::gameScheduler ? GameContext::gameScheduler.get() : eng::Director::instance().getScheduler();
}

void PlotManager::init() {
    records.clear();
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_PLOT);
    const auto* list = doc && doc->IsObject() ? eng::json::arrayMember(*doc, "plotRecords") : nullptr;
    if (list) {
        for (const auto& r : list->GetArray()) {
            if (!r.IsObject()) continue;
            const PlotRecord rec{eng::json::getInt(r, "id"), eng::json::getInt(r, "value"),
                                 eng::json::getInt(r, "param")};
            records.emplace(rec.id, rec);  // the first record of an id stays
        }
    }
    // init() may run again to reload the records; listening twice would make one tap move on two
    // sections.
    if (listeners.size() == 0) {
        listeners.listen(event::SECTION_NEXT, [this] { nextSection(); });
        listeners.listen(event::PLOT_END, [this] { quitPlot(); });
    }
}

bool PlotManager::isPloted(int id) const {
    const auto it = records.find(id);
    return it != records.end() && it->second.value > 0;
}

PlotLayer* PlotManager::layer() const { return plotLayer ? plotLayer : GameContext::getPlotLayer(); }

void PlotManager::startChapter(int id, bool save, float delay, std::function<void()> cb) {
    // A refused start returns without calling cb. The test against chapterId covers a chapter
    // still waiting for its delay, when isPloting is not yet set.
    if (isPloted(id) || GameContext::isPloting || id == chapterId) return;
    if (isBusy()) {
        // A pending chapter keeps its id and its end callback.
        ENG_ERROR("story: chapter %d is pending; chapter %d is not started", chapterId, id);
        return;
    }
    if (!plotLayer) plotLayer = GameContext::getPlotLayer();
    saveOnEnd = save;
    chapterId = id;
    endCallback = std::move(cb);
    if (delay > 0.f) {
        if (eng::Scheduler* s = scheduler())
            s->schedule([this](float dt) { delayStartChapter(dt); }, static_cast<void*>(this), 0.f, 0, delay, false,
                        START_TIMER);
    } else {
        delayStartChapter(0.f);
    }
}

void PlotManager::delayStartChapter(float) {
    if (eng::Scheduler* s = scheduler()) s->unschedule(START_TIMER, static_cast<void*>(this));
    GameContext::isPloting = true;
    prePlot();
    gotoChapter(chapterId, 1);
}

void PlotManager::prePlot() {
    ActionCaster::instance().clearGuideHands();
    changeVisible(true);
    if (GameScene* scene = GameContext::gameScene)
        if (Player* hero = scene->heroUnit()) hero->stopMove();
    if (eng::Scheduler* s = scheduler())
        s->schedule([this](float dt) { stopHeroMove(dt); }, static_cast<void*>(this), 0.f, 0, STOP_HERO_DELAY, false,
                    STOP_HERO_TIMER);
}

void PlotManager::stopHeroMove(float) {
    if (eng::Scheduler* s = scheduler()) s->unschedule(STOP_HERO_TIMER, static_cast<void*>(this));
    GameScene* scene = GameContext::gameScene;
    if (!scene) return;
    if (Player* hero = scene->heroUnit()) hero->stopMove();
    if (scene->camera) scene->camera->updateFocus();
}

void PlotManager::changeVisible(bool on) {
    GameContext::isStopMobMove = on;
    GameContext::setBattleUIVisible(!on);
    GameContext::isLockCamera = on;
    ActionCaster::instance().visibleGuideHands(!on);
    GameScene* scene = GameContext::gameScene;
    if (!scene) return;
    // Collected first, so that the walk over the scene's mobs is finished before stand() and
    // setPause() act on them.
    std::vector<Mob*> mobs;
    scene->foreachMob([&](Mob* m) { mobs.push_back(m); });
    for (Mob* m : mobs) {
        m->stand();
        m->physics->setPause(on);
    }
}

void PlotManager::preSection() {
    if (PlotLayer* l = layer()) l->sectionStart();
}

void PlotManager::gotoChapter(int chapter, int section) {
    preSection();
    // Set before play(), because its end callback reads both through hasNextSection().
    chapterId = chapter;
    sectionId = section;
    plotPlay->play(ResourceManager::instance().getPlotByChapterIdAndSectionId(chapter, section),
                   [this] { playSectionEnd(); });
}

void PlotManager::playSectionEnd() { endSection(); }

void PlotManager::endSection() {
    if (hasNextSection()) {
        if (PlotLayer* l = layer()) l->sectionEnd();
    } else {
        quitPlot();
    }
}

bool PlotManager::hasNextSection() const {
    // A section exists when it has rows, so the numbering must have no gaps: with sections 1, 2
    // and 4, the lookup after 2 asks for 3, finds nothing and the chapter ends without 4.
    return !ResourceManager::instance().getPlotByChapterIdAndSectionId(chapterId, sectionId + 1).empty();
}

void PlotManager::nextSection() {
    if (!GameContext::isPloting || chapterId == -1) return;  // no chapter waits for a tap
    if (hasNextSection())
        gotoChapter(chapterId, sectionId + 1);
    else
        quitPlot();
}

void PlotManager::cancelTimers() {
    if (eng::Scheduler* s = scheduler()) {
        s->unschedule(START_TIMER, static_cast<void*>(this));
        s->unschedule(STOP_HERO_TIMER, static_cast<void*>(this));
    }
}

void PlotManager::quitPlot() {
    if (chapterId == -1 && !GameContext::isPloting) return;  // nothing plays: a late end
    if (eng::Scheduler* s = scheduler()) s->unschedule(STOP_HERO_TIMER, static_cast<void*>(this));
    if (GameScene* scene = GameContext::gameScene)
        if (Player* hero = scene->heroUnit()) hero->resumeMove();
    plotPlay->destroy();
    if (PlotLayer* l = layer()) l->destroy();
    changeVisible(false);
    const int ended = chapterId;
    setIsPloted(ended, saveOnEnd);
    GameContext::isPloting = false;
    triggerGuide(ended);
    chapterId = sectionId = -1;
    plotLayer = nullptr;
    saveOnEnd = false;
    // Comes last, with all chapter state cleared, because the callback may start another chapter,
    // which startChapter() would refuse while isPloting is set. endCallback is emptied before the
    // call, so that a callback stored by that new chapter isn't wiped afterwards.
    if (endCallback) {
        const std::function<void()> cb = std::move(endCallback);
        endCallback = nullptr;
        cb();
    }
}

// Drops the chapter without the effects of a normal end: it is not noted as played, its end
// callback is not called and no guide starts. The flags are cleared directly rather than through
// changeVisible(), which would also act on the mobs and the battle UI.
void PlotManager::abortChapter() {
    cancelTimers();
    plotPlay->destroy();
    chapterId = sectionId = -1;
    plotLayer = nullptr;
    saveOnEnd = false;
    endCallback = nullptr;
    GameContext::isPloting = false;
    GameContext::isStopMobMove = false;
    GameContext::isLockCamera = false;
}

void PlotManager::reset() {
    abortChapter();
    records.clear();
    // Leaves the list empty, so that the next init() listens again.
    listeners.clear();
}

void PlotManager::setIsPloted(int id, bool save) {
    if (id == -1) return;
    records.emplace(id, PlotRecord{id, 1, 0});
    // Without save the chapter is noted in records only, so the next init(), which reloads them
    // from the stored document, forgets it.
    if (save) {
        DataCenter::instance().setPlot(id, 1, 0);
        DataCenter::instance().flush(false);
    }
}

// Guide numbers don't follow chapter numbers: chapter 2 starts guide 11 and chapter 3 starts guide
// 2. Chapters not listed start none.
void PlotManager::triggerGuide(int id) {
    GuideManager& guide = GuideManager::instance();
    switch (id) {
        case 1:
            guide.guideStart(1);
            GameContext::enableGo(true);
            break;
        case 2: guide.guideStart(11); break;
        case 3: guide.guideStart(2); break;
        case 5: guide.guideStart(21); break;
        default: break;
    }
}

}  // namespace zel
