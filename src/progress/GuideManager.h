#pragma once
// The tutorial guide sequencer: which steps were completed ("G_Guide"), which step runs and
// which follows it.
#include <map>

#include "engine/core/Ref.h"

namespace zel {

struct GuideRecord {
    int id = 0;
    int value = 0;
    int param = 0;
};

class GuideManager : public eng::Ref {
public:
    // When a step's end leaves it current, the first gift pack the account lacks is offered.
    static constexpr int GIFT_STEP = 601;

    static GuideManager& instance();
    // Back to the state of a fresh process (tests).
    void reset();

    // Reads "guideRecords" of "G_Guide"; the first record of an id wins.
    void init();
    bool isGuided(int id) const;
    // Records the step as completed ({id, 1, 0}, replacing a record of value 0), saves and flushes.
    void setIsGuided(int id);
    bool isInGuideLevel() const;
    bool isSkillGuided() const { return skillGuided; }
    void setSkillGuide(bool flag) { skillGuided = flag; }

    void guideStart(int id);
    void performGuide(float dt);
    void guideNext();
    void guideCanel(int id);
    void guideRestart(int id);
    // The running step's display closed.
    void guideEndCallBack(bool freeHand);

    // The step named by "nextId" of the current one, whether or not that one was shown.
    void startNext();

    int curGuideId = -1;
    int nextGuideId = -1;
    bool skillGuided = false;
    bool stopAfterStep = false;
    std::map<int, GuideRecord> guideRecords;
};

}  // namespace zel
