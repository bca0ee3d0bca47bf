/*
 * Looks up quest rows through ResourceManager; an id without a row has type 0.
 */
#include "progress/Quest.h"

#include "resource/QuestData.h"
#include "resource/ResourceManager.h"

namespace zel {

QuestData* Quest::getData(int id) { return ResourceManager::instance().getQuestData(id); }

int Quest::getType(int id) {
    const QuestData* q = getData(id);
    return q ? q->type : 0;
}

}  // namespace zel
