#pragma once
// A second quest interface that nothing uses: a quest id with a value, and an empty manager.
#include "engine/core/Ref.h"

namespace zel {

struct QuestData;

class Quest : public eng::Ref {
public:
    static Quest* create(int id, int value) { return eng::createWith<Quest>(id, value); }
    bool init(int questId, int questValue) {
        id = questId;
        value = questValue;
        return true;
    }

    // The quest row of an id, or null; its "type", 0 without a row.
    static QuestData* getData(int id);
    static int getType(int id);

    int id = -1;
    int value = 0;
};

class QuestMgr {
public:
    void init() {}
    void tryAddQuestObjNum() {}
    void getReward() {}
    bool canGetReward() const { return true; }
};

}  // namespace zel
