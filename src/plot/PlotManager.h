#pragma once
// The story manager, one for the whole run: starts chapters, plays their sections one after
// another (a tap on the story layer between two), takes the battle over while a chapter plays
// (HUD and controls hidden, enemies frozen, camera released) and gives it back, and remembers
// the chapters played, in "G_Plot" unless a start asks not to record it.
#include <functional>
#include <map>
#include <memory>

#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "plot/PlotPlay.h"

namespace eng {
class Scheduler;
}

namespace zel {

class PlotLayer;

struct PlotRecord {
    int id = 0;
    int value = 0;
    int param = 0;
};

class PlotManager {
public:
    static PlotManager& instance();
    ~PlotManager();

    // Reads the played records of "G_Plot" (again, when called again) and listens for the
    // story events once.
    void init();

    // The one way a chapter starts. Refused (the callback dropped) when the chapter was played,
    // or another one plays or is pending.
    void startChapter(int chapterId, bool save, float delay, std::function<void()> endCallback);
    bool isPloted(int chapterId) const;
    void setIsPloted(int chapterId, bool save);
    void quitPlot();
    void nextSection();
    void endSection();
    void playSectionEnd();
    void gotoChapter(int chapterId, int sectionId);
    bool hasNextSection() const;
    void preSection();
    void prePlot();
    void changeVisible(bool on);
    void triggerGuide(int chapterId);
    void delayStartChapter(float dt);
    void stopHeroMove(float dt);
    void preLoad(int) {}

    // The battle is torn down: a running or pending chapter is dropped without being recorded,
    // its timers cancelled, and the story flags cleared.
    void abortChapter();
    // Back to the state of a new process before init: no chapter, no records, no listeners.
    void reset();
    // A chapter is pending or plays.
    bool isBusy() const { return chapterId != -1; }

    int getChapterId() const { return chapterId; }
    int getSectionId() const { return sectionId; }
    const std::map<int, PlotRecord>& getRecords() const { return records; }
    PlotPlay* getPlotPlay() const { return plotPlay.get(); }
    // The scheduler the story timers run on: the battle's, or the director's without one.
    static eng::Scheduler* scheduler();

private:
    PlotManager();
    PlotLayer* layer() const;
    void cancelTimers();

    int chapterId = -1;
    int sectionId = -1;
    std::map<int, PlotRecord> records;
    bool saveOnEnd = false;
    std::function<void()> endCallback;
    eng::RefPtr<PlotPlay> plotPlay;
    PlotLayer* plotLayer = nullptr;  // not owned: the battle scene's child
    ListenerGroup listeners;
};

}  // namespace zel
